/*
 * Gathers a state machine as plain lists of named parts, then turns it into an indexed, read-only
 * controller in one pass. The Add calls only append, so a transition may name a state that is
 * added later. Build copies parameters and states first, since the transitions, events and
 * behaviours after them are resolved by looking names up in the controller being filled. Problems
 * are collected as messages instead of stopping the pass, and a single one is enough to withhold
 * the controller.
 */
#include "engine/anim/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {
namespace {

using Mode = AnimatorCondition::Mode;

// Build uses this to reject a condition whose test makes no sense for its parameter, such as
// Equals on a float. The return after the switch is reached only by a value outside the enum.
bool ModeFits(AnimatorParameterType type, Mode mode) {
    switch (type) {
        case AnimatorParameterType::Int:
            return mode == Mode::Equals || mode == Mode::NotEquals || mode == Mode::Greater ||
                   mode == Mode::Less;
        case AnimatorParameterType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        case AnimatorParameterType::Bool:
            return mode == Mode::True || mode == Mode::False;
        case AnimatorParameterType::Trigger:
            return mode == Mode::True;
    }
    return false;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

AnimatorControllerBuilder& AnimatorControllerBuilder::AddInt(std::string name, int default_value) {
    // Defaults of all types share one double field, which holds any 32-bit int exactly.
    parameters_.push_back({std::move(name), AnimatorParameterType::Int, static_cast<double>(default_value)});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AddFloat(std::string name, float default_value) {
    parameters_.push_back(
        {std::move(name), AnimatorParameterType::Float, static_cast<double>(default_value)});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AddBool(std::string name, bool default_value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, default_value ? 1.0 : 0.0});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0.0});
    return *this;
}

// The order of these calls fixes the state indices: the first state added gets 0, the next 1.
AnimatorControllerBuilder& AnimatorControllerBuilder::AddState(std::string name, float length, bool loop) {
    states_.push_back({std::move(name), length, loop});
    return *this;
}
// Kept as a name and looked up in Build, so it may be called before the state is added; a later
// call replaces an earlier one.
AnimatorControllerBuilder& AnimatorControllerBuilder::SetDefaultState(std::string name) {
    default_state_ = std::move(name);
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AddTransition(std::string from, std::string to,
                                                                    std::vector<AnimatorCondition> conditions,
                                                                    TransitionOptions options) {
    transitions_.push_back({std::move(from), std::move(to), std::move(conditions), options});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AddAnyStateTransition(
    std::string to, std::vector<AnimatorCondition> conditions, TransitionOptions options) {
    // The missing start is what marks a transition from any state; Build tests for it rather than
    // for an index.
    transitions_.push_back({std::nullopt, std::move(to), std::move(conditions), options});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AddEvent(std::string state, float time,
                                                               std::string operation, int value) {
    events_.push_back({std::move(state), {time, std::move(operation), value}});
    return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::AddBehaviour(std::string state,
                                                                   BehaviourFactory factory) {
    behaviours_.push_back({std::move(state), std::move(factory)});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddIntStates(const std::string& parameter,
                                                                   const std::vector<IntStateSpec>& states) {
    // With no entries the parameter is still added, defaulting to 0, and no states or transitions
    // follow.
    AddInt(parameter, states.empty() ? 0 : states.front().value);
    for (const auto& s : states)
        AddState(s.name, s.length, s.loop);
    for (const auto& s : states)
        AddAnyStateTransition(s.name, {AnimatorCondition::Equals(parameter, s.value)});
    for (const auto& s : states) {
        if (!s.then) continue;
        // If two entries share a value, the first one is the target.
        auto next = std::find_if(states.begin(), states.end(),
                                 [&](const IntStateSpec& o) { return o.value == *s.then; });
        // An unknown value names no state, which Build reports.
        const std::string target =
            next != states.end() ? next->name : parameter + " = " + std::to_string(*s.then);
        // With no conditions, the exit time alone holds this transition back: 1.0 is the end of
        // one pass.
        AddTransition(s.name, target, {}, {.exit_time = 1.0f});
    }
    return *this;
}

// Starts with an empty error list and a new controller, and copies from the collected lists
// without changing them, so it can be called again after more parts are added.
AnimatorControllerPtr AnimatorControllerBuilder::Build() {
    errors_.clear();
    // The constructor is private and open to this class as a friend; std::make_shared could not
    // call it.
    auto controller = std::shared_ptr<AnimatorController>(new AnimatorController());

    std::unordered_set<std::string> names;
    for (const auto& p : parameters_) {
        if (p.name.empty())
            errors_.push_back("a parameter has no name");
        else if (!names.insert(p.name).second)
            errors_.push_back("parameter " + Quoted(p.name) + " is added twice");
        controller->parameters_.push_back(p);
    }

    // The set is emptied between the two checks, so a state may share its name with a parameter.
    names.clear();
    if (states_.empty()) errors_.push_back("there is no state");
    for (const auto& s : states_) {
        if (s.name.empty())
            errors_.push_back("a state has no name");
        else if (!names.insert(s.name).second)
            errors_.push_back("state " + Quoted(s.name) + " is added twice");
        // A length of 0 is accepted for a state that plays once, but not for a looping one.
        if (!std::isfinite(s.length) || s.length < 0.0f)
            errors_.push_back("state " + Quoted(s.name) + " has a length that is not a time");
        else if (s.loop && s.length <= 0.0f)
            errors_.push_back("looping state " + Quoted(s.name) + " needs a length above 0");
        AnimatorState state;
        // Taken before the push, so a state's index equals its position in the list.
        state.index = static_cast<int>(controller->states_.size());
        state.name = s.name;
        state.length = s.length;
        state.loop = s.loop;
        controller->states_.push_back(std::move(state));
    }

    // Returns -1 after recording the error, leaving the caller to skip the part. The role opens
    // the message, as in: the default state names no state: "Run".
    auto state_of = [&](const std::string& name, const char* role) {
        const int index = controller->FindState(name);
        if (index < 0) errors_.push_back(std::string(role) + " names no state: " + Quoted(name));
        return index;
    };

    // A failed lookup is clamped to index 0, but its error already keeps the controller from being
    // returned. Without a chosen name the index stays 0, the first state.
    if (default_state_)
        controller->default_state_ = std::max(0, state_of(*default_state_, "the default state"));

    for (const auto& t : transitions_) {
        AnimatorTransition transition;
        transition.from = t.from ? state_of(*t.from, "a transition's start") : kAnyState;
        transition.to = state_of(t.to, "a transition's target");
        transition.exit_time = t.options.exit_time;
        transition.can_transition_to_self = t.options.can_transition_to_self;
        // Written as a negated test so that NaN and infinity fail too. There is no upper limit:
        // 2.5 passes and means two and a half passes.
        if (t.options.exit_time && !(std::isfinite(*t.options.exit_time) && *t.options.exit_time >= 0.0f))
            errors_.push_back("a transition to " + Quoted(t.to) + " has an exit time below 0");
        for (const auto& c : t.conditions) {
            const int p = controller->FindParameter(c.parameter);
            if (p < 0) {
                errors_.push_back("a condition names no parameter: " + Quoted(c.parameter));
                // Only this condition is dropped and the loop goes on, so one Build reports the
                // bad conditions of the whole list.
                continue;
            }
            if (!ModeFits(controller->parameters_[static_cast<size_t>(p)].type, c.mode)) {
                errors_.push_back("a condition does not fit the type of parameter " + Quoted(c.parameter));
                continue;
            }
            transition.conditions.push_back({p, c.mode, c.threshold});
        }
        // kAnyState and a failed lookup are both -1, so t.from has to tell them apart; testing
        // transition.from alone would discard the transitions from any state.
        if (transition.to < 0 || (t.from && transition.from < 0)) continue;
        const int index = static_cast<int>(controller->transitions_.size());
        const bool timed = transition.exit_time.has_value();
        controller->transitions_.push_back(std::move(transition));
        if (t.from) {
            AnimatorState& from =
                controller->states_[static_cast<size_t>(controller->transitions_.back().from)];
            from.transitions.push_back(index);
            // The timed list repeats indices from the full list. If a state owns transitions 4 and
            // 5 and only 5 has an exit time, the lists are {4, 5} and {5}.
            if (timed) from.timed_transitions.push_back(index);
        } else {
            controller->any_state_.push_back(index);
            if (timed) controller->any_state_timed_.push_back(index);
        }
    }

    for (const auto& e : events_) {
        const int s = state_of(e.state, "an event's state");
        if (s < 0) continue;
        AnimatorState& state = controller->states_[static_cast<size_t>(s)];
        // Both ends are allowed: in a state of length 2.0, events at 0 and 2.0 pass and one at 2.1
        // is reported.
        if (!std::isfinite(e.event.time) || e.event.time < 0.0f || e.event.time > state.length)
            errors_.push_back("event " + Quoted(e.event.operation) + " lies outside state " +
                              Quoted(e.state));
        if (e.event.operation.empty())
            errors_.push_back("an event of state " + Quoted(e.state) + " names no operation");
        state.events.push_back(e.event);
    }
    // Events may be added in any order. The stable sort keeps those with equal times in the order
    // they were added.
    for (auto& state : controller->states_)
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    for (const auto& b : behaviours_) {
        const int s = state_of(b.state, "a behaviour's state");
        if (s < 0) continue;
        // Calling an empty std::function throws, so a missing factory is reported here instead of
        // failing when an instance is made.
        if (!b.factory) {
            errors_.push_back("a behaviour of state " + Quoted(b.state) + " has no factory");
            continue;
        }
        // Stores the factory itself; no behaviour is created during Build.
        controller->states_[static_cast<size_t>(s)].behaviours.push_back(b.factory);
    }

    // Checked only at the end, so errors() lists the problems of all sections together. The
    // returned pointer is to const, which closes the controller to further changes by its users.
    if (!errors_.empty()) return nullptr;
    return controller;
}

}  // namespace engine
