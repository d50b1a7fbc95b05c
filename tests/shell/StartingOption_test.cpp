/*
 * Builds the start scene with different stored settings and checks what the first frame does to
 * the screen, then that the lobby loads after two seconds. The real display size is saved to the
 * profile, and the quality and frame settings decide the drawn size and refresh rate.
 */
#include "shell/StartingOption.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "profile/PlayDataManager.h"
#include "scenes/start/StartShellRecipe.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

// One pair of stored settings and the drawing mode expected from it; sqq 0 halves the resolution
// and 1 leaves the mode alone.
struct Start {
    int sqq, fps;
    int width, height, refresh;  // drawn at afterwards
};

TEST(StartingOption, AppliesTheStoredScreenSettings) {
    // For a 1920 by 1080 display, half is 960 by 540. The fps setting works as a divisor of 60: 2
    // gives 30 and 1 gives 60.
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
        // Odd marker values that no halving of this display would produce, so finding them again
        // proves that full resolution left the mode untouched.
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
        // The vsync count follows the fps setting even where the drawing mode is not changed.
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
    world.engine.screen().fullscreen = true;
    BuildStartShell(world.scene());
    world.Frames(1);
    // Whole-number division drops the remainder: 1281 gives 640 and 721 gives 360. Nothing was
    // stored here, so this also shows that a fresh profile draws at half size.
    EXPECT_EQ(world.engine.screen().render_width, 640);
    EXPECT_EQ(world.engine.screen().render_height, 360);
    EXPECT_TRUE(world.engine.screen().fullscreen);
}

TEST(StartingOption, LobbyLoadsAtOnceAfterTwoSeconds) {
    ShellWorld world;
    BuildStartShell(world.scene());
    world.Seconds(1.9f);
    EXPECT_TRUE(world.loads.empty());
    // Only 0.1 seconds past the two-second mark, which leaves no room for a further wait.
    world.Seconds(0.2f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

}  // namespace
