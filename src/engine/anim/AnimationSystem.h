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
    // The animator is being destroyed: it leaves, and a step under way skips it.
    void Gone(Animator& animator);
    size_t animatorCount() const { return animators_.size(); }

  private:
    void Step();

    Engine& engine_;
    std::vector<Animator*> animators_;
    // What a step walks: the animators there when it starts, by address (no hold on each),
    // and those destroyed since; kept between frames so that their room is made once. A step
    // run from inside a step (an event running a frame) has lists of its own.
    struct StepLists {
        std::vector<Animator*> animators;
        std::vector<const Animator*> gone;
    };
    StepLists outer_step_;
    std::vector<StepLists*> steps_;  // the steps under way, outermost first
    Engine::HookId hook_ = 0;
};

}  // namespace engine
