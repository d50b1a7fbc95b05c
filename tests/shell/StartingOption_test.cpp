/*
 * Starts the start scene on prepared settings and looks at what it leaves in the engine's screen
 * and the profile, then at the scene it loads. Each test first sets the display and the stored
 * values, then builds the shell, then runs frames. That order matters, because the settings have
 * been read and applied by the end of the first frame.
 */
#include "shell/StartingOption.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/SecureStore.h"
#include "profile/PlayDataManager.h"
#include "scenes/start/StartShellRecipe.h"
#include "shell/GraphicSettings.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

// A stored pair and the screen expected from it. With sqq 0 the display size is halved and the
// refresh rate becomes 30 for fps 2 or 60 for fps 1; with sqq 1 all three screen values stay as
// they were.
struct Start {
    int sqq, fps;
    int width, height, refresh;  // drawn at afterwards
};

TEST(StartingOption, AppliesTheStoredScreenSettings) {
    const Start cases[] = {
        {0, 2, 960, 540, 30},  // half resolution at 30
        {0, 1, 960, 540, 60},  // half at 60
        {1, 2, 777, 333, 12},  // full: untouched
        {1, 1, 777, 333, 12},
    };
    for (const Start& c : cases) {
        ShellWorld world;
        engine::Screen& screen = world.engine.screen();
        screen.width = 1920;
        screen.height = 1080;
        // Neither 1920x1080 nor its half, so finding 777, 333 and 12 afterwards shows that nothing
        // wrote to them.
        screen.render_width = 777;
        screen.render_height = 333;
        screen.refresh_rate = 12;
        world.data().SetScreenQaulity(c.sqq);
        world.data().SetFps(c.fps);
        // A size from an earlier launch on another display is replaced.
        world.data().SetSCREENwidth(100);
        world.data().SetSCREENheight(50);
        BuildStartShell(world.scene());
        world.Frames(1);
        EXPECT_EQ(screen.sleep_timeout, -1);
        EXPECT_EQ(world.data().GetSCREENwidth(), 1920);
        EXPECT_EQ(world.data().GetSCREENheight(), 1080);
        // The stored fps value is itself the vsync count, at half and at full resolution alike.
        EXPECT_EQ(screen.vsync_count, c.fps);
        EXPECT_EQ(screen.render_width, c.width) << c.sqq << c.fps;
        EXPECT_EQ(screen.render_height, c.height) << c.sqq << c.fps;
        EXPECT_EQ(screen.refresh_rate, c.refresh) << c.sqq << c.fps;
        EXPECT_FALSE(screen.fullscreen);
    }
}

TEST(StartingOption, OddDisplaySizesHalveDownward) {
    ShellWorld world;
    world.engine.screen().width = 1281;
    world.engine.screen().height = 721;
    // Set so that the last check can tell a kept window mode from one reset to false.
    world.engine.screen().fullscreen = true;
    world.data().SetScreenQaulity(0);
    BuildStartShell(world.scene());
    world.Frames(1);
    // 1281 / 2 is 640.5 and 721 / 2 is 360.5; both lose the fraction.
    EXPECT_EQ(world.engine.screen().render_width, 640);
    EXPECT_EQ(world.engine.screen().render_height, 360);
    EXPECT_TRUE(world.engine.screen().fullscreen);
}

TEST(StartingOption, AFirstLaunchDrawsAtFullResolutionAtTheDisplaysRate) {
    struct Case {
        const char* stored;  // the one graphics value an earlier launch stored, or none
        int value;
        int level, sqq, fps, render_width;  // afterwards
    };
    const Case cases[] = {
        {nullptr, 0, kFirstLaunchPreset, 1, 1, 1920},
        {"QQLEVEL", 1, 1, 0, 2, 960},  // a choice made earlier is kept
        {"Sqq", 0, 1, 0, 2, 960},
        {"Fps", 2, 1, 0, 2, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "fresh");
        ShellWorld world;
        engine::Screen& screen = world.engine.screen();
        screen.width = 1920;
        screen.height = 1080;
        screen.render_width = 1920;
        screen.render_height = 1080;
        // Written by key, so the other two values stay absent. One stored value is enough to rule
        // out the first launch preset, even a 0: with only Sqq stored, the level is 1, fps is 2
        // and the width is 1920 / 2 = 960.
        if (c.stored) world.data().store().SetInt(c.stored, c.value);
        BuildStartShell(world.scene());
        world.Frames(1);
        EXPECT_EQ(world.data().GetGameQaulityLevel(), c.level);
        EXPECT_EQ(world.data().GetScreenQaulity(), c.sqq);
        EXPECT_EQ(world.data().GetFps(), c.fps);
        EXPECT_EQ(screen.vsync_count, c.fps);
        EXPECT_EQ(screen.render_width, c.render_width);
    }
}

TEST(StartingOption, LobbyLoadsAtOnceAfterTwoSeconds) {
    ShellWorld world;
    BuildStartShell(world.scene());
    // The two waits end at 1.9 and about 2.1 seconds, on either side of the two second mark, so
    // the test does not depend on the exact frame of the load.
    world.Seconds(1.9f);
    EXPECT_TRUE(world.loads.empty());
    world.Seconds(0.2f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

}  // namespace
