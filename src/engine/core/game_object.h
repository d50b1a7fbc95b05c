#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Engine;

// A node of a scene: a name, a layer, an active flag, a transform, components and
// children. A game object owns its components and its children; the scene owns
// the roots.
class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    // Shows or hides the object and its subtree: hooks OnEnable/OnDisable run for
    // the components whose effective state changes; hiding stops their routines.
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    GameObject* FindChild(std::string_view name) const;  // direct child by name
    // Moves this object under `new_parent` (nullptr: to the scene root). With
    // `keep_world` the world position, rotation and scale stay as they are.
    void SetParent(GameObject* new_parent, bool keep_world = true);
    int GetSiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    bool IsChildOf(const GameObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // A class that keeps the base's empty Update has nothing to do each frame.
        ref.has_update_ = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
        ref.has_late_update_ = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
        if constexpr (requires { T::kOnlyDraws; }) ref.only_draws_ = T::kOnlyDraws;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        // Many components look up their neighbours every frame; a failed dynamic_cast
        // compares type names, so answers are kept per asked-for type until the
        // object's components change.
        const std::type_info* key = &typeid(T);
        for (const auto& [type, found] : lookup_cache_)
            if (type == key) return static_cast<T*>(found);
        T* result = nullptr;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                result = t;
                break;
            }
        }
        lookup_cache_.emplace_back(key, static_cast<void*>(result));
        return result;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first; objects that are not
    // active in the hierarchy only when asked.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, include_inactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroy_requested_; }

  private:
    friend class Scene;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_)
            child->CollectInChildren<T>(out, include_inactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parent_active);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_requested_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<std::pair<const std::type_info*, void*>> lookup_cache_;
};

}  // namespace engine
