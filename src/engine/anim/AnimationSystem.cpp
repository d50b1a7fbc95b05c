#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/object.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Animation, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() {
    engine_.RemoveFrameHook(hook_);
}

void AnimationSystem::Join(Animator& animator) {
    // A repeated Join is ignored, so no animator advances twice in a step.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Leave(Animator& animator) {
    std::erase(animators_, &animator);
}

void AnimationSystem::Gone(Animator& animator) {
    Leave(animator);
    for (StepLists* step : steps_)
        step->gone.push_back(&animator);
}

void AnimationSystem::Step() {
    // Events and hooks may enable, disable or destroy animators while we go: a disabled one
    // is passed over by its flags, a destroyed one (whose address a new animator may even
    // take meanwhile) by the step's list of those gone.
    StepLists own;
    StepLists& step = steps_.empty() ? outer_step_ : own;
    step.animators.assign(animators_.begin(), animators_.end());
    step.gone.clear();
    steps_.push_back(&step);
    struct Done {
        std::vector<StepLists*>& steps;
        ~Done() { steps.pop_back(); }
    } done{steps_};
    const float dt = engine_.time().delta_time;
    for (Animator* a : step.animators) {
        if (!step.gone.empty() && std::find(step.gone.begin(), step.gone.end(), a) != step.gone.end())
            continue;
        if (a->isActiveAndEnabled()) a->Advance(dt);
    }
}

}  // namespace engine
