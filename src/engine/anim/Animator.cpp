/*
 * Plays the states of a controller, driven once a frame by AnimationSystem through Advance, which
 * moves the clock, fires the events passed and then tries transitions. Taken transitions, Play and
 * the first entry all go through SwitchTo and EnterState. Hooks and events run foreign code that
 * may call back into the animator, so three guards are shared: `switching_` defers nested
 * switches, `generation_` tells a running step that the state moved, and a held copy of the
 * controller shows whether it was replaced. State and parameter indices are valid for the current
 * controller alone.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Animator::Animator(AnimatorControllerPtr controller) {
    SetController(std::move(controller));
}

Animator::~Animator() {
    // Gone and not Leave: a step under way walks raw addresses and must be told to skip this one.
    // Without a first OnEnable there is no system to tell.
    if (system_) system_->Gone(*this);
}

void Animator::OnEnable() {
    system_ = &engine().Service<AnimationSystem>();
    // Joining puts the animator at the end of the order, so one that is disabled and enabled again
    // steps after those that stayed.
    system_->Join(*this);
}

void Animator::OnDisable() {
    // The system stays known: a step under way must hear of this animator's end.
    if (system_) system_->Leave(*this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    behaviours_.clear();
    if (controller_) {
        for (const auto& state : controller_->states()) {
            // A list is added even for a state without behaviours, because `behaviours_` is
            // indexed by state number. Factories that return null are left out.
            auto& list = behaviours_.emplace_back();
            for (const auto& make : state.behaviours)
                if (auto made = make()) list.push_back(std::move(made));
        }
    }
    ResetParameters();
    state_ = -1;
    state_time_ = 0.0;
    // Ends a step that is running while the controller is replaced from an event; Advance and
    // FireEventsUpTo compare this count before they touch the state again.
    ++generation_;
    // A waiting Play holds a state index of the old controller, which means nothing in the new
    // one. `switching_` is left alone, since an outer SwitchTo may still be unwinding.
    pending_play_ = -1;
    warned_.clear();
}

void Animator::ResetParameters() {
    values_.clear();
    settled_state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        // The default goes into all three fields, and the parameter's type decides which is read.
        // A default of 2.7 gives 2, 2.7 and true. The order matches the controller's parameters,
        // so one index serves both lists.
        Value v;
        v.i = static_cast<int>(p.default_value);
        v.f = static_cast<float>(p.default_value);
        v.b = p.default_value != 0.0;
        values_.push_back(v);
    }
}

void Animator::Warn(const std::string& key, const std::string& message) const {
    // insert reports true just the first time a key is seen. The "state:" and "event:" prefixes
    // keep those warnings from silencing one about a parameter of the same name.
    if (warned_.insert(key).second) log().Warning(message);
}

// Returns an index that is valid in `values_`, or -1 after a warning, so callers test for p >= 0
// before they read or write.
int Animator::Find(std::string_view name, std::initializer_list<AnimatorParameterType> types,
                   const char* kind) const {
    const std::string where = " on the animator of \"" + gameObject().name() + "\"";
    if (!controller_) {
        Warn("", "No controller" + where);
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Warn(std::string(name), "Parameter \"" + std::string(name) + "\" does not exist" + where);
        return -1;
    }
    const AnimatorParameterType type = controller_->parameters()[static_cast<size_t>(index)].type;
    for (auto t : types)
        if (t == type) return index;
    Warn(std::string(name), "Parameter \"" + std::string(name) + "\" is not " + kind + where);
    return -1;
}

// Writing goes through Changed, which makes the next step look at the untimed transitions again,
// even when the value is the same as before.
void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Find(name, {AnimatorParameterType::Int}, "an int"); p >= 0) Changed(p).i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int p = Find(name, {AnimatorParameterType::Int}, "an int");
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Find(name, {AnimatorParameterType::Float}, "a float"); p >= 0) Changed(p).f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int p = Find(name, {AnimatorParameterType::Float}, "a float");
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Find(name, {AnimatorParameterType::Bool}, "a bool"); p >= 0) Changed(p).b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int p = Find(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "a bool");
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}
// The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    if (int p = Find(name, {AnimatorParameterType::Trigger}, "a trigger"); p >= 0) Changed(p).b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int p = Find(name, {AnimatorParameterType::Trigger}, "a trigger"); p >= 0) Changed(p).b = false;
}

const AnimatorState* Animator::currentState() const {
    // The pointer leads into the controller's own list, so it must not be kept beyond a change of
    // controller.
    return controller_ && state_ >= 0 ? &controller_->states()[static_cast<size_t>(state_)] : nullptr;
}

std::string_view Animator::currentStateName() const {
    const AnimatorState* s = currentState();
    return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::IsInState(std::string_view name) const {
    const AnimatorState* s = currentState();
    return s && s->name == name;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = currentState();
    if (!s) return 0.0f;
    // Not wrapped or capped: 0.75 seconds into a state of length 0.5 gives 1.5, whether it loops
    // or not.
    return s->length > 0.0f ? static_cast<float>(state_time_ / s->length) : 1.0f;
}

bool Animator::Play(std::string_view state) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Warn("state:" + std::string(state), "State \"" + std::string(state) +
                                                "\" does not exist on the animator of \"" +
                                                gameObject().name() + "\"");
        return false;
    }
    // From inside a hook or event of a switch this just notes the state, and Play still returns
    // true. Called before the first step, it takes the place of the default state.
    SwitchTo(index, true);
    return true;
}

bool Animator::Holds(const ResolvedCondition& c) const {
    using Mode = AnimatorCondition::Mode;
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    switch (controller_->parameters()[static_cast<size_t>(c.parameter)].type) {
        case AnimatorParameterType::Int: {
            const double i = v.i;
            return c.mode == Mode::Equals      ? i == c.threshold
                   : c.mode == Mode::NotEquals ? i != c.threshold
                   : c.mode == Mode::Greater   ? i > c.threshold
                                               : i < c.threshold;
        }
        case AnimatorParameterType::Float:
            // Modes other than Greater are read as "less" here; the int case likewise falls
            // through to "less", and bools treat modes other than True as false.
            return c.mode == Mode::Greater ? v.f > c.threshold : v.f < c.threshold;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return c.mode == Mode::True ? v.b : !v.b;
    }
    return false;
}

bool Animator::TryTransition(int transition_index) {
    const AnimatorTransition& t = controller_->transitions()[static_cast<size_t>(transition_index)];
    if (t.to == state_ && !t.can_transition_to_self) return false;
    // With an exit time of 0.9 and a length of 2 seconds this opens at 1.8 seconds. As the time is
    // not wrapped, it stays open through later passes of a loop.
    if (t.exit_time && normalizedTime() < *t.exit_time) return false;
    for (const auto& c : t.conditions)
        if (!Holds(c)) return false;
    // Triggers are consumed after all conditions held, so a refused transition leaves them set,
    // and before the switch, so a hook that sets one again does not lose it.
    for (const auto& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            Changed(c.parameter).b = false;
    SwitchTo(t.to, true);
    return true;
}

void Animator::SwitchTo(int state, bool run_exit) {
    if (switching_) {
        pending_play_ = state;  // asked for by a hook or event of this switch; taken when it is done
        return;
    }
    switching_ = true;
    // Keeps the old controller alive, since `old` refers into it, and lets each hook's return be
    // checked for a replacement. After one, the remaining exit hooks are skipped and the target,
    // an index of the old controller, is not entered.
    const AnimatorControllerPtr keep = controller_;
    bool completed = true;
    if (run_exit && state_ >= 0) {
        const AnimatorState& old = keep->states()[static_cast<size_t>(state_)];
        const auto hooks =
            behaviours_[static_cast<size_t>(state_)];  // copies: a hook may replace the controller
        for (const auto& b : hooks) {
            b->OnStateExit(*this, old);
            if (controller_ != keep) {
                completed = false;
                break;
            }
        }
    }
    if (completed) EnterState(state);
    switching_ = false;
    // Runs after `switching_` is cleared, or the nested call would merely be queued again. Of
    // several requests the last one wins. A Play made on a newly set controller waits until its
    // default state has been entered.
    if (pending_play_ >= 0 && controller_ == keep) {
        const int next = pending_play_;
        pending_play_ = -1;
        SwitchTo(next, true);
    }
}

void Animator::EnterState(int state) {
    const AnimatorControllerPtr keep = controller_;
    // State and clock are set before the hooks run, so they see the new state as the playing one.
    state_ = state;
    state_time_ = 0.0;
    ++generation_;
    const AnimatorState& entered = keep->states()[static_cast<size_t>(state)];
    const auto hooks = behaviours_[static_cast<size_t>(state)];
    for (const auto& b : hooks) {
        b->OnStateEnter(*this, entered);
        if (controller_ != keep) return;
    }
    for (const auto& e : entered.events) {
        // Relies on events sorted by time. Those at time 0 must fire here, because the first
        // interval in FireEventsUpTo excludes its start.
        if (e.time > 0.0f) break;
        Fire(e);
        if (controller_ != keep) return;
    }
}

void Animator::Advance(float delta_time) {
    // A frame run from inside a hook of this animator's own switch leaves it untouched.
    if (!controller_ || switching_) return;
    if (state_ < 0) {
        const AnimatorControllerPtr keep = controller_;  // an enter hook may replace it
        SwitchTo(controller_->defaultState(), false);
        if (controller_ != keep || state_ < 0) return;
    }

    // An event or hook that moves the state or replaces the controller counts a
    // generation, which ends the step: the controller is not held for it.
    const uint64_t generation = generation_;
    // A negative or non-finite step counts as 0. The clock then stands and no events fire, but
    // transitions are still tried.
    double step = static_cast<double>(delta_time) * static_cast<double>(speed);
    if (!std::isfinite(step) || step < 0.0) step = 0.0;
    if (step > 0.0) FireEventsUpTo(state_time_ + step);
    if (generation_ != generation) return;  // an event moved the state

    // Without an exit time a transition depends only on the parameters and the state: when
    // neither changed since every one of them was found closed, only the timed ones can open.
    // A transition that is not taken changes nothing, so the controller stays while we look.
    const AnimatorController& controller = *controller_;
    const bool settled = settled_state_ == state_;
    const AnimatorState& state = controller.states()[static_cast<size_t>(state_)];
    for (int t : settled ? controller.timedAnyStateTransitions() : controller.anyStateTransitions())
        if (TryTransition(t)) return;
    for (int t : settled ? state.timed_transitions : state.transitions)
        if (TryTransition(t)) return;
    // Reached when no transition was taken. The mark stays true until a parameter is written, and
    // in another state it does not match.
    settled_state_ = state_;
}

void Animator::FireEventsUpTo(double new_time) {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state_)];
    const double old_time = state_time_;
    // Set before the events fire, so receivers read the new time and a state change made by one is
    // not overwritten afterwards.
    state_time_ = new_time;
    if (s.events.empty()) return;
    // Replacing the controller counts a generation too: once moved, `s` is not read again.
    const uint64_t generation = generation_;
    auto moved = [&] { return generation_ != generation; };

    // Each occurrence fires in the frame whose interval (old, new] holds it.
    if (!s.loop) {
        for (const auto& e : s.events) {
            if (e.time <= old_time || e.time > new_time) continue;
            Fire(e);
            if (moved()) return;
        }
        return;
    }
    const double length = s.length;
    // One pass early, so rounding of the division cannot skip an occurrence.
    for (double pass = std::max(0.0, std::floor(old_time / length) - 1.0); pass * length <= new_time;
         pass += 1.0) {
        for (const auto& e : s.events) {
            // With length 1, an event at 0.25 and a frame from 0.9 to 2.3, the passes give 0.25,
            // 1.25 and 2.25; the first is already past and the other two fire in order.
            const double at = pass * length + e.time;
            if (at <= old_time || at > new_time) continue;
            Fire(e);
            if (moved()) return;
        }
    }
}

void Animator::Fire(const AnimationEvent& event) {
    // Copy: an operation may add or remove components.
    std::vector<Ref<Component>> targets;
    // Refs, so that a component destroyed by an earlier receiver is skipped. Components added
    // meanwhile miss this event.
    for (const auto& c : gameObject().components())
        targets.emplace_back(c.get());
    bool handled = false;
    for (auto& ref : targets)
        if (Component* c = ref.get()) handled = c->CallIntOperation(event.operation, event.value) || handled;
    if (!handled) {
        const AnimatorState* s = currentState();
        Warn("event:" + event.operation, "Animation event \"" + event.operation + "\" of state \"" +
                                             (s ? s->name : std::string()) + "\" has no receiver on \"" +
                                             gameObject().name() + "\"");
    }
}

}  // namespace engine
