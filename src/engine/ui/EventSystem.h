#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class GameObject;

// Routes the pointer to the UI, once a frame right after input is read (before
// any Update). The target is the topmost raycast-target graphic under the
// pointer: screen canvases by sorting order, above world canvases (nearest hit
// first); inside a canvas later siblings and children lie above. Each event goes
// to the first object from the target up through its parents that handles it.
//
// Enter and exit follow the chain from the target to the root: leaving a child
// for its parent sends exit to the child alone. The press goes to the object
// that handles it and the release to that same object; the click only when the
// release is over the object the press went to. A drag begins once the pointer
// has moved `dragThreshold` pixels from the press; when its handler is not the
// pressed object, the press ends there and no click follows. Only the primary
// button (0) is routed.
//
// Made on first use (every canvas asks for it); one per engine.
class EventSystem {
  public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float dragThreshold = 5.0f;

    // The topmost raycast-target graphic of the live scene at a screen point.
    Graphic* Raycast(Vec2 screen) const;
    // Whether the pointer was over a UI element when this frame's input was read,
    // for game code that must ignore clicks under windows.
    bool IsPointerOverUI() const { return data_.pointerEnter.get() != nullptr; }
    bool IsPointerOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }
    GameObject* hoveredObject() const { return data_.pointerEnter.get(); }
    const PointerEventData& pointer() const { return data_; }

    // The object with keyboard focus (a text field), or none. Changing it sends
    // deselect to the old object and select to the new one.
    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object);
    // Drops the focus of `object` without telling it (it is being disabled).
    void ReleaseSelection(const GameObject& object);

    // The frame's work; the engine's input phase calls it.
    void Process();

  private:
    void UpdateHover(GameObject* over);
    void Press(const Ref<GameObject>& over);
    void Release(const Ref<GameObject>& over);
    void Drag();

    static constexpr int kStillPointerFrames = 6;

    Engine& engine_;
    Engine::HookId hook_;
    Ref<Graphic> last_hit_;
    bool last_hit_was_set_ = false;
    int still_frames_ = 0;
    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;  // target first, then its parents
    Ref<GameObject> selected_;
    bool pressing_ = false;
    bool has_last_position_ = false;
    Vec2 last_position_{0.0f};
};

}  // namespace engine
