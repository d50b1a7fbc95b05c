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
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Leave(Animator& animator) {
    std::erase(animators_, &animator);
}

void AnimationSystem::Step() {
    // Events and hooks may enable, disable or destroy animators while we go.
    std::vector<Ref<Animator>> own;
    std::vector<Ref<Animator>>& list = in_step_ ? own : stepping_;
    const bool outermost = !in_step_;
    in_step_ = true;
    list.assign(animators_.begin(), animators_.end());
    const float dt = engine_.time().delta_time;
    for (auto& ref : list)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    list.clear();
    if (outermost) in_step_ = false;
}

}  // namespace engine
