/*
 * Maintains the tree of game objects, their active state and their components. Each object in the
 * tree is owned by its parent's children_ or, without a parent, by the scene's roots_, so
 * reparenting and reordering move that owning pointer. The effective active state is cached per
 * object: SetActive and SetParent refresh it through the whole subtree first, and call on the
 * scene to activate or deactivate the subtree only if this object's effective state changed.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then our own components, newest first.
    children_.clear();
    // Popping one at a time fixes the order. It happens in the body because Component's destructor
    // still reaches the scene through this object.
    while (!components_.empty())
        components_.pop_back();
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set before the scene is told, since the component reaches its scene and engine through this
    // pointer.
    ref.game_object_ = this;
    components_.push_back(std::move(component));
    lookup_cache_.clear();
    scene_->ComponentAttached(ref);
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    const bool parent_active = parent_ ? parent_->activeInHierarchy() : true;
    const bool was = active_in_hierarchy_;
    RefreshActiveInHierarchy(parent_active);
    // Under an inactive parent, SetActive(true) changes active_self_ but not the effective state,
    // so the scene has nothing to do.
    if (was == active_in_hierarchy_) return;
    if (active_in_hierarchy_) {
        scene_->ActivateSubtree(*this);
    } else {
        scene_->DeactivateSubtree(*this);
    }
}

void GameObject::RefreshActiveInHierarchy(bool parent_active) {
    active_in_hierarchy_ = parent_active && active_self_;
    for (auto& child : children_)
        child->RefreshActiveInHierarchy(active_in_hierarchy_);
}

// The walk starts at the object itself, so it counts as its own child; that is how SetParent also
// refuses to put an object under itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    if (new_parent && new_parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before the parent changes, as it depends on the old one.
    const Vec3 world_position = transform_.position();
    const Quat world_rotation = transform_.rotation();
    const Vec3 world_scale = transform_.lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership moves to a local first: erasing an entry that still owned this object would
    // destroy it in the middle of the call.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    parent_ = new_parent;
    // World values worked out under the old parent no longer hold.
    transform_.MarkWorldDirty();
    auto& to = parent_ ? parent_->children_ : scene_->roots_;
    to.push_back(std::move(owned));

    if (keep_world) {
        transform_.SetPosition(world_position);
        transform_.SetRotation(world_rotation);
        // World scale 2 under a parent scale of 4 gives a local scale of 0.5. On an axis where the
        // parent's scale is almost 0, the world value is kept to avoid the division.
        const Vec3 parent_scale = parent_ ? parent_->transform_.lossyScale() : Vec3(1.0f);
        Vec3 local_scale = world_scale;
        for (int i = 0; i < 3; ++i)
            if (std::abs(parent_scale[i]) > 1e-6f) local_scale[i] = world_scale[i] / parent_scale[i];
        transform_.SetLocalScale(local_scale);
    }
    const bool was = active_in_hierarchy_;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy() : true);
    if (was != active_in_hierarchy_) {
        if (active_in_hierarchy_) {
            scene_->ActivateSubtree(*this);
        } else {
            scene_->DeactivateSubtree(*this);
        }
    }
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0) return;
    // The index is the final position, counted with the object taken out: moving A to 2 in A B C D
    // gives B C A D. The upper limit equals the list's size after the erase, so inserting at the
    // end stays valid.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void GameObject::SetAsLastSibling() {
    // Larger than a real list, so the clamp in SetSiblingIndex turns it into the last position.
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
