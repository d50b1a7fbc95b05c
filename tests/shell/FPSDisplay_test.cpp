/*
 * Feeds a frame rate counter fixed frame times and checks the text it shows. Each Update moves a
 * running average, deltaTime, towards the unscaled frame time, and the label shows its rounded
 * inverse. The average needs many frames to settle, hence the runs of 200.
 */
#include "shell/FPSDisplay.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

struct Rate {
    float step;
    const char* shown;
};

TEST(FPSDisplay, SteadyRateShowsRoundedAfterSettling) {
    for (const Rate& r :
         {Rate{1.0f / 30.0f, "30 fps"}, Rate{1.0f / 60.0f, "60 fps"}, Rate{0.04f, "25 fps"}}) {
        ShellWorld world(r.step);
        auto& object = world.Make("Fps");
        auto& fps = object.AddComponent<FPSDisplay>();
        fps.fpsText = &object.AddComponent<engine::Text>();
        world.Frames(200);
        EXPECT_EQ(fps.fpsText->text, r.shown);
    }
}

TEST(FPSDisplay, SmoothsTowardTheFrameTimeAndSkipsEmptyFrames) {
    ShellWorld world(0.1f);
    auto& object = world.Make("Fps");
    auto& fps = object.AddComponent<FPSDisplay>();
    fps.fpsText = &object.AddComponent<engine::Text>();
    world.Frames(1);
    // A 0.1 s frame moves the average a tenth of the way up from zero, to 0.01, shown as 1 / 0.01
    // = 100.
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.01f);
    EXPECT_EQ(fps.fpsText->text, "100 fps");

    world.engine.time().unscaled_delta_time = 0.0f;
    // Averaging in the zero would lower 0.01 to 0.009.
    fps.Update();
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.01f);
}

TEST(FPSDisplay, CountsRealFramesDuringAHitStop) {
    ShellWorld world(1.0f / 30.0f);
    auto& object = world.Make("Fps");
    auto& fps = object.AddComponent<FPSDisplay>();
    fps.fpsText = &object.AddComponent<engine::Text>();
    // Scaled time would give 1/300 s per frame and show 300 fps.
    world.engine.time().time_scale = 0.1f;
    world.Frames(200);
    EXPECT_EQ(fps.fpsText->text, "30 fps");
}

}  // namespace
