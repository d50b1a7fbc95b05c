#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animator;

// Steps every enabled animator in the engine's animation phase, in the order they
// were enabled, on scaled frame time.
class AnimationSystem {
  public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Join(Animator& animator);
    void Leave(Animator& animator);
    size_t animatorCount() const { return animators_.size(); }

  private:
    void Step();

    Engine& engine_;
    std::vector<Animator*> animators_;
    Engine::HookId hook_ = 0;
};

}  // namespace engine
