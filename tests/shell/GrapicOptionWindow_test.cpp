/*
 * Checks the graphics presets of the options window. OnClickOption takes a level from 0 to 4,
 * stores its shadow, effect, resolution and frame rate values in the profile, applies them to the
 * engine screen and disables the button of the chosen level. Vertical sync is applied again even
 * when the same preset is repeated, the resolution only when the half or full choice changes, and
 * shadows and the effect only when the scene has a ScreenPostProcessing component.
 */
#include "shell/GrapicOptionWindow.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "profile/PlayDataManager.h"
#include "scenes/lobby/OptionsWindowRecipe.h"
#include "shell/GraphicSettings.h"
#include "shell/ScreenPostProcessing.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

struct GraphicsTest : ::testing::Test {
    GraphicsTest() {
        // The display and the stored size agree, so a full preset renders at 1920 by 1080 and a
        // half preset at 960 by 540.
        world.engine.screen().width = 1920;
        world.engine.screen().height = 1080;
        world.data().SetSCREENwidth(1920);
        world.data().SetSCREENheight(1080);
        options = BuildOptionsWindow(world.canvas());
        options.window->SetActive(true);
        world.Frames(1);
    }
    GrapicOptionWindow& window() { return *options.graphics; }
    engine::Screen& screen() { return world.engine.screen(); }
    void Render(int w, int h) {
        screen().render_width = w;
        screen().render_height = h;
    }
    ShellWorld world;
    OptionsWindow options;
};

TEST_F(GraphicsTest, EveryPresetStoresItsRow) {
    struct Row {
        int shadow, sfx, sqq, fps;
    };
    // In shadow and sfx, 0 means on and 1 means off; sqq is 1 for full and 0 for half resolution;
    // fps is the vertical sync count, so 2 goes with a rate of 30 and 1 with 60. Preset 2
    // therefore has shadows without the effect at full resolution.
    const Row rows[] = {{1, 1, 0, 2}, {0, 0, 0, 2}, {0, 1, 1, 2}, {0, 0, 1, 2}, {0, 0, 1, 1}};
    for (int level = 0; level < 5; ++level) {
        window().OnClickOption(level);
        PlayDataManager& d = world.data();
        EXPECT_EQ(d.GetShadowFx(), rows[level].shadow) << level;
        EXPECT_EQ(d.GetScreenFx(), rows[level].sfx) << level;
        EXPECT_EQ(d.GetScreenQaulity(), rows[level].sqq) << level;
        EXPECT_EQ(d.GetFps(), rows[level].fps) << level;
        EXPECT_EQ(d.GetGameQaulityLevel(), level);
        EXPECT_EQ(screen().vsync_count, rows[level].fps);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(options.presets[static_cast<size_t>(i)]->interactable, i != level) << level << " " << i;
    }
}

TEST_F(GraphicsTest, FreshProfileReadsAsPresetOneWithItsButtonDisabled) {
    EXPECT_FALSE(options.presets[1]->interactable);
    EXPECT_TRUE(options.presets[0]->interactable);
}

TEST_F(GraphicsTest, ResolutionChangesOnlyWithTheHalfOrFullChoice) {
    struct Step {
        int level;
        bool changes;
        int width, height, refresh;
    };
    // The steps share one window and depend on their order: presets 2 and 3 both store sqq 1, so 3
    // after 2 leaves the resolution alone, while 0 after 3 halves it.
    const Step steps[] = {
        {2, true, 1920, 1080, 30},                             // half to full (the fresh profile is preset 1)
        {3, false, 0, 0, 0},                                   // full stays full
        {0, true, 960, 540, 30},                               // back to half
        {1, false, 0, 0, 0},       {4, true, 1920, 1080, 60},  // full at vertical sync 1
    };
    for (const Step& s : steps) {
        // A stray size and rate show whether the step set the resolution or left it alone.
        Render(111, 222);
        screen().refresh_rate = 7;
        window().OnClickOption(s.level);
        EXPECT_EQ(screen().render_width, s.changes ? s.width : 111) << s.level;
        EXPECT_EQ(screen().render_height, s.changes ? s.height : 222) << s.level;
        EXPECT_EQ(screen().refresh_rate, s.changes ? s.refresh : 7) << s.level;
    }
}

TEST_F(GraphicsTest, SamePresetAgainReappliesWithoutTouchingTheResolution) {
    window().OnClickOption(4);
    Render(123, 45);
    // A stray count of 2 shows that the repeated tap writes preset 4's value of 1 again.
    screen().vsync_count = 2;
    window().OnClickOption(4);
    EXPECT_EQ(screen().vsync_count, 1);
    EXPECT_EQ(screen().render_width, 123);
    EXPECT_EQ(screen().render_height, 45);
}

TEST_F(GraphicsTest, WithoutPostProcessingComponentOnlyValuesAndVsyncChange) {
    ASSERT_EQ(FindPostProcessing(world.scene()), nullptr);
    // Preset 0 would switch both off, so values that stay true show that the screen was left
    // alone.
    screen().shadows = true;
    screen().post_processing = true;
    window().OnClickOption(0);
    EXPECT_EQ(world.data().GetShadowFx(), 1);
    EXPECT_EQ(world.data().GetScreenFx(), 1);
    EXPECT_EQ(screen().vsync_count, 2);
    EXPECT_TRUE(screen().shadows);
    EXPECT_TRUE(screen().post_processing);
}

TEST_F(GraphicsTest, WithPostProcessingComponentShadowsAndEffectFollowThePreset) {
    auto& effect = world.Make("Camera").AddComponent<ScreenPostProcessing>();
    struct Case {
        int level;
        bool shadows, post;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{3, true, true}, Case{2, true, false}, Case{4, true, true}}) {
        window().OnClickOption(c.level);
        EXPECT_EQ(screen().shadows, c.shadows) << c.level;
        EXPECT_EQ(effect.enabled(), c.post) << c.level;
        EXPECT_EQ(screen().post_processing, c.post) << c.level;
    }
}

TEST_F(GraphicsTest, LevelOutsideTheTableStoresOnlyTheLevel) {
    // Preset 3 first gives known values, sqq 1 and sfx 0, that level 9 must leave in place because
    // no row exists for it.
    window().OnClickOption(3);
    window().OnClickOption(9);
    EXPECT_EQ(world.data().GetGameQaulityLevel(), 9);
    EXPECT_EQ(world.data().GetScreenQaulity(), 1);
    EXPECT_EQ(world.data().GetScreenFx(), 0);
    // No preset has level 9, so no button is the current one and all five stay tappable.
    for (const auto* button : options.presets)
        EXPECT_TRUE(button->interactable);
}

TEST_F(GraphicsTest, PresetButtonsCallTheWindow) {
    world.Click(options.presets[4]->gameObject());
    EXPECT_EQ(world.data().GetGameQaulityLevel(), 4);
}

}  // namespace
