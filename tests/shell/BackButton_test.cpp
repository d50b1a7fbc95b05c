/*
 * Checks what the escape key does to a back button's windows. A press closes the listed windows
 * that are open; if none is, it shows the quit window. The fixture starts with all three windows
 * hidden and runs one frame before a test sends its keys.
 */
#include "shell/BackButton.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

struct BackKeyTest : ::testing::Test {
    BackKeyTest() {
        roster = &world.Make("Roster");
        options = &world.Make("Options");
        quit = &world.Make("Quit");
        for (auto* window : {roster, options, quit})
            window->SetActive(false);
        back = &world.Make("Back").AddComponent<BackButton>();
        // The quit window is in the close list and is the window to open as well, which is why a
        // second press hides it again.
        back->CloseWindow = {roster, options, quit};
        back->OpenWindow = quit;
        world.Frames(1);
    }
    ShellWorld world;
    engine::GameObject* roster = nullptr;
    engine::GameObject* options = nullptr;
    engine::GameObject* quit = nullptr;
    BackButton* back = nullptr;
};

TEST_F(BackKeyTest, NothingOpenShowsTheQuitWindowAndAgainHidesIt) {
    world.Key(engine::Key::Escape);
    EXPECT_TRUE(quit->activeSelf());
    world.Key(engine::Key::Escape);
    EXPECT_FALSE(quit->activeSelf());
}

TEST_F(BackKeyTest, OpenWindowsCloseWithoutTheQuitWindow) {
    roster->SetActive(true);
    options->SetActive(true);
    world.Key(engine::Key::Escape);
    EXPECT_FALSE(roster->activeSelf());
    EXPECT_FALSE(options->activeSelf());
    EXPECT_FALSE(quit->activeSelf());
}

TEST_F(BackKeyTest, HeldKeyCountsOnce) {
    // Only the key-down is queued, so the key stays held through all five frames.
    world.engine.input().QueueKey(engine::Key::Escape, true);
    world.Frames(5);
    EXPECT_TRUE(quit->activeSelf());
}

TEST_F(BackKeyTest, DestroyedWindowIsSkipped) {
    // The close list still names the destroyed window. The other two are hidden, so the press must
    // get past the dead entry and show the quit window.
    world.scene().Destroy(*roster);
    world.Frames(1);
    world.Key(engine::Key::Escape);
    EXPECT_TRUE(quit->activeSelf());
}

}  // namespace
