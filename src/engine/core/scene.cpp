/*
 * Owns the object tree of one scene and takes its components through activation, the frame phases
 * and destruction. Objects belong to their parent's child list or to the root list, while the
 * component lists hold plain pointers at remembered slots. Attaching a component registers it and,
 * on an active object, activates it at once or when the outermost build scope closes. Activation
 * queues it for Start, and the update phases pass over it until Start has been called. Destroy
 * only records a request, which RunDestroys carries out later, so hooks can ask for it in the
 * middle of a pass over the lists.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(&engine), name_(std::move(name)), build_index_(build_index) {}

// Needed before the members go: they are destroyed in reverse order of declaration, so the
// component lists would be gone before roots_, whose components still look into them.
Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        // Under a hidden parent the object starts hidden, so components attached to it wait in
        // ComponentAttached.
        object->active_in_hierarchy_ = parent->activeInHierarchy();
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    // Opened before the root exists, so whatever the recipe attaches is queued until the scope
    // closes. A recipe that instantiates another template only raises the depth.
    BuildScope scope(*this);
    GameObject& root = CreateGameObject(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateGameObject(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    // Set after the recipe, so it overrides a pose the recipe gave the root, and before the scope
    // closes, so Awake and OnEnable already see the final pose.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.build_depth_;
}

Scene::BuildScope::~BuildScope() {
    if (--scene_.build_depth_ > 0) return;
    // Awake and OnEnable run once the whole tree exists, in creation order.
    auto pending = std::move(scene_.pending_activation_);
    // The depth is already 0, so objects made by the hooks below are activated on their own and
    // never join the list being walked.
    scene_.pending_activation_.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        // A component destroyed meanwhile reads as null, and one on a hidden object is left for
        // ActivateSubtree. One queued twice does no harm, since ActivateComponent checks its
        // flags.
        if (c && c->game_object_->activeInHierarchy()) scene_.ActivateComponent(*c);
    }
}

void Scene::Destroy(GameObject& object, float delay) {
    // The due time is in scaled seconds: a delay of 2 requested at time 10.5 falls due at 12.5.
    // Until then destroy_requested_ stays as it was. A zero or negative delay goes straight to the
    // queue.
    if (delay > 0.0f) {
        delayed_destroys_.push_back({Ref<GameObject>(&object), {}, engine_->time().time + delay});
        return;
    }
    object.destroy_requested_ = true;
    destroy_queue_.push_back({Ref<GameObject>(&object), {}, 0.0});
}

void Scene::Destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        delayed_destroys_.push_back({{}, Ref<Component>(&component), engine_->time().time + delay});
        return;
    }
    destroy_queue_.push_back({{}, Ref<Component>(&component), 0.0});
}

namespace {
// Compares the names in the list before entering any subtree, so a match among siblings wins over
// a deeper one under an earlier sibling.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& o : list)
        if (o->name() == name) return o.get();
    for (const auto& o : list)
        if (auto* found = FindIn(o->children(), name)) return found;
    return nullptr;
}
}  // namespace

// For "a/b/c", a is searched for in the whole tree, then b and c are looked up step by step from
// there. Only the first a is followed, even if another one has a child b. "a/" gives a itself.
GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return FindIn(roots_, path);
    GameObject* current = FindIn(roots_, path.substr(0, slash));
    path.remove_prefix(slash + 1);
    while (current && !path.empty()) {
        const size_t next = path.find('/');
        current = current->FindChild(path.substr(0, next));
        path = next == std::string_view::npos ? std::string_view{} : path.substr(next + 1);
    }
    return current;
}

size_t Scene::componentCount() const {
    return components_.size() - null_slots_;
}

void Scene::Register(Component& component) {
    if (component.only_draws_ && engine_->skipsDrawOnlyWork()) {
        // Nothing is drawn, so the per-frame work that only changes the picture is left out.
        component.has_update_ = false;
        component.has_late_update_ = false;
    }
    // The remembered slot lets Unregister empty the entry without a search.
    component.slot_ = components_.size();
    components_.push_back(&component);
    if (component.has_update_) {
        component.update_slot_ = updating_.size();
        updating_.push_back(&component);
    }
    if (component.has_late_update_) {
        component.late_update_slot_ = late_updating_.size();
        late_updating_.push_back(&component);
    }
}

void Scene::Unregister(Component& component) {
    // The lists may have been let go of meanwhile (DestroyAll), so the slot is checked.
    auto clear = [&](std::vector<Component*>& list, size_t slot) {
        if (slot >= list.size() || list[slot] != &component) return false;
        // Emptied rather than erased, so the other slots stay valid and a pass running by index is
        // not shifted.
        list[slot] = nullptr;
        return true;
    };
    // Only components_ counts its empty slots; componentCount and Compact rely on that number.
    if (clear(components_, component.slot_)) ++null_slots_;
    if (component.has_update_) clear(updating_, component.update_slot_);
    if (component.has_late_update_) clear(late_updating_, component.late_update_slot_);
}

void Scene::ComponentAttached(Component& component) {
    Register(component);
    if (!component.game_object_->activeInHierarchy()) return;  // waits for SetActive(true)
    if (building()) {
        pending_activation_.emplace_back(&component);
    } else {
        ActivateComponent(component);
    }
}

void Scene::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        // The flag is set before the hook, so a nested activation from inside Awake cannot run it
        // twice. The same holds for enable_called_ and OnEnable.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have hidden the object or disabled the component.
    if (c.enabled_ && !c.enable_called_ && c.game_object_->activeInHierarchy()) {
        c.enable_called_ = true;
        c.OnEnable();
        // A component switched off and on before its Start is queued twice; RunStarts skips the
        // second entry by started_.
        if (!c.started_) pending_start_.emplace_back(&c);
    }
}

void Scene::DeactivateComponent(Component& c) {
    // Pairs each OnDisable with an earlier OnEnable: a component that was never enabled gets
    // neither.
    if (!c.enable_called_) return;
    c.enable_called_ = false;
    c.OnDisable();
}

void Scene::ActivateSubtree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (building()) {
        for (auto& c : object.components_)
            pending_activation_.emplace_back(c.get());
    } else {
        // By index: a hook may add components, which then get their own activation.
        for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy(); ++i)
            ActivateComponent(*object.components_[i]);
    }
    // The active state is checked again at each step, because a hook may hide the object halfway
    // through the walk.
    for (size_t i = 0; i < object.children_.size() && object.activeInHierarchy(); ++i)
        ActivateSubtree(*object.children_[i]);
}

void Scene::DeactivateSubtree(GameObject& object) {
    for (auto& c : object.components_) {
        // Hiding stops routines for good but leaves delayed calls in place; CallOnDisable cancels
        // those as well.
        routines_.StopAll(*c);
        DeactivateComponent(*c);
    }
    for (auto& child : object.children_)
        DeactivateSubtree(*child);
}

void Scene::RunStarts() {
    auto pending = std::move(pending_start_);
    // Components enabled by a Start below go into the fresh list and get their own Start on the
    // next call.
    pending_start_.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        // A disabled component drops out here; ActivateComponent queues it again when it is next
        // enabled.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunUpdates() {
    // The count is fixed first, so components added by an Update wait for the next pass. Access by
    // index stays valid when the list grows.
    const size_t count = updating_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (c && c->started_ && c->enable_called_) c->Update();
    }
}

void Scene::RunTimers() {
    invokes_.Run(engine_->time().time, engine_->log());
    routines_.RunTimed(engine_->time(), engine_->log());
}

void Scene::RunLateUpdates() {
    const size_t count = late_updating_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = late_updating_[i];
        if (c && c->started_ && c->enable_called_) c->LateUpdate();
    }
}

void Scene::RunEndOfFrame() {
    routines_.RunEndOfFrame(engine_->time(), engine_->log());
}

void Scene::RunDestroys() {
    const double now = engine_->time().time;
    for (auto& d : delayed_destroys_) {
        if (d.due > now) continue;
        if (GameObject* o = d.object.get()) o->destroy_requested_ = true;
        // The entry is copied to the queue and its references are emptied, which marks it for the
        // erase below. That erase also drops entries whose target has already been destroyed.
        destroy_queue_.push_back(d);
        d.object.reset();
        d.component.reset();
    }
    std::erase_if(delayed_destroys_, [](const PendingDestroy& d) { return !d.object && !d.component; });
    // Destroying may queue more destroys (OnDestroy of a manager destroying its windows).
    while (!destroy_queue_.empty()) {
        // Requests made by hooks land in the emptied queue and are handled in the next round of
        // this same call. A second request for one object finds a null reference and does nothing.
        auto queue = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& d : queue) {
            if (GameObject* o = d.object.get()) DestroyNow(*o);
            if (Component* c = d.component.get()) DestroyComponentNow(*c);
        }
    }
    Compact();
}

void Scene::CallOnDisable(GameObject& object) {
    for (auto& c : object.components_) {
        routines_.StopAll(*c);
        invokes_.Cancel(*c);
        DeactivateComponent(*c);
    }
    for (auto& child : object.children_)
        CallOnDisable(*child);
}

void Scene::CallOnDestroy(GameObject& object) {
    // Objects that were never active have components without an Awake, and those get no OnDestroy
    // either.
    for (auto& c : object.components_)
        if (c->awoken_) c->OnDestroy();
    for (auto& child : object.children_)
        CallOnDestroy(*child);
}

void Scene::DestroyNow(GameObject& object) {
    object.destroy_requested_ = true;
    // Two full walks: every OnDisable in the subtree comes before the first OnDestroy, while all
    // its objects still exist.
    CallOnDisable(object);
    CallOnDestroy(object);
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
        // Taken out of the list before it is destroyed, so destructors do not run while the
        // sibling list is being changed.
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        owned.reset();  // runs the destructors of the subtree
    }
}

void Scene::DestroyComponentNow(Component& component) {
    GameObject& owner = *component.game_object_;
    routines_.StopAll(component);
    invokes_.Cancel(component);
    DeactivateComponent(component);
    if (component.awoken_) component.OnDestroy();
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        // The component dies at the end of this block, when neither the list nor the lookup cache
        // can hand it out.
        owner.lookup_cache_.clear();
    }
}

void Scene::RunApplicationQuit() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationQuit();
}

void Scene::DestroyAll() {
    // A hook that calls back into DestroyAll returns here instead of walking the tree again.
    if (destroying_all_) return;
    destroying_all_ = true;
    for (auto& root : roots_)
        CallOnDisable(*root);
    for (auto& root : roots_)
        CallOnDestroy(*root);
    // The lists are let go of before the components: each destructor would otherwise
    // search its list past every slot the ones before it had emptied.
    components_.clear();
    updating_.clear();
    late_updating_.clear();
    // Has to be reset with the list, or componentCount would subtract from an empty list and wrap
    // around.
    null_slots_ = 0;
    // Destroy in reverse creation order of the roots; children go with their parent.
    while (!roots_.empty())
        roots_.pop_back();
    routines_.Clear();
    delayed_destroys_.clear();
    // Also drops requests the OnDestroy hooks have just made, as their targets are gone by now.
    destroy_queue_.clear();
    pending_start_.clear();
    pending_activation_.clear();
    destroying_all_ = false;
}

void Scene::Compact() {
    // Waits for at least 64 empty slots that make up a quarter of the list: 64 of 256 compacts, 64
    // of 300 does not.
    if (null_slots_ < 64 || null_slots_ * 4 < components_.size()) return;
    std::erase(components_, nullptr);
    std::erase(updating_, nullptr);
    std::erase(late_updating_, nullptr);
    // Entries have moved, so each slot is written again; with an old number Unregister would not
    // find its component.
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->slot_ = i;
    for (size_t i = 0; i < updating_.size(); ++i)
        updating_[i]->update_slot_ = i;
    for (size_t i = 0; i < late_updating_.size(); ++i)
        late_updating_[i]->late_update_slot_ = i;
    null_slots_ = 0;
}

}  // namespace engine
