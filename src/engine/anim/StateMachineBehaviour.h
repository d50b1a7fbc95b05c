#pragma once

#include <functional>
#include <memory>

namespace engine {

class Animator;
struct AnimatorState;

// Hooks attached to a state of a controller. Every animator gets its own instances
// (made by the controller's factories), so a behaviour may keep state of its own.
// When a state is left for another, the old state's exit hooks run before the new
// state's enter hooks.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorState& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorState& /*state*/) {}
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

}  // namespace engine
