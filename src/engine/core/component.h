#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace base {
class Log;
struct Random;
}  // namespace base

namespace engine {

class GameObject;
class Transform;
class Engine;
class Scene;
struct Time;

// Base of every behaviour. The engine calls the hooks below in the frame order of
// docs/engine.md; a component never calls them itself.
//
// A class whose Update and LateUpdate change nothing but the drawn picture (a display
// turned to the camera, a model posed) declares
//     static constexpr bool kOnlyDraws = true;
// and an engine that skips draw-only work (headless, nothing seen) never calls those
// two; its other hooks, delayed calls and routines run as always.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *game_object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    // Shortcuts to the engine's services most components use.
    base::Log& log() const;
    const Time& time() const;
    base::Random& random() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Delayed calls by name, on scaled time. An operation must be registered before
    // it can be called by name; calls keep running while the object is inactive and
    // never run after the component is destroyed.
    void RegisterOperation(std::string name, std::function<void()> operation);
    bool HasOperation(std::string_view name) const;
    // Calls the operation now; false (and a log line) when it is not registered.
    bool CallOperation(std::string_view name);
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Routines. A routine runs at once until its first wait. Starting one twice runs
    // two side by side. Deactivating the object stops its routines.
    RoutineId StartCoroutine(Routine routine);
    RoutineId StartCoroutine(std::string_view name);
    void RegisterRoutine(std::string name, std::function<Routine()> factory);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Operations with one int argument, called by animation events.
    void RegisterIntOperation(std::string name, std::function<void(int)> operation);
    bool CallIntOperation(std::string_view name, int value);

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* game_object_ = nullptr;
    // Whether the class has its own Update / LateUpdate: the scene walks only those.
    bool has_update_ = true;
    bool has_late_update_ = true;
    bool only_draws_ = false;
    // Where the scene's lists hold this component, so that it leaves them without a search.
    size_t slot_ = 0;
    size_t update_slot_ = 0;
    size_t late_update_slot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // OnEnable ran and OnDisable has not
    std::unordered_map<std::string, std::function<void()>> operations_;
    std::unordered_map<std::string, std::function<void(int)>> int_operations_;
    std::unordered_map<std::string, std::function<Routine()>> routine_factories_;
};

}  // namespace engine
