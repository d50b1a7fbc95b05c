/*
 * Checks the battle camera's mouse control by queuing pointer events on a real engine and reading
 * the rig after the frames that consume them. The wheel shows up in SizeFov, a drag in RotY, and
 * the hint's state both in the scene and in the profile store. Each case has its own engine and
 * profile folder, so no hint flag carries over from another case.
 */
#include "camera/CamMouseControl.h"

#include <gtest/gtest.h>

#include "camera/CamManager.h"
#include "engine/core/input.h"
#include "engine/prefs/SecureStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/ShellWidgets.h"
#include "scenes/battle/CameraRigRecipe.h"
#include "support/rig_fixture.h"

namespace {

class CamMouseControlTest : public ::testing::Test, protected rig_support::RigFixture {
  protected:
    CamMouseControlTest() {
        Rig();
        // The rig must exist before the control is built on the same scene.
        control = &BuildCameraMouseControl(scene(), true);
        Frames(1);
    }
    void Wheel(float notches, engine::Vec2 at = {640.0f, 360.0f}) {
        engine.input().QueuePointerMove(at);
        engine.input().QueueScroll(notches);
        Frames(1);
    }
    // Press, move and release get a frame each, so that the control sees the pointer move while
    // the button is held.
    void RightDrag(float from_x, float to_x, int button = 1) {
        engine.input().QueuePointerMove({from_x, 400.0f});
        engine.input().QueuePointerButton(button, true);
        Frames(1);
        engine.input().QueuePointerMove({to_x, 400.0f});
        Frames(1);
        engine.input().QueuePointerButton(button, false);
        Frames(1);
    }
    CamMouseControl* control = nullptr;
};

TEST_F(CamMouseControlTest, TheWheelZoomsWithinTheRigsRangeExceptOverAWindow) {
    Wheel(1.0f);
    EXPECT_FLOAT_EQ(rig->SizeFov, 47.5f) << "forward narrows the view";
    EXPECT_FLOAT_EQ(rig->myMainCam->fieldOfView, 47.5f);
    Wheel(-2.0f);
    EXPECT_FLOAT_EQ(rig->SizeFov, 52.5f);
    // A notch is worth 2.5, so 20 of them would go from 52.5 to 2.5; the range stops the zoom at
    // 45.
    Wheel(20.0f);
    EXPECT_FLOAT_EQ(rig->SizeFov, 45.0f);

    // A window under the pointer takes the wheel.
    engine::GameObject& window = shellui::ScreenCanvas(scene(), "Window", 50).gameObject();
    shellui::Backdrop(shellui::Stretched(window, "Dimmer"), shellui::colour::kDimmer);
    Frames(1);
    // Without the window, four notches back would widen the view to 55.
    Wheel(-4.0f);
    EXPECT_FLOAT_EQ(rig->SizeFov, 45.0f);
}

TEST_F(CamMouseControlTest, ARightDragTurnsTheBattlefieldALeftDragDoesNot) {
    RightDrag(600.0f, 680.0f);  // 80 px x 0.05
    EXPECT_FLOAT_EQ(rig->RotY, 4.0f);
    // -400 px x 0.05 is -20, which would take 4 to -16.
    RightDrag(600.0f, 200.0f);
    EXPECT_FLOAT_EQ(rig->RotY, -10.0f) << "the rig's own limit";
    // This drag goes away from the limit, so an unchanged angle cannot be the limit's doing.
    RightDrag(200.0f, 600.0f, 0);
    EXPECT_FLOAT_EQ(rig->RotY, -10.0f);
}

TEST_F(CamMouseControlTest, TheHintShowsInTheFirstBattleOnlyUntilAControlIsUsed) {
    ASSERT_TRUE(control->Hint);
    EXPECT_TRUE(control->Hint->activeInHierarchy());
    Frames(30);
    EXPECT_TRUE(control->Hint->activeInHierarchy());
    Wheel(1.0f);
    EXPECT_FALSE(control->Hint->activeInHierarchy());
    EXPECT_EQ(data->store().GetInt(CamMouseControl::kHintKey, 0), 1);

    // The next battle remembers it.
    CamMouseControl& next = BuildCameraMouseControl(scene(), true);
    Frames(1);
    EXPECT_FALSE(next.Hint->activeInHierarchy());
}

TEST_F(CamMouseControlTest, TheHintGoesByItselfAfterAWhile) {
    // 11 s at 30 frames a second; with the 2 s below, the hint's time must run out between the two
    // checks.
    for (int i = 0; i < 11 * 30; ++i)
        engine.RunFrame();
    EXPECT_TRUE(control->Hint->activeInHierarchy());
    Frames(2 * 30);
    EXPECT_FALSE(control->Hint->activeInHierarchy());
    EXPECT_EQ(data->store().GetInt(CamMouseControl::kHintKey, 0), 1);
}

}  // namespace
