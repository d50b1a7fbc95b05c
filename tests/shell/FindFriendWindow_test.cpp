/*
 * Checks the window that shows a friend's invitation to a match. ActiveWindowMsg opens it with a
 * name and a room code; accepting stores the code and starts the friend search through the loading
 * screen and lobby, while declining just closes it. FirstCheck marks an accepted invitation and
 * decides whether later ones are still shown.
 */
#include "shell/FindFriendWindow.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "scenes/battle/ConnectingScreenRecipe.h"
#include "scenes/battle/FriendInviteRecipe.h"
#include "shell/BattleFindLobby.h"
#include "shell/InGameLoadingImage.h"
#include "support/FrameServer.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::FrameServer;
using shell_test::ShellWorld;

struct FriendInviteTest : ::testing::Test {
    FriendInviteTest() {
        world.data().SetIsSoloGame(false);
        screen = BuildConnectingScreen(world.scene());
        // The invitation is built on the connecting screen's root, so the screen has to be built
        // first.
        invite = BuildFriendInvite(*screen.root);
        world.Frames(1);
        screen.loading->ConnectedServer();
    }
    FindFriendWindow& window() { return *invite.invite; }
    ShellWorld world;
    ConnectingScreen screen;
    FriendInvite invite;
};

TEST_F(FriendInviteTest, SecondInvitationBeforeAcceptingReplacesTheFirst) {
    EXPECT_FALSE(invite.window->activeSelf());
    window().ActiveWindowMsg("Kim", 11);
    EXPECT_TRUE(invite.window->activeSelf());
    // The text is the name followed directly by the English message, whose leading space separates
    // the two.
    EXPECT_EQ(window().SystemMsg->text, "Kim found, Do you want to start the Game?");
    window().ActiveWindowMsg("Lee", 22);
    EXPECT_EQ(window().SystemMsg->text, "Lee found, Do you want to start the Game?");
    // The code must follow the name: accepting now would join Lee's room 22, not Kim's 11.
    EXPECT_EQ(window().roomcode, 22);
}

TEST_F(FriendInviteTest, AcceptingStartsTheFriendSearchAndLaterInvitationsAreIgnored) {
    FrameServer server;
    ASSERT_NE(world.Connect(server), nullptr);
    window().ActiveWindowMsg("Kim", 4321);
    world.Frames(1);
    world.Click(invite.accept->gameObject());
    EXPECT_TRUE(window().FirstCheck);
    EXPECT_FALSE(invite.window->activeSelf());
    EXPECT_EQ(world.data().GetFriendCode(), 4321);
    // A room code other than 0 starts a friend search, which counts down instead of showing
    // elapsed time.
    EXPECT_EQ(screen.lobby->FindTimeText->text, "Time left:9");

    const auto frame = server.Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->protocol, ToProtocolId(PROTOCOL::ROOM_WAITING_REG));
    // The request opens with the room code as a 32-bit number, so the server can pair both
    // friends.
    EXPECT_EQ(shell_test::Int32At(frame->payload, 0), 4321);

    // FirstCheck is set by now, so neither the window, the code nor the text may change.
    window().ActiveWindowMsg("Lee", 99);
    EXPECT_FALSE(invite.window->activeSelf());
    EXPECT_EQ(window().roomcode, 4321);
    EXPECT_EQ(window().SystemMsg->text, "Kim found, Do you want to start the Game?");
}

TEST_F(FriendInviteTest, DeclineOnlyClosesTheWindow) {
    window().ActiveWindowMsg("Kim", 11);
    world.Frames(1);
    world.Click(invite.decline->gameObject());
    EXPECT_FALSE(invite.window->activeSelf());
    EXPECT_FALSE(window().FirstCheck);
    // Declining leaves FirstCheck false, which is why a new invitation can open the window again.
    window().ActiveWindowMsg("Lee", 22);
    EXPECT_TRUE(invite.window->activeSelf());
}

TEST_F(FriendInviteTest, SecondWindowLogsAnError) {
    world.Make("Other").AddComponent<FindFriendWindow>();
    EXPECT_TRUE(world.capture->Contains("Not Single FindFriendWindow"));
    // The second component only logs; current still points to the window created first.
    EXPECT_EQ(FindFriendWindow::current.get(), invite.invite);
}

}  // namespace
