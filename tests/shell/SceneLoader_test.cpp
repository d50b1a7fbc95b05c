/*
 * Drives a SceneLoader together with its loading screen and checks which scene loads, when, and
 * what the screen says meanwhile. OnPlay and the reconnect calls show the screen or set a target
 * and load later, whereas OnLoadScene skips the screen and the wait. Requests made during the wait
 * share one load, so most checks compare the whole list in world.loads, where a duplicate would
 * show. The last tests cover quitting and the option window, which reaches the same loader.
 */
#include "shell/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "scenes/LoadingScreenRecipe.h"
#include "shell/LoadingImage.h"
#include "shell/OptionWindow.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

// world comes first because the loading screen is built into its scene.
struct SceneLoaderTest : ::testing::Test {
    ShellWorld world;
    LoadingScreen loading = BuildLoadingScreen(world.scene());
    SceneLoader& loader() { return *loading.loader; }
};

TEST_F(SceneLoaderTest, PlayShowsTheLoadingScreenAndLoadsAfterTwoSeconds) {
    EXPECT_FALSE(loading.screen->gameObject().activeSelf());
    loader().OnPlay("2.MainScene");
    EXPECT_TRUE(loading.screen->gameObject().activeSelf());
    EXPECT_EQ(loading.screen->MainText->text, "Please wait.");
    EXPECT_EQ(loading.screen->TipText->text, "Tip. Love it.");
    EXPECT_EQ(loading.screen->LoadText->text, "0%");
    world.Seconds(1.9f);
    EXPECT_TRUE(world.loads.empty());
    // Brings the total to 2.4 seconds: past the two-second wait, with some frames left for the
    // load itself.
    world.Seconds(0.5f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"2.MainScene"});
}

TEST_F(SceneLoaderTest, SecondPlayWithinTwoSecondsChangesTheTargetOfTheOneLoad) {
    loader().OnPlay("1.Lobby");
    world.Seconds(1.0f);
    // Comes halfway through the wait. The first target is replaced and no second load is queued,
    // even after four seconds in all.
    loader().OnPlay("2.MainScene");
    world.Seconds(3.0f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"2.MainScene"});
}

TEST_F(SceneLoaderTest, PlayWhileTimeStandsStillStillArrives) {
    // A scale of zero would freeze a wait counted in game time, so OnPlay has to set it back to 1
    // for the load to come.
    world.engine.time().time_scale = 0.0f;
    loader().OnPlay("1.Lobby");
    EXPECT_FLOAT_EQ(world.engine.time().time_scale, 1.0f);
    world.Frames(70);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

TEST_F(SceneLoaderTest, ProgressIsShownWhileTheLoadRuns) {
    loader().OnPlay("1.Lobby");
    world.Seconds(2.0f);
    std::vector<std::string> shown;
    // Samples the label before each frame until the scene has switched, so a value shown for a
    // single frame is still caught.
    while (world.loads.empty()) {
        shown.push_back(loading.screen->LoadText->text);
        world.Frames(1);
    }
    // The scene switches within a few frames of the start of the load.
    EXPECT_LE(shown.size(), 5u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "30%"), shown.end());
}

TEST_F(SceneLoaderTest, ReconnectRequestsCountOnce) {
    loader().OnReconnectBtn();
    EXPECT_EQ(loading.screen->MainText->text, "서버와 연결이 불안정합니다.");
    loader().OnReconnectBtn();
    // Three requests by two different routes, and five seconds later still one load of the lobby.
    loader().OnReconnect();
    world.Seconds(5.0f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

// OnReconnect alone starts the load with the usual line; the connection notice appears only by way
// of OnReconnectBtn.
TEST_F(SceneLoaderTest, ReconnectWithoutNoticeKeepsThePleaseWaitLine) {
    loader().OnReconnect();
    EXPECT_EQ(loading.screen->MainText->text, "Please wait.");
    EXPECT_TRUE(loader().loading());
    EXPECT_EQ(loader().target(), "1.Lobby");
}

TEST_F(SceneLoaderTest, LoadSceneGoesAtOnceWithoutLoadingScreen) {
    loader().OnLoadScene("1.Lobby");
    EXPECT_FALSE(loading.screen->gameObject().activeSelf());
    // The load is recorded within one frame, without the two-second wait of OnPlay.
    world.Frames(1);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

TEST_F(SceneLoaderTest, SecondLoaderLogsAndLeavesTheFirstCurrent) {
    world.Make("Other").AddComponent<SceneLoader>();
    EXPECT_TRUE(world.capture->Contains("SceneLoader NotSingle"));
    EXPECT_EQ(SceneLoader::current.get(), &loader());
}

TEST_F(SceneLoaderTest, QuitEndsTheProgram) {
    loader().Quit();
    EXPECT_TRUE(world.engine.quitRequested());
}

TEST_F(SceneLoaderTest, OptionWindowGoesToTheLobbyOrQuits) {
    auto& option = world.Make("Option").AddComponent<OptionWindow>();
    // The window is handed no loader here, so it has to find the current one by itself.
    option.OnGotoLobby();
    EXPECT_EQ(loader().target(), "1.Lobby");
    world.Seconds(3.0f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

// Uses a bare world without a loading screen, so quitting must not depend on a SceneLoader being
// present.
TEST(OptionWindow, ExitEndsTheProgram) {
    ShellWorld world;
    world.Make("Option").AddComponent<OptionWindow>().OnExitClick();
    EXPECT_TRUE(world.engine.quitRequested());
}

}  // namespace
