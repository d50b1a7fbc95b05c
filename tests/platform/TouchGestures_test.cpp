/*
 * Feeds finger events to TouchGestures and reads back the mouse state it produces in Input. A
 * short touch becomes a left click, a dragged finger holds the right button, and two fingers
 * changing their distance scroll. Frames runs both objects in a fixed order, and the expectations
 * read Input after a frame has been applied. Several tests also check what must not happen, such
 * as a click when a drag or a pinch ends.
 */
#include "engine/platform/web/TouchGestures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace {

using engine::Input;
using engine::TouchGestures;
using engine::Vec2;

constexpr int kLeft = 0;
constexpr int kRight = 1;

// Touches arriving in one frame, then that frame applied as the engine applies it.
struct Frames {
    Input input;
    TouchGestures touches;
    // The touch side begins first, so that what it put off from the last frame, such as the
    // pointer leaving after a tap, comes before new events. Input begins last, which turns the
    // events just sent into the state the test reads. Without events the frame merely passes.
    void Frame(const std::function<void()>& events = {}) {
        touches.BeginFrame(input);
        if (events) events();
        input.BeginFrame();
    }
};

TEST(TouchGestures, ATapClicksWhereItIsWithThePointerStillThere) {
    Frames f;
    f.Frame([&] {
        f.touches.Down(7, Vec2(100, 200), f.input);
        f.touches.Move(7, Vec2(104, 203), f.input);  // a finger's jitter stays a tap
        f.touches.Up(7, Vec2(104, 203), f.input);
    });
    // Press and release fall in the same frame, and both must still be seen.
    EXPECT_TRUE(f.input.GetMouseButtonDown(kLeft));
    EXPECT_TRUE(f.input.GetMouseButtonUp(kLeft));
    EXPECT_FALSE(f.input.GetMouseButtonDown(kRight));
    EXPECT_EQ(f.input.pointerPosition(), Vec2(104, 203));
    // The UI hit-tests the tap in this frame: the pointer leaves only in the next.
    EXPECT_TRUE(f.input.pointerPresent());
    f.Frame();
    EXPECT_FALSE(f.input.pointerPresent());
}

TEST(TouchGestures, AFingerDraggedHoldsTheRightButtonUntilLifted) {
    Frames f;
    // A finger that has just landed holds no button, since it can still become a tap or a drag.
    f.Frame([&] { f.touches.Down(1, Vec2(300, 300), f.input); });
    EXPECT_FALSE(f.input.GetMouseButton(kRight));
    EXPECT_FALSE(f.input.GetMouseButton(kLeft));
    // Moving 40 units is enough for a drag. The button goes down in this same frame, with the
    // pointer already at the moved finger.
    f.Frame([&] { f.touches.Move(1, Vec2(340, 300), f.input); });
    EXPECT_TRUE(f.input.GetMouseButtonDown(kRight));
    EXPECT_EQ(f.input.pointerPosition(), Vec2(340, 300));
    f.Frame([&] { f.touches.Move(1, Vec2(380, 310), f.input); });
    EXPECT_TRUE(f.input.GetMouseButton(kRight));
    EXPECT_EQ(f.input.pointerPosition(), Vec2(380, 310));
    f.Frame([&] { f.touches.Up(1, Vec2(390, 310), f.input); });
    EXPECT_TRUE(f.input.GetMouseButtonUp(kRight));
    EXPECT_FALSE(f.input.GetMouseButtonDown(kLeft)) << "a drag is no click";
}

TEST(TouchGestures, TwoFingersPinchingScrollByTheirChangeOfDistance) {
    struct Case {
        std::string name;
        float from, to;  // distance between the fingers
        float notches;
    };
    // A notch is 40 units of distance: 180 - 100 = 80 gives 2, and 140 - 200 = -60 gives -1.5. The
    // 5 unit change must give exactly 0, not 0.125.
    for (const Case& c : std::vector<Case>{{"apart zooms in", 100, 180, 2.0f},
                                           {"together zooms out", 200, 140, -1.5f},
                                           {"a tremble does nothing", 100, 105, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Frames f;
        f.Frame([&] {
            f.touches.Down(1, Vec2(500, 300), f.input);
            f.touches.Down(2, Vec2(500 + c.from, 300), f.input);
        });
        f.Frame([&] { f.touches.Move(2, Vec2(500 + c.to, 300), f.input); });
        EXPECT_FLOAT_EQ(f.input.scrollDelta(), c.notches);
        // The fingers lift one after the other, so for a moment one is left alone. It must not
        // count as a tap or a drag.
        f.Frame([&] {
            f.touches.Up(2, Vec2(500 + c.to, 300), f.input);
            f.touches.Up(1, Vec2(500, 300), f.input);
        });
        EXPECT_FALSE(f.input.GetMouseButtonDown(kLeft)) << "lifting a pinch is no click";
        EXPECT_FALSE(f.input.GetMouseButton(kRight));
    }
}

TEST(TouchGestures, ASecondFingerEndsADragAndACancelLeavesNothingHeld) {
    Frames f;
    f.Frame([&] {
        f.touches.Down(1, Vec2(100, 100), f.input);
        f.touches.Move(1, Vec2(150, 100), f.input);
    });
    EXPECT_TRUE(f.input.GetMouseButton(kRight));
    // The right button is released as soon as the second finger lands, without waiting for either
    // finger to lift.
    f.Frame([&] { f.touches.Down(2, Vec2(300, 100), f.input); });
    EXPECT_TRUE(f.input.GetMouseButtonUp(kRight));

    Frames g;
    g.Frame([&] {
        g.touches.Down(1, Vec2(100, 100), g.input);
        g.touches.Move(1, Vec2(150, 100), g.input);
    });
    // Cancel takes no finger id: it drops the whole gesture, including the held button.
    g.Frame([&] { g.touches.Cancel(g.input); });
    EXPECT_FALSE(g.input.GetMouseButton(kRight));
    // A lifted finger the browser never reported does not click later.
    g.Frame([&] { g.touches.Up(1, Vec2(150, 100), g.input); });
    EXPECT_FALSE(g.input.GetMouseButtonDown(kLeft));
}

}  // namespace
