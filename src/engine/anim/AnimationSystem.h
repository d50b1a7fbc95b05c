#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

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
    // The list a step walks, kept between frames so that its room is made once; a step
    // run from inside a step (an event running a frame) walks a list of its own.
    std::vector<Ref<Animator>> stepping_;
    bool in_step_ = false;
    Engine::HookId hook_ = 0;
};

}  // namespace engine
