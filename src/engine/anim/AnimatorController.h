#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    double default_value = 0.0;  // an int, a float, or 0/1 for a bool or trigger
};

// One test of a transition on a parameter. Ints take Equals, NotEquals, Greater and
// Less; floats Greater and Less; bools True and False; triggers True (set).
struct AnimatorCondition {
    enum class Mode { Equals, NotEquals, Greater, Less, True, False };
    std::string parameter;
    Mode mode = Mode::True;
    double threshold = 0.0;

    static AnimatorCondition Equals(std::string parameter, int value) {
        return {std::move(parameter), Mode::Equals, static_cast<double>(value)};
    }
    static AnimatorCondition NotEquals(std::string parameter, int value) {
        return {std::move(parameter), Mode::NotEquals, static_cast<double>(value)};
    }
    static AnimatorCondition Greater(std::string parameter, double value) {
        return {std::move(parameter), Mode::Greater, value};
    }
    static AnimatorCondition Less(std::string parameter, double value) {
        return {std::move(parameter), Mode::Less, value};
    }
    static AnimatorCondition IsTrue(std::string parameter) { return {std::move(parameter), Mode::True, 0.0}; }
    static AnimatorCondition IsFalse(std::string parameter) {
        return {std::move(parameter), Mode::False, 0.0};
    }
    static AnimatorCondition Trigger(std::string parameter) { return IsTrue(std::move(parameter)); }
};

// A condition with its parameter looked up.
struct ResolvedCondition {
    int parameter = -1;
    AnimatorCondition::Mode mode = AnimatorCondition::Mode::True;
    double threshold = 0.0;
};

inline constexpr int kAnyState = -1;

struct AnimatorTransition {
    int from = kAnyState;  // a state index, or kAnyState
    int to = 0;
    std::vector<ResolvedCondition> conditions;  // all must hold
    // The transition waits until the state's normalized time has reached this.
    std::optional<float> exit_time;
    // Whether a transition into the state that is playing enters it again.
    bool can_transition_to_self = false;
};

// At `time` seconds into a state, the int operation `operation` is called with `value`
// on the components of the animated object.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    int value = 0;
};

struct AnimatorState {
    int index = 0;
    std::string name;
    float length = 0.0f;  // seconds of one pass
    bool loop = false;
    std::vector<AnimationEvent> events;  // in time order
    std::vector<BehaviourFactory> behaviours;
    std::vector<int> transitions;        // indices into AnimatorController::transitions(), in order
    std::vector<int> timed_transitions;  // those of `transitions` with an exit time, in order
};

// A state machine as built by AnimatorControllerBuilder: parameters, states and
// transitions. Immutable and shared by every animator that runs it.
class AnimatorController {
  public:
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Indices of the transitions from any state, in order.
    const std::vector<int>& anyStateTransitions() const { return any_state_; }
    // Those of anyStateTransitions() with an exit time, in order.
    const std::vector<int>& timedAnyStateTransitions() const { return any_state_timed_; }
    int defaultState() const { return default_state_; }

    int FindParameter(std::string_view name) const;  // -1 when absent
    int FindState(std::string_view name) const;      // -1 when absent

  private:
    friend class AnimatorControllerBuilder;
    AnimatorController() = default;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> any_state_;
    std::vector<int> any_state_timed_;
    int default_state_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
