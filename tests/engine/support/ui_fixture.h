/*
 * Builds on the engine fixture to test user interface code by simulated input. Its helpers place
 * canvases, rectangles and images, then queue pointer or key events and run a frame so that the
 * engine processes them before the test checks the result. The recorder components turn the events
 * they receive into text entries in a list owned by the test, so order and targets can be
 * compared.
 */
#pragma once

#include <string>
#include <vector>

#include "common/UiElements.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "support/engine_fixture.h"

namespace testing_support {

// An engine with a screen canvas, helpers to place elements by their rectangle
// and to drive the pointer a frame at a time.
struct UiFixture : EngineFixture {
    engine::Canvas& MakeCanvas(const std::string& name, int sorting_order = 0) {
        engine::GameObject& o = Make(name);
        // Added before the canvas so that the rectangle is already there when the Canvas component
        // is attached.
        o.AddComponent<engine::RectTransform>();
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sorting_order;
        return canvas;
    }
    // An element whose lower left corner and size are given in its parent's units.
    engine::RectTransform& MakeRect(const std::string& name, engine::GameObject& parent, engine::Rect r) {
        return MakeRectIn(parent, name, r);
    }
    engine::Image& MakeImage(const std::string& name, engine::GameObject& parent, engine::Rect r) {
        return MakeRect(name, parent, r).gameObject().AddComponent<engine::Image>();
    }
    engine::Camera& MakeMainCamera(engine::Vec3 position, engine::Vec3 look_at) {
        return MakeMainCameraIn(engine.scene(), position, look_at);
    }
    // Only stores the new size and runs no frame; a test that needs the effect of a frame has to
    // run one.
    void SetScreen(int width, int height) {
        engine.screen().width = width;
        engine.screen().height = height;
    }

    engine::EventSystem& events() { return engine.Service<engine::EventSystem>(); }
    void MoveTo(engine::Vec2 p) {
        // Input is only queued here; the frame that follows delivers it, so handlers have run when
        // the helper returns.
        engine.input().QueuePointerMove(p);
        Frames(1);
    }
    void Press(engine::Vec2 p) {
        // The move is queued ahead of the button in the same frame, so the press lands at p and
        // not at the pointer's previous place.
        engine.input().QueuePointerMove(p);
        engine.input().QueuePointerButton(0, true);
        Frames(1);
    }
    void Release() {
        // Queues no move: the button comes up wherever the pointer was last, which lets a test
        // press, drag away with MoveTo and then release.
        engine.input().QueuePointerButton(0, false);
        Frames(1);
    }
    void ClickAt(engine::Vec2 p) {
        // A click takes two frames, one for the press and one for the release, both at p.
        Press(p);
        Release();
    }
    void KeyTap(engine::Key key) {
        engine.input().QueueKey(key, true);
        // A frame between down and up lets code that reads the key once a frame see it held.
        Frames(1);
        engine.input().QueueKey(key, false);
        Frames(1);
    }
};

// Writes every UI event it gets to a shared journal, as "tag:Event".
class EventRecorder : public engine::Component,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
  public:
    // Holds the list by reference, so it must live as long as the recorder can receive events.
    // Several recorders may share one list, with the tag telling them apart.
    EventRecorder(std::vector<std::string>& out, std::string tag) : out_(out), tag_(std::move(tag)) {}
    void OnPointerEnter(const engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(const engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("Click"); }

  protected:
    // Protected so that derived recorders write to the same list in the same format.
    void Note(const std::string& what) { out_.push_back(tag_ + ":" + what); }

  private:
    std::vector<std::string>& out_;
    std::string tag_;
};

// Also records drags, with the pointer movement of each drag step.
class DragRecorder : public EventRecorder,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    using EventRecorder::EventRecorder;
    void OnBeginDrag(const engine::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const engine::PointerEventData& e) override {
        Note("Drag");
        // Adds one movement for each "Drag" entry, so the number of steps matches the number of
        // those entries.
        steps.push_back(e.delta);
    }
    void OnEndDrag(const engine::PointerEventData&) override { Note("EndDrag"); }
    std::vector<engine::Vec2> steps;
};

}  // namespace testing_support
