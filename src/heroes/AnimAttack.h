#pragma once

#include "engine/anim/StateMachineBehaviour.h"

// On a strike state: when the strike has played, the hero's action moves on.
class AnimAttack : public engine::StateMachineBehaviour {
  public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorState& state) override;
};

// On a reaction state: when the reaction has played, the hero goes back to idle,
// unless it has died meanwhile.
class AutoRecover : public engine::StateMachineBehaviour {
  public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorState& state) override;
};
