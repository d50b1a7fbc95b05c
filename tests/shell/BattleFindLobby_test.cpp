/*
 * Drives the matchmaking window in a simulated world whose clock moves in fixed frames, and checks
 * chat pacing, the chat's line limit, both kinds of search and the single-instance rule. The
 * fixture builds the screen and marks the server as connected; tests that send chat also attach a
 * FrameServer and read back what arrived. Searches are judged by the scene names collected in
 * world.loads. Where the exact random limit matters, a gameplay seed fixes it first.
 */
#include "shell/BattleFindLobby.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "scenes/battle/ConnectingScreenRecipe.h"
#include "shell/ChattingLine.h"
#include "shell/InGameLoadingImage.h"
#include "shell/MultiChattingUI.h"
#include "support/FrameServer.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::FrameServer;
using shell_test::ShellWorld;

// The matchmaking window shown, as after the server accepted the client.
struct Matchmaking {
    explicit Matchmaking(float step = 1.0f / 30.0f) : world(step) {
        world.data().SetIsSoloGame(false);
        screen = BuildConnectingScreen(world.scene());
        world.Frames(1);
        screen.loading->ConnectedServer();
    }
    BattleFindLobby& lobby() { return *screen.lobby; }
    std::vector<std::string> ChatTexts() const {
        std::vector<std::string> texts;
        // A removed line can stay among the children until the frame ends; skipping those marked
        // for destruction leaves the lines that count.
        for (const auto& child : screen.chat->ChatParTrans->children())
            if (!child->destroyRequested())
                texts.push_back(child->GetComponent<ChattingLine>()->msgText->text);
        return texts;
    }
    ShellWorld world;
    ConnectingScreen screen;
};

// A gameplay seed whose first draw from 10 to 34 is `limit`.
uint64_t SeedDrawing(int limit) {
    // Tries seeds from 1 upwards. The range has 25 values, so a match comes early, but `limit`
    // must lie within 10 to 34 or the loop does not end.
    for (uint64_t seed = 1;; ++seed) {
        base::RandomStream probe(seed);
        if (probe.Int(10, 34) == limit) return seed;
    }
}

TEST(BattleFindLobbyChat, PacedToOneLinePerThreeSeconds) {
    Matchmaking m;
    FrameServer server;
    ASSERT_NE(m.world.Connect(server), nullptr);
    m.screen.chat_field->SetText("hello");
    m.lobby().SendChatting("hello");
    EXPECT_EQ(m.screen.chat_field->text(), "");
    EXPECT_TRUE(m.lobby().SendingCheck);

    m.world.Seconds(2.0f);
    m.screen.chat_field->SetText("again");
    m.lobby().SendChatting("again");
    // At 2 s the pause still runs: the refusal shows as a chat line, and the typed text stays in
    // the field for another try.
    EXPECT_EQ(m.ChatTexts(), std::vector<std::string>{"SYSTEM:Please spend slowly."});
    EXPECT_EQ(m.screen.chat_field->text(), "again");

    // The refused attempt did not restart the pause: 3 s after the first send it is over.
    m.world.Seconds(1.1f);
    EXPECT_FALSE(m.lobby().SendingCheck);
    m.lobby().SendChatting("again");
    m.world.Frames(1);

    const auto frames = server.Drain();
    // Two frames for three attempts: the refused one did not reach the server.
    ASSERT_EQ(frames.size(), 2u);
    for (const auto& frame : frames)
        EXPECT_EQ(frame.protocol, ToProtocolId(PROTOCOL::LOBBY_USER_CHAT));
    const auto text_of = [](const shell_test::Frame& f) {
        // Two bytes precede the text; for an empty line the payload is just those two, both zero.
        return std::string(f.payload.begin() + 2, f.payload.end());
    };
    EXPECT_EQ(text_of(frames[0]), "hello");
    EXPECT_EQ(text_of(frames[1]), "again");
}

TEST(BattleFindLobbyChat, EmptyLineIsSentToo) {
    Matchmaking m;
    FrameServer server;
    ASSERT_NE(m.world.Connect(server), nullptr);
    m.lobby().SendChatting("");
    m.world.Frames(1);
    const auto frame = server.Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->payload, (shell_test::Bytes{0, 0}));
}

TEST(BattleFindLobbyChat, SeventhLineRemovesTheFirst) {
    Matchmaking m;
    for (int i = 1; i <= 7; ++i) {
        m.lobby().AddChatting("p" + std::to_string(i), "line", 0);
        EXPECT_LE(m.screen.chat->LineCount(), 6);
    }
    const std::vector<std::string> expected = {"p2:line", "p3:line", "p4:line",
                                               "p5:line", "p6:line", "p7:line"};
    EXPECT_EQ(m.ChatTexts(), expected);
    m.world.Frames(1);
    // ChatTexts skips lines marked for destruction, so this raw count shows that the first line's
    // object is really gone after a frame.
    EXPECT_EQ(m.screen.chat->ChatParTrans->childCount(), 6);
}

TEST(BattleFindLobbySearch, RandomSearchFallsBackOnTheFirstFrameTheLimitHasPassed) {
    // Quarter-second frames add up exactly, so 10 s is the end of the 40th frame.
    Matchmaking m(0.25f);
    // Seeded right before the click, so that the search makes the first gameplay draw and gets a
    // limit of 10 s.
    m.world.engine.random().gameplay.Seed(SeedDrawing(10));
    // Started by the find control, inside a frame, as a player starts it.
    m.world.Click(m.screen.find->gameObject());
    EXPECT_TRUE(m.screen.searching->activeSelf());
    EXPECT_EQ(m.lobby().FindTimeText->text, "Elapsed time:0:0");
    m.world.Frames(29);
    EXPECT_EQ(m.lobby().FindTimeText->text, "Elapsed time:0:7");  // 7.25 s
    m.world.Frames(10);
    // 29 + 10 = 39 frames make 9.75 s, still short of 10.
    EXPECT_TRUE(m.world.loads.empty());
    EXPECT_FALSE(m.world.data().GetIsSoloGame());
    m.world.Frames(1);
    EXPECT_EQ(m.world.loads, std::vector<std::string>{"2.MainScene"});
    EXPECT_TRUE(m.world.data().GetIsSoloGame());
}

TEST(BattleFindLobbySearch, ElapsedTimeShowsMinutesAndSeconds) {
    Matchmaking m(0.25f);
    m.world.engine.random().gameplay.Seed(SeedDrawing(34));
    m.lobby().FindStart(false);
    // 134 frames of 0.25 s; the half second is cut off in the text, not rounded up to 34.
    m.world.Seconds(33.5f);
    EXPECT_EQ(m.lobby().FindTimeText->text, "Elapsed time:0:33");
    EXPECT_TRUE(m.world.loads.empty());
    m.world.Seconds(0.5f);
    EXPECT_EQ(m.world.loads, std::vector<std::string>{"2.MainScene"});
}

TEST(BattleFindLobbySearch, FriendCountdownShowsNineOnItsFirstFrameAndEndsInTheLobby) {
    Matchmaking m;
    m.lobby().FindStart(true);
    EXPECT_EQ(m.lobby().FindTimeText->text, "Time left:9");
    // 9.9 s of the ten leave about 0.1 s, shown as 0; the 0.3 s that follow pass the end with room
    // for rounding in the 1/30 s steps.
    m.world.Seconds(9.9f);
    EXPECT_TRUE(m.world.loads.empty());
    EXPECT_EQ(m.lobby().FindTimeText->text, "Time left:0");
    m.world.Seconds(0.3f);
    EXPECT_EQ(m.world.loads, std::vector<std::string>{"1.Lobby"});
}

TEST(BattleFindLobbySearch, StopSearchEndsBothRoutines) {
    for (bool friend_search : {false, true}) {
        Matchmaking m;
        m.lobby().FindStart(friend_search);
        m.world.Seconds(1.0f);
        m.lobby().StopSearch();
        // 41 s in total outlast both the countdown and the largest random limit of 34 s, so a
        // routine still running would have loaded a scene.
        m.world.Seconds(40.0f);
        EXPECT_TRUE(m.world.loads.empty()) << friend_search;
    }
}

TEST(BattleFindLobbySearch, FriendCountdownEndsWithTheHiddenScreen) {
    Matchmaking m;
    m.lobby().FindStart(true);
    m.world.Seconds(2.0f);
    m.screen.loading->DisableWindow("AI", 0, 0, 0, 0, "aq");
    m.world.Seconds(12.0f);
    EXPECT_TRUE(m.world.loads.empty());
}

TEST(BattleFindLobby, SecondLobbyLogsAnError) {
    Matchmaking m;
    m.world.Make("Other").AddComponent<BattleFindLobby>();
    bool found = false;
    for (const auto& entry : m.world.capture->Entries())
        if (entry.message == "Not Single BattleFindLobby") found = entry.level == base::LogLevel::Error;
    EXPECT_TRUE(found);
    EXPECT_EQ(BattleFindLobby::current.get(), m.screen.lobby);
}

}  // namespace
