#pragma once

#include <optional>

#include "battle/rules/TargetAI.h"
#include "engine/core/component.h"

class HeroActor;

// Plays the player's own turns as a person would, with the computer's choice: half a
// second after the turn starts it buys the best offer of the shop it can pay for, then
// presses the chosen skill's button, points at the chosen floor and releases the
// pointer there.
class BattleAutoPlayer : public engine::Component {
  public:
    static constexpr float kThinkSeconds = 0.5f;
    static constexpr int kHoverFrames = 20;
    // Frames after a release before a release that chose nothing is tried again.
    static constexpr int kRetryFrames = 5;

    void Update() override;

  private:
    enum class Step { Waiting, Shop, Think, Aim, Press, Release };
    void Reset();
    // Stops the turn's play, releasing a pointer it left pressed (the turn or the match ended
    // between the press and its release).
    void LetGo();
    void Shop();

    Step step_ = Step::Waiting;
    engine::Ref<HeroActor> hero_;
    double turn_started_ = 0.0;
    std::optional<rules::AiChoice> choice_;
    int hover_frames_ = 0;
    int release_frames_ = 0;
};
