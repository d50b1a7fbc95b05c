/*
 * Drives the loading screen through its own calls and reads the widgets back: percentage text,
 * fill amount, headline, tip, restart control and text colour. The fixture gives each test a fresh
 * world with a screen built in its scene, and the tests pass simulated time with Seconds and
 * Frames.
 */
#include "shell/LoadingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/LoadingScreenRecipe.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

// The world must stay declared above the loading screen, whose initializer already uses its scene.
struct LoadingImageTest : ::testing::Test {
    ShellWorld world;
    LoadingScreen loading = BuildLoadingScreen(world.scene());
    LoadingImage& screen() { return *loading.screen; }
};

TEST_F(LoadingImageTest, PercentageIsTheTruncatedProgress) {
    struct Case {
        float value;
        const char* shown;
    };
    // 0.29f lies just below 0.29: multiplied by 100 in double it would truncate to 28, while the
    // float product rounds to 29. 0.999f and 0.9999f must stay at 99%, so that 100% appears for a
    // full bar, not for a rounded one.
    for (const Case& c : {Case{0.0f, "0%"}, Case{0.3f, "30%"}, Case{0.29f, "29%"}, Case{0.5f, "50%"},
                          Case{0.999f, "99%"}, Case{0.9999f, "99%"}, Case{1.0f, "100%"}}) {
        screen().SetLoadingSlider(c.value);
        EXPECT_EQ(screen().LoadText->text, c.shown) << c.value;
        EXPECT_FLOAT_EQ(screen().LoadingImageAmount->fillAmount(), c.value) << c.value;
    }
}

TEST_F(LoadingImageTest, ActiveShowsConnectingOrPleaseWaitWithTheTip) {
    screen().LoadingActive(true);
    EXPECT_TRUE(screen().gameObject().activeSelf());
    EXPECT_EQ(screen().MainText->text, "Connecting to server..");
    EXPECT_EQ(screen().TipText->text, "Tip. Love it.");
    screen().LoadingActive(false);
    EXPECT_EQ(screen().MainText->text, "Please wait.");
}

TEST_F(LoadingImageTest, RestartTurnsTheLineRedAndOffersTheRestartControl) {
    screen().LoadingActive(true);
    screen().RestartBtnActive();
    EXPECT_EQ(screen().MainText->text, "Connection failed");
    EXPECT_FLOAT_EQ(screen().MainText->color.r, 1.0f);
    EXPECT_FLOAT_EQ(screen().MainText->color.g, 0.0f);
    EXPECT_FLOAT_EQ(screen().MainText->color.b, 0.0f);
    EXPECT_TRUE(loading.restart->gameObject().activeSelf());
}

TEST_F(LoadingImageTest, ConnectingScreenGivesUpAfterTenSecondsUnlessHidden) {
    screen().LoadingActive(true);
    world.Seconds(9.5f);
    EXPECT_FALSE(loading.restart->gameObject().activeSelf());
    // The two steps bracket the limit: 9.5 seconds is still too early, 10.5 is past it.
    world.Seconds(1.0f);
    EXPECT_TRUE(loading.restart->gameObject().activeSelf());

    // The first half left the control active, so it is hidden by hand before the second run. There
    // 15 seconds pass in total, but the screen is hidden after 5, and the countdown must end with
    // it.
    loading.restart->gameObject().SetActive(false);
    screen().LoadingActive(true);
    world.Seconds(5.0f);
    screen().gameObject().SetActive(false);
    world.Seconds(10.0f);
    EXPECT_FALSE(loading.restart->gameObject().activeSelf());
    EXPECT_EQ(screen().MainText->text, "Connecting to server..");
}

TEST_F(LoadingImageTest, MainTextBlinksKeepingItsColour) {
    screen().LoadingActive(false);
    screen().MainText->color = {0.2f, 0.4f, 0.6f, 1.0f};
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        world.Frames(1);
        const engine::Vec4 c = screen().MainText->color;
        EXPECT_FLOAT_EQ(c.r, 0.2f);
        EXPECT_FLOAT_EQ(c.b, 0.6f);
        // Alpha = ping-pong of time × 0.8 between 0 and 1.
        const float t = static_cast<float>(world.engine.time().time) * 0.8f;
        // The remainder runs from 0 to 2, and its upper half is mirrored. At 1.875 seconds t is
        // 1.5, so the expected alpha is 0.5; a full cycle takes 2.5 seconds.
        const float expected = std::fmod(t, 2.0f) <= 1.0f ? std::fmod(t, 2.0f) : 2.0f - std::fmod(t, 2.0f);
        EXPECT_NEAR(c.a, expected, 1e-4f);
        lowest = std::min(lowest, c.a);
        highest = std::max(highest, c.a);
    }
    // These bounds show that the sampled frames reached both ends of the swing.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

}  // namespace
