#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/component.h"

namespace engine {

class AnimationSystem;

// Runs a controller for its object. Each frame, in the engine's animation phase and on
// scaled time times `speed`:
//  1. the state's clock advances; every event whose time is passed fires once, in time
//     order, on each pass of a looping state, however long the frame;
//  2. transitions are tried in order, those from any state first; the first whose
//     conditions hold (and whose exit time has come) is taken, at most one a frame.
//     A transition into the playing state is skipped unless it allows re-entry. The
//     triggers it tested are consumed. The old state's exit hooks run, then the new
//     state's enter hooks, then the new state's events at time 0.
// The default state is entered on the first frame. Disabling the animator pauses it
// where it is.
class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);
    ~Animator() override;
    void OnEnable() override;
    void OnDisable() override;

    // A new controller starts over: default parameters, default state on the next frame.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    float speed = 1.0f;  // multiplies the frame time; below 0 counts as 0

    // Unknown names and wrong types are logged (once per name) and ignored.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also tells whether a trigger is set
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The playing state, or none before the first frame.
    const AnimatorState* currentState() const;
    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const;
    // Seconds and passes into the playing state; 1.5 is halfway through a second pass.
    // A state of length 0 reads as 1 at once.
    double stateTime() const { return state_time_; }
    float normalizedTime() const;

    // Jumps to a state now, with its exit and enter hooks; false for an unknown name.
    bool Play(std::string_view state);
    // One animation step; the animation system calls it every frame.
    void Advance(float delta_time);

    template <class T>
    T* GetBehaviour() const {
        for (const auto& list : behaviours_)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

  private:
    struct Value {
        int i = 0;
        float f = 0.0f;
        bool b = false;
    };

    int Find(std::string_view name, std::initializer_list<AnimatorParameterType> types,
             const char* kind) const;
    void ResetParameters();
    // A parameter's value, to be written: the transitions are looked at afresh.
    Value& Changed(int parameter) {
        settled_state_ = -1;
        return values_[static_cast<size_t>(parameter)];
    }
    bool Holds(const ResolvedCondition& condition) const;
    bool TryTransition(int transition_index);
    void SwitchTo(int state, bool run_exit);
    void EnterState(int state);
    void FireEventsUpTo(double new_time);
    void Fire(const AnimationEvent& event);
    void Warn(const std::string& key, const std::string& message) const;

    AnimatorControllerPtr controller_;
    std::vector<Value> values_;
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    int state_ = -1;
    int settled_state_ =
        -1;  // the state whose untimed transitions were all closed, parameters unchanged since
    double state_time_ = 0.0;
    uint64_t generation_ = 0;  // counts state entries; a hook or event that moves the state ends the step
    bool switching_ = false;
    int pending_play_ = -1;  // a Play asked for from inside a hook
    AnimationSystem* system_ = nullptr;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
