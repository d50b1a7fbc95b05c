#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/invoke_scheduler.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

class Engine;
class GameObject;
class Component;

// One loaded scene: its object tree, the components it updates, and the delayed
// calls, routines and pending destroys of its objects.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return build_index_; }

    // A new empty object (active), under `parent` or at the root.
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Runs a template's recipe on a new root object placed at the given world pose.
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Destroys at the end of this frame, or after `delay` scaled seconds.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // First object with that name, searching the whole tree depth first ("a/b" walks children by name).
    GameObject* Find(std::string_view name_or_path) const;
    size_t componentCount() const;

    // Objects made while a build scope is open get their Awake and OnEnable when the
    // outermost scope closes, after the whole tree exists (scene builders, recipes).
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene_;
    };
    bool building() const { return build_depth_ > 0; }

    InvokeScheduler& invokes() { return invokes_; }
    RoutineScheduler& routines() { return routines_; }

    // Frame phases, called by the engine in order.
    void RunStarts();
    void RunUpdates();
    void RunTimers();  // delayed calls, then routines waiting for the next frame or a time
    void RunLateUpdates();
    void RunEndOfFrame();
    void RunDestroys();
    void RunApplicationQuit();
    // Destroys every object now (scene switch, shutdown).
    void DestroyAll();

  private:
    friend class GameObject;
    friend class Component;

    // Component bookkeeping.
    void Register(Component& component);
    void Unregister(Component& component);
    void ComponentAttached(Component& component);
    void ActivateComponent(Component& component);    // Awake if needed, then OnEnable
    void DeactivateComponent(Component& component);  // OnDisable
    void ActivateSubtree(GameObject& object);
    void DeactivateSubtree(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CallOnDestroy(GameObject& object);
    void CallOnDisable(GameObject& object);
    void Compact();

    Engine* engine_;
    std::string name_;
    int build_index_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null slots after destroy
    std::vector<Component*> updating_;     // those with an Update of their own, same order
    std::vector<Component*> late_updating_;
    size_t null_slots_ = 0;
    std::vector<Ref<Component>> pending_start_;
    std::vector<Ref<Component>> pending_activation_;
    int build_depth_ = 0;
    InvokeScheduler invokes_;
    RoutineScheduler routines_;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0.0;
    };
    std::vector<PendingDestroy> delayed_destroys_;
    std::vector<PendingDestroy> destroy_queue_;
    bool destroying_all_ = false;
};

}  // namespace engine
