/*
 * Checks the two drag controls: a screen area that zooms the battle camera and a handler that
 * turns a model. Most steps call the drag handlers directly with made-up positions, while one test
 * sends queued pointer input through the event system to the zoom strip. Each drag step is
 * measured from the previous position, so a begin call has to set the starting point before any
 * movement counts.
 */
#include <gtest/gtest.h>

#include "camera/CamManager.h"
#include "camera/CamRotUI.h"
#include "camera/CharRotUI.h"
#include "engine/core/input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "support/rig_fixture.h"

namespace {

// Carries a position only, which is what the directly called handlers are given to work with.
engine::PointerEventData At(float x, float y) {
    engine::PointerEventData e;
    e.position = {x, y};
    return e;
}

class DragControlsTest : public ::testing::Test, protected rig_support::RigFixture {
  protected:
    DragControlsTest() {
        engine::GameObject& screen = scene().CreateGameObject("Canvas");
        screen.AddComponent<engine::RectTransform>();
        screen.AddComponent<engine::Canvas>();
        canvas = &screen;
        Rig();
        // The zoom scales with dpi and frame time, so both are fixed before any drag to make the
        // expected degrees exact.
        engine.screen().dpi = 96.0f;
        Frames(1);  // frame time 1/30 s from here on
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(DragControlsTest, DraggingUpZoomsInByPixelsTimesDpiTimesFrameTime) {
    CamRotUI& area = BuildCameraZoomArea(*canvas);
    area.OnBeginDrag(At(1200, 300));
    area.OnDrag(At(1200, 310));  // 10 px x 96 dpi x 1/30 s x 0.01 = 0.32 degrees
    EXPECT_NEAR(rig->SizeFov, 50.0f - 0.32f, 1e-4f);
    // 20 px more is 0.64 degrees, for a total of 0.96. Measuring from the start of the drag
    // instead would add 0.96 to the first 0.32.
    area.OnDrag(At(1200, 330));
    EXPECT_NEAR(rig->SizeFov, 50.0f - 0.96f, 1e-4f) << "each step from the last one";
    area.OnEndDrag(At(1200, 330));
    // A new start point, so the jump from 330 to 600 causes no zoom. The 500 px down that follow
    // are worth 16 degrees: 49.04 + 16 = 65.04, held at 60.
    area.OnBeginDrag(At(1200, 600));
    area.OnDrag(At(1200, 100));  // down a long way: out to the widest view
    EXPECT_FLOAT_EQ(rig->SizeFov, 60.0f);
    EXPECT_FLOAT_EQ(rig->myMainCam->fieldOfView, 60.0f);
}

TEST_F(DragControlsTest, TheZoomStripTakesRealDragsAlongTheRightEdge) {
    BuildCameraZoomArea(*canvas);
    engine.Service<engine::EventSystem>();
    const engine::Rect strip = scene().Find("CamRotUI")->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(strip.x + strip.width, 1280.0f);
    EXPECT_FLOAT_EQ(strip.width, 140.0f);
    EXPECT_FLOAT_EQ(strip.y, 200.0f);
    EXPECT_FLOAT_EQ(strip.y + strip.height, 620.0f);

    // The strip spans x 1140 to 1280 and y 200 to 620, so the press lands on it and the drag up to
    // y 500 stays inside. The move is queued ahead of the button so that the press happens there.
    engine.input().QueuePointerMove({1210.0f, 300.0f});
    engine.input().QueuePointerButton(0, true);
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
        engine.input().QueuePointerMove({1210.0f, 300.0f + 20.0f * step});
        Frames(1);
    }
    engine.input().QueuePointerButton(0, false);
    Frames(1);
    // Only the direction and the limit are checked: the full 200 px would be worth 6.4 degrees,
    // past the lower bound of 45.
    EXPECT_LT(rig->SizeFov, 50.0f) << "dragging up zooms in";
    EXPECT_GE(rig->SizeFov, 45.0f);
}

TEST_F(DragControlsTest, TurningAModelFollowsTheHorizontalDrag) {
    engine::GameObject& model = scene().CreateGameObject("Model");
    model.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    auto& turn = scene().CreateGameObject("CharRotUI").AddComponent<CharRotUI>();
    turn.Char = &model;
    turn.OnBeginDrag(At(500, 200));
    // 0.28 degrees per pixel, against the drag direction: 30 - 28 = 2, then 2 + 14 = 16. The
    // vertical part of each drag has no effect, so the pitch stays 0.
    turn.OnDrag(At(600, 260));  // 100 px right: -28 degrees about the vertical
    EXPECT_NEAR(model.transform().eulerAngles().y, 2.0f, 1e-3f);
    turn.OnDrag(At(550, 100));  // 50 px back left: +14
    EXPECT_NEAR(model.transform().eulerAngles().y, 16.0f, 1e-3f);
    EXPECT_NEAR(model.transform().eulerAngles().x, 0.0f, 1e-3f);
    turn.OnEndDrag(At(550, 100));
    EXPECT_EQ(turn.m_vPrePos, engine::Vec3(550.0f, 100.0f, 0.0f));
}

}  // namespace
