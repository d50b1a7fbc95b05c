#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The handler interfaces don't derive from Component, so the dynamic_cast crosses over to them
// from the component's real type.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or the first parent with an enabled handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls every enabled handler of that kind on the object. Handlers may hide or
// destroy things, so each is checked again just before its call.
template <class Handler, class Call>
void Execute(GameObject* object, Call call) {
    if (!object) return;
    // Gathered before the first call, because a handler that adds or removes components would
    // upset a loop over the live list.
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    for (const auto& c : object->components())
        if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get(), h);
    for (auto& [ref, handler] : handlers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) call(*handler);
    }
}

// On a control's own graphic or on something inside it (its caption, its icon).
bool InControl(const Graphic* g) {
    if (!g) return false;
    for (const GameObject* o = &g->gameObject(); o; o = o->parent())
        if (o->GetComponent<Selectable>()) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    // Asks for the registry now, since Raycast() only looks it up and reports no hit without one.
    engine_.Service<CanvasRegistry>();
    // The hook captures `this`, so the destructor has to remove it.
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    engine_.RemoveFrameHook(hook_);
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
    const auto* registry = engine_.FindService<CanvasRegistry>();
    if (!registry) return nullptr;
    const std::vector<Canvas*> canvases = registry->DrawOrder(engine_.scene());
    const float touch_target = engine_.screen().touch_target;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* c = *it;
        if (c->isWorldSpace()) continue;
        Vec2 point;
        if (!c->ScreenToCanvas(screen, &point)) continue;
        Graphic* g = c->TopmostTargetAt(point);
        // A finger is wider than a small control: a tap near one, on nothing else that
        // takes it, is a tap on the nearest.
        if (touch_target > 0.0f && !InControl(g))
            if (Graphic* near = c->ControlNear(point, touch_target / c->scaleFactor(), g)) return near;
        if (g) return g;
    }
    // World canvases: the higher sorting order, then the nearer hit.
    Graphic* best = nullptr;
    int best_order = 0;
    float best_distance = 0.0f;
    for (const Canvas* c : canvases) {
        if (!c->isWorldSpace()) continue;
        Vec2 point;
        float distance = 0.0f;
        if (!c->ScreenToCanvas(screen, &point, &distance)) continue;
        Graphic* g = c->TopmostTargetAt(point);
        if (!g) continue;
        if (!best || c->sortingOrder > best_order ||
            (c->sortingOrder == best_order && distance < best_distance)) {
            best = g;
            best_order = c->sortingOrder;
            best_distance = distance;
        }
    }
    return best;
}

void EventSystem::SetSelected(GameObject* object) {
    if (selected_.get() == object) return;
    Ref<GameObject> previous = selected_;
    // Set before the handlers run, so a nested SetSelected() from OnDeselect works on the new
    // state and can be noticed below.
    selected_ = object;
    Execute<IDeselectHandler>(previous.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have chosen another object meanwhile.
    if (selected_.get() != object) return;
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ReleaseSelection(const GameObject& object) {
    if (selected_.get() == &object) selected_.reset();
}

void EventSystem::Process() {
    const Input& input = engine_.input();
    const Vec2 position = input.pointerPosition();
    const bool moved = !has_last_position_ || position != last_position_;
    data_.delta = has_last_position_ ? position - last_position_ : Vec2(0.0f);
    data_.position = position;
    data_.button = 0;
    last_position_ = position;
    has_last_position_ = true;

    // The hit test walks every canvas; a pointer that is still, with no button
    // change, keeps its last answer for a few frames (hover under a still pointer
    // follows moving elements within kStillPointerFrames).
    const bool buttons = input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0) || pressing_;
    Graphic* previous = last_hit_.get();
    const bool previous_live = !last_hit_was_set_ || (previous && previous->isActiveAndEnabled());
    Graphic* hit = nullptr;
    if (!input.pointerPresent() && !pressing_) {
        // No pointer over the window: nothing is under it, so no hit test is run.
        still_frames_ = 0;
        last_hit_.reset();
        last_hit_was_set_ = false;
        has_last_position_ = false;  // a pointer that comes back tests at once
    } else if (moved || buttons || !previous_live || ++still_frames_ >= kStillPointerFrames) {
        hit = Raycast(position);
        still_frames_ = 0;
        last_hit_ = Ref<Graphic>(hit);
        last_hit_was_set_ = hit != nullptr;
    } else {
        hit = previous;
    }
    const Ref<GameObject> over(hit ? &hit->gameObject() : nullptr);
    UpdateHover(over.get());

    if (pressing_) Drag();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    if (down && up) {
        // Both within one frame: the button's final state tells which came last.
        if (input.GetMouseButton(0)) {
            if (pressing_) Release(over);
            Press(over);
        } else {
            Press(over);
            Release(over);
        }
    } else if (down) {
        if (pressing_) Release(over);
        Press(over);
    } else if (up && pressing_) {
        Release(over);
    }

    Execute<IUpdateSelectedHandler>(selected_.get(), [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::UpdateHover(GameObject* over) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = over; o; o = o->parent())
        chain.emplace_back(o);
    const bool same = chain.size() == hovered_.size() &&
                      std::equal(chain.begin(), chain.end(), hovered_.begin(),
                                 [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return a == b; });
    // Set before the early return and the calls, so exit handlers already see the new target.
    data_.pointerEnter = over;
    if (same) return;

    // The deepest object both chains share keeps its hover; below it objects
    // are left (old chain) or entered (new chain), deepest first.
    GameObject* common = nullptr;
    // The chain runs from the deepest object up, so the first shared one is the deepest. From
    // icon-button-panel to label-button-panel it is the button: the icon gets exit, the label
    // enter.
    for (const auto& ref : chain) {
        const bool shared = std::any_of(hovered_.begin(), hovered_.end(),
                                        [&](const Ref<GameObject>& h) { return h.get() == ref.get(); });
        if (shared) {
            common = ref.get();
            break;
        }
    }
    const std::vector<Ref<GameObject>> previous = std::exchange(hovered_, chain);
    for (const auto& ref : previous) {
        GameObject* o = ref.get();
        // Has to precede the comparison: with nothing shared `common` is null, and a destroyed
        // entry would match it and end the loop.
        if (!o) continue;
        if (o == common) break;
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    for (const auto& ref : chain) {
        GameObject* o = ref.get();
        if (!o) continue;
        if (o == common) break;
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
}

void EventSystem::Press(const Ref<GameObject>& over) {
    // Set even over empty space, so the matching release is still processed.
    pressing_ = true;
    data_.pressPosition = data_.position;
    data_.eligibleForClick = true;
    data_.dragging = false;

    // Pressing anywhere but the focused object takes the focus away.
    if (HandlerObject<ISelectHandler>(over.get()) != selected_.get()) SetSelected(nullptr);

    GameObject* pressed = HandlerObject<IPointerDownHandler>(over.get());
    // An object that handles only clicks becomes the pressed object too, or Release() could not
    // match it with the click target.
    if (!pressed) pressed = HandlerObject<IPointerClickHandler>(over.get());
    data_.pointerPress = pressed;
    data_.rawPointerPress = over;
    data_.pointerDrag = HandlerObject<IDragHandler>(over.get());
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Release(const Ref<GameObject>& over) {
    const Ref<GameObject> pressed = data_.pointerPress;
    Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Looked up after the pointer up calls, so a handler disabled there gets no click. The match
    // is exact: if a child took the press and its parent handles clicks, no click follows.
    GameObject* click_target = HandlerObject<IPointerClickHandler>(over.get());
    if (data_.eligibleForClick && pressed && pressed.get() == click_target)
        Execute<IPointerClickHandler>(click_target,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        Execute<IEndDragHandler>(data_.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared after the calls above, which still read the press state from `data_`.
    pressing_ = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void EventSystem::Drag() {
    if (!data_.pointerDrag) return;
    if (!data_.dragging) {
        const Vec2 moved = data_.position - data_.pressPosition;
        // Compares squares to avoid a root. With threshold 5, a move of (3, 3) gives 18 < 25 and
        // waits; (3, 4) gives 25 and starts the drag.
        if (glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        data_.dragging = true;
        Execute<IBeginDragHandler>(data_.pointerDrag.get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        if (data_.pointerPress.get() != data_.pointerDrag.get()) {
            // The drag takes the press over: the pressed object is released, no click.
            const Ref<GameObject> pressed = data_.pointerPress;
            // Cleared before the call, so the later Release() finds no pressed object and sends no
            // second pointer up.
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
            data_.eligibleForClick = false;
            Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        }
    }
    // The frame that begins a drag also gets its first OnDrag here; a still pointer sends none.
    if (data_.delta != Vec2(0.0f))
        Execute<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

}  // namespace engine
