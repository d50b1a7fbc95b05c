/*
 * Links a component to its object, scene and engine. Delayed calls and routines are handed to the
 * scene, which runs them; the component itself keeps just the maps from names to operations and
 * routine factories, where registering a name again replaces the earlier entry. Nearly everything
 * else goes through game_object_, which GameObject::Attach sets, so a constructor may register
 * names but must not use the scene, the engine or the clock.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() {
    // A component that was never attached has nothing to withdraw. Otherwise its delayed calls,
    // routines and registration must go now, or the scene would keep references to a destroyed
    // object. The derived part is already gone, so no override can be reached from here.
    if (game_object_) {
        Scene& s = game_object_->scene();
        s.invokes().Cancel(*this);
        s.routines().StopAll(*this);
        s.Unregister(*this);
    }
}

Transform& Component::transform() const {
    return game_object_->transform();
}
Scene& Component::scene() const {
    return game_object_->scene();
}
Engine& Component::engine() const {
    return game_object_->engine();
}
base::Log& Component::log() const {
    return engine().log();
}
const Time& Component::time() const {
    return engine().time();
}
base::Random& Component::random() const {
    return engine().random();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && game_object_->activeInHierarchy() && enable_called_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes, and no activation or deactivation runs.
    if (!game_object_->activeInHierarchy()) return;
    Scene& s = scene();
    if (value) {
        if (s.building()) {
            // While the scene is being built, activation is queued instead of run at once.
            // Disabling has no such queue and takes effect directly.
            s.pending_activation_.emplace_back(this);
        } else {
            s.ActivateComponent(*this);
        }
    } else {
        s.DeactivateComponent(*this);
    }
}

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    operations_[std::move(name)] = std::move(operation);
}

bool Component::HasOperation(std::string_view name) const {
    return operations_.contains(std::string(name));
}

bool Component::CallOperation(std::string_view name) {
    auto it = operations_.find(std::string(name));
    if (it == operations_.end()) return false;
    auto operation = it->second;  // the operation may re-register itself
    operation();
    return true;
}

void Component::Invoke(std::string_view name, float delay) {
    // The due time is absolute on the game clock: at time 10 a delay of 2 gives 12. The -1 stands
    // where a repeating call passes its rate.
    scene().invokes().Schedule(*this, name, time().time + delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
    // Raising a negative rate to 0 keeps a repeating call distinct from the -1 that Invoke passes.
    scene().invokes().Schedule(*this, name, time().time + delay, rate < 0.0f ? 0.0f : rate);
}

void Component::CancelInvoke() {
    scene().invokes().Cancel(*this);
}
void Component::CancelInvoke(std::string_view name) {
    scene().invokes().Cancel(*this, name);
}
bool Component::IsInvoking() const {
    return scene().invokes().IsScheduled(*this);
}
bool Component::IsInvoking(std::string_view name) const {
    return scene().invokes().IsScheduled(*this, name);
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!game_object_->activeInHierarchy()) {
        log().Warning("A routine cannot start on the inactive object \"" + game_object_->name() + "\"");
        // An id of 0 tells the caller that no routine was started.
        return 0;
    }
    return scene().routines().Start(*this, std::move(routine), {}, time(), log());
}

RoutineId Component::StartCoroutine(std::string_view name) {
    auto it = routine_factories_.find(std::string(name));
    // Checked before the active state, so a missing registration is reported as an error even on
    // an inactive object.
    if (it == routine_factories_.end()) {
        log().Error("Routine \"" + std::string(name) + "\" is not registered on \"" + game_object_->name() +
                    "\"");
        return 0;
    }
    if (!game_object_->activeInHierarchy()) {
        log().Warning("Routine \"" + std::string(name) + "\" cannot start on the inactive object \"" +
                      game_object_->name() + "\"");
        return 0;
    }
    // The factory runs for each start, after both checks, so routines started twice under one name
    // do not share a Routine.
    return scene().routines().Start(*this, it->second(), std::string(name), time(), log());
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
    routine_factories_[std::move(name)] = std::move(factory);
}

void Component::StopCoroutine(std::string_view name) {
    scene().routines().Stop(*this, name);
}
void Component::StopCoroutine(RoutineId id) {
    scene().routines().Stop(id);
}
void Component::StopAllCoroutines() {
    scene().routines().StopAll(*this);
}

void Component::RegisterIntOperation(std::string name, std::function<void(int)> operation) {
    int_operations_[std::move(name)] = std::move(operation);
}

bool Component::CallIntOperation(std::string_view name, int value) {
    auto it = int_operations_.find(std::string(name));
    if (it == int_operations_.end()) return false;
    // Called through a copy, as in CallOperation: replacing the entry from inside would otherwise
    // destroy the function while it runs.
    auto operation = it->second;
    operation(value);
    return true;
}

}  // namespace engine
