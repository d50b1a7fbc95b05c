/*
 * Checks the connecting screen of a battle, from the wait for a server to the start of
 * matchmaking. In a solo game the screen stays hidden and serves only to draw an opponent's name;
 * online it shows the connecting window, then the lobby once ConnectedServer is called.
 * FindOtherPlayer sends the room code and roster and starts the search timer. If the server stays
 * silent or the connection is lost, a notice names the server and offers a retry.
 */
#include "shell/InGameLoadingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/texts/OpponentNames.h"
#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "scenes/battle/ConnectingScreenRecipe.h"
#include "shell/BattleFindLobby.h"
#include "shell/ServerWaitNotice.h"
#include "support/FrameServer.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::FrameServer;
using shell_test::ShellWorld;

struct OnlineScreen : ::testing::Test {
    // The members are initialised before this body runs, so the screen is already built when the
    // game becomes an online one. That is early enough, because no frame has run yet.
    OnlineScreen() { world.data().SetIsSoloGame(false); }
    ShellWorld world;
    ConnectingScreen screen = BuildConnectingScreen(world.scene());
    InGameLoadingImage& loading() { return *screen.loading; }
};

TEST(InGameLoadingImageSolo, NeverShowsAndStillNamesTheOpponent) {
    ShellWorld world;
    ASSERT_TRUE(world.data().GetIsSoloGame());
    ConnectingScreen screen = BuildConnectingScreen(world.scene());
    int shown_frames = 0;
    // Counts at every rendered frame, so a screen that flashes up briefly and hides again is
    // caught too, which a check after the four seconds would miss.
    world.engine.AddFrameHook(engine::FramePhase::Render, [&] {
        if (screen.root->activeInHierarchy()) ++shown_frames;
    });
    world.Seconds(4.0f);
    EXPECT_EQ(shown_frames, 0);

    const auto& list = OpponentNameList();
    std::set<std::string> drawn;
    for (int i = 0; i < 300; ++i) {
        // Names are drawn while the screen is hidden, since a solo game still needs an opponent's
        // name.
        const std::string name = screen.loading->GetRandName();
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name;
        drawn.insert(name);
    }
    // An English device draws from the Latin-script names: 300 draws of 378 show about 207.
    EXPECT_GT(drawn.size(), 180u);
}

TEST(InGameLoadingImageSolo, NamesFollowTheGameplaySeed) {
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // Both runs use the seed 77 and the same frame length, so they must draw the same five
        // names in the same order.
        ShellWorld world(1.0f / 30.0f, 77);
        ConnectingScreen screen = BuildConnectingScreen(world.scene());
        world.Frames(1);
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i)
            names.push_back(screen.loading->GetRandName());
        runs.push_back(names);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(OnlineScreen, ConnectingWindowThenReconnectControlAfterThreeSeconds) {
    world.Frames(1);
    EXPECT_TRUE(screen.root->activeInHierarchy());
    EXPECT_TRUE(screen.connecting->activeSelf());
    EXPECT_FALSE(screen.lobby->gameObject().activeSelf());
    EXPECT_EQ(loading().LoadingText->text, "Connecting to server..");
    // One frame plus 2.8 seconds is still short of the three seconds; the further 0.3 takes the
    // total past 3.1, so the control must appear in between.
    world.Seconds(2.8f);
    EXPECT_FALSE(screen.reconnect->gameObject().activeSelf());
    world.Seconds(0.3f);
    EXPECT_TRUE(screen.reconnect->gameObject().activeSelf());
}

TEST_F(OnlineScreen, ConnectedServerSwapsInTheMatchmakingWindow) {
    world.Frames(1);
    loading().ConnectedServer();
    EXPECT_EQ(loading().LoadingText->text, "Server connection success");
    EXPECT_TRUE(screen.lobby->gameObject().activeInHierarchy());
    EXPECT_FALSE(screen.connecting->activeSelf());
    EXPECT_EQ(BattleFindLobby::current.get(), screen.lobby);
}

TEST_F(OnlineScreen, FindOtherPlayerSendsTheRosterStoresTheCodeAndStartsTheSearch) {
    FrameServer server;
    ASSERT_NE(world.Connect(server), nullptr);
    world.Frames(1);
    loading().ConnectedServer();

    struct Case {
        int roomcode;
        const char* timer_prefix;  // random search: elapsed time; friend search: time left
    };
    // Room code 0 asks for a random opponent, any other code for the friend who holds it; the two
    // differ in the timer text and in the code sent.
    for (const Case& c : {Case{0, "Elapsed time:"}, Case{4321, "Time left:"}}) {
        // The search hides this button, so it is shown again for the second round; otherwise the
        // check below would pass without testing anything.
        screen.find->gameObject().SetActive(true);
        loading().FindOtherPlayer(c.roomcode);
        EXPECT_EQ(loading().LoadingText->text, "Finding others..");
        EXPECT_EQ(world.data().GetFriendCode(), c.roomcode);
        EXPECT_FALSE(screen.find->gameObject().activeSelf());
        EXPECT_TRUE(screen.searching->activeSelf());
        // rfind with position 0 matches only at the start, so this tests for a prefix and ignores
        // the seconds that follow.
        EXPECT_EQ(screen.lobby->FindTimeText->text.rfind(c.timer_prefix, 0), 0u)
            << screen.lobby->FindTimeText->text;

        world.Frames(1);
        const auto frame = server.Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->protocol, ToProtocolId(PROTOCOL::ROOM_WAITING_REG));
        // Room code, then the roster: the five default heroes on floors 0 to 4.
        const shell_test::Bytes expected_roster = {5, 11, 0, 1, 1, 14, 2, 16, 3, 8, 4};
        ASSERT_EQ(frame->payload.size(), 4 + expected_roster.size());
        EXPECT_EQ(shell_test::Int32At(frame->payload, 0), c.roomcode);
        EXPECT_EQ(shell_test::Bytes(frame->payload.begin() + 4, frame->payload.end()), expected_roster);
        // Ends this search, so the second round starts its own timer and request.
        screen.lobby->StopSearch();
    }
}

TEST_F(OnlineScreen, DisableWindowHidesTheWholeScreen) {
    world.Frames(1);
    loading().ConnectedServer();
    loading().DisableWindow("AI", 0, 0, 0, 3, "aq");
    EXPECT_FALSE(screen.root->activeInHierarchy());
    // Hiding the screen must not end the object's use: names can still be drawn from it.
    EXPECT_FALSE(loading().GetRandName().empty());
}

TEST_F(OnlineScreen, SecondScreenLogsItIsNotSingle) {
    world.Make("Other").AddComponent<InGameLoadingImage>();
    EXPECT_TRUE(world.capture->Contains("Not Single InGameLoadingImage"));
    EXPECT_EQ(InGameLoadingImage::current.get(), screen.loading);
}

// "Find a User" without a match server: the connecting window names the server it waits
// for and, once it gave up, offers a retry beside the way back; a connection lost in a
// running match offers only the way back.
TEST_F(OnlineScreen, ASilentServerIsNamedWithRetryAndBack) {
    world.Frames(1);
    // A reference to the live text component, so each later check reads the current wording.
    const engine::Text& status = *screen.notice->Status;
    EXPECT_EQ(status.text, "Connecting to the match server (localhost:34200)…");
    EXPECT_FALSE(screen.retry->gameObject().activeSelf());
    // By 5.5 seconds the attempt has been given up. The way back appeared earlier, after three
    // seconds, and now stands beside the retry.
    world.Seconds(5.5f);
    EXPECT_EQ(status.text,
              "The server (localhost:34200) does not answer. Check that it is running, then try again.");
    EXPECT_TRUE(screen.retry->gameObject().activeInHierarchy());
    EXPECT_TRUE(screen.reconnect->gameObject().activeInHierarchy());
    EXPECT_EQ(loading().LoadingText->text, "Connection failed");

    // Retry returns the notice, the button and the loading text to their state during the first
    // attempt.
    world.Click(screen.retry->gameObject());
    EXPECT_EQ(status.text, "Connecting to the match server (localhost:34200)…");
    EXPECT_FALSE(screen.retry->gameObject().activeSelf());
    EXPECT_EQ(loading().LoadingText->text, "Connecting to server..");

    // Called during the new attempt with no time passing, so the failure text cannot come from the
    // timeout.
    loading().ConnectionLost();
    EXPECT_NE(status.text.find("does not answer"), std::string::npos) << "a lost connection says so at once";
    EXPECT_TRUE(screen.retry->gameObject().activeSelf());
    EXPECT_GT(loading().LoadingText->color.g, 0.5f) << "the failure line is a light red, readable on the sky";
}

}  // namespace
