#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

struct TransitionOptions {
    std::optional<float> exit_time{};  // normalized time the transition waits for (1 = one whole pass)
    bool can_transition_to_self = false;
};

// One state of a machine driven by a single int parameter (see AddIntStates).
struct IntStateSpec {
    int value;
    std::string name;
    float length;
    bool loop = false;
    // For a state that plays once: the value whose state follows when it has played through.
    std::optional<int> then{};
};

// Collects parameters, states, transitions, events and behaviours by name and checks
// them all in Build. The first state added is the default one unless SetDefaultState
// says otherwise.
class AnimatorControllerBuilder {
  public:
    AnimatorControllerBuilder& AddInt(std::string name, int default_value = 0);
    AnimatorControllerBuilder& AddFloat(std::string name, float default_value = 0.0f);
    AnimatorControllerBuilder& AddBool(std::string name, bool default_value = false);
    AnimatorControllerBuilder& AddTrigger(std::string name);

    AnimatorControllerBuilder& AddState(std::string name, float length, bool loop = false);
    AnimatorControllerBuilder& SetDefaultState(std::string name);
    // Transitions are tried in the order they are added (those from any state first).
    AnimatorControllerBuilder& AddTransition(std::string from, std::string to,
                                             std::vector<AnimatorCondition> conditions,
                                             TransitionOptions options = {});
    AnimatorControllerBuilder& AddAnyStateTransition(std::string to,
                                                     std::vector<AnimatorCondition> conditions,
                                                     TransitionOptions options = {});
    AnimatorControllerBuilder& AddEvent(std::string state, float time, std::string operation, int value = 0);
    AnimatorControllerBuilder& AddBehaviour(std::string state, BehaviourFactory factory);
    template <class T, class... Args>
    AnimatorControllerBuilder& AddBehaviour(std::string state, Args... args) {
        return AddBehaviour(std::move(state), [args...] { return std::make_unique<T>(args...); });
    }

    // A machine driven by one int parameter (defaulting to the first entry's value): one
    // state per entry (the first is the default), a transition from any state into each
    // state when the parameter holds its value (a state that is playing is not entered
    // again), and for entries with `then` a transition to that state once a pass is over.
    // If the parameter still holds the old value then, the state is entered again on the
    // next frame, so whoever sets the parameter decides.
    AnimatorControllerBuilder& AddIntStates(const std::string& parameter,
                                            const std::vector<IntStateSpec>& states);

    // The controller, or nullptr when something does not fit; errors() then lists why.
    AnimatorControllerPtr Build();
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    struct StateSpec {
        std::string name;
        float length;
        bool loop;
    };
    struct TransitionSpec {
        std::optional<std::string> from;  // none: any state
        std::string to;
        std::vector<AnimatorCondition> conditions;
        TransitionOptions options;
    };
    struct EventSpec {
        std::string state;
        AnimationEvent event;
    };
    struct BehaviourSpec {
        std::string state;
        BehaviourFactory factory;
    };

    std::vector<AnimatorParameter> parameters_;
    std::vector<StateSpec> states_;
    std::optional<std::string> default_state_;
    std::vector<TransitionSpec> transitions_;
    std::vector<EventSpec> events_;
    std::vector<BehaviourSpec> behaviours_;
    std::vector<std::string> errors_;
};

}  // namespace engine
