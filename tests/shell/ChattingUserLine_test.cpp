/*
 * Checks the list of users in the matchmaking lobby. The lobby's AddUser creates the entries, the
 * tests read them back through the child order under ChatParTrans, and a tap on another player's
 * entry sends an invitation that a test server receives. The fixture first makes the game an
 * online one and reports a connected server, so that the lobby is showing before users are added.
 */
#include "shell/ChattingUserLine.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "scenes/battle/ConnectingScreenRecipe.h"
#include "shell/BattleFindLobby.h"
#include "shell/InGameLoadingImage.h"
#include "shell/MultiLobbyUserUI.h"
#include "support/FrameServer.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::FrameServer;
using shell_test::ShellWorld;

struct UserListTest : ::testing::Test {
    UserListTest() {
        world.data().SetIsSoloGame(false);
        // Makes 77 the player's own serial: an entry added with 77 is the player's own line, any
        // other serial is someone else.
        world.data().SetSN(77);
        screen = BuildConnectingScreen(world.scene());
        world.Frames(1);
        screen.loading->ConnectedServer();
    }
    // Indices follow the order of the AddUser calls; the entry must exist, since the child is
    // dereferenced unchecked.
    ChattingUserLine& Entry(int index) {
        return *screen.users->ChatParTrans->GetChild(index)->GetComponent<ChattingUserLine>();
    }
    ShellWorld world;
    ConnectingScreen screen;
};

TEST_F(UserListTest, EntriesShowNameAndSerialInOrderAndClearAll) {
    screen.lobby->AddUser("Kim", 3, 77);
    screen.lobby->AddUser("Lee", 10, 1234);
    ASSERT_EQ(screen.users->EntryCount(), 2);
    EXPECT_EQ(Entry(0).userId->text, "Kim");
    EXPECT_EQ(Entry(1).userId->text, "Lee");
    EXPECT_EQ(Entry(1).m_userSN, 1234);
    screen.lobby->UserListAllClear();
    EXPECT_EQ(screen.users->EntryCount(), 0);
    screen.lobby->AddUser("Park", 0, 5);
    EXPECT_EQ(screen.users->EntryCount(), 1);
}

TEST_F(UserListTest, OwnEntrySendsNothingAnotherInvitesOnce) {
    FrameServer server;
    ASSERT_NE(world.Connect(server), nullptr);
    screen.lobby->AddUser("Me", 3, 77);
    screen.lobby->AddUser("Friend", 3, 1234);
    world.Frames(1);

    world.Click(Entry(0).gameObject());
    EXPECT_FALSE(Entry(0).SendCheck);
    world.Click(Entry(1).gameObject());
    // The first tap set SendCheck, so this one must not send a second frame.
    world.Click(Entry(1).gameObject());
    EXPECT_TRUE(Entry(1).SendCheck);

    const auto frames = server.Drain();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].protocol, ToProtocolId(PROTOCOL::FIREND_FIND_REG));
    // The payload is the invited serial as a little-endian 32-bit number: 1234 is 0x04D2, hence
    // D2, 04, 00, 00.
    EXPECT_EQ(frames[0].payload, (shell_test::Bytes{0xD2, 0x04, 0, 0}));
}

TEST_F(UserListTest, WithoutNetworkTheTapStillCountsAndNothingBreaks) {
    screen.lobby->AddUser("Friend", 3, 1234);
    // Nothing was connected in this test, yet the tap must still set SendCheck.
    Entry(0).OnClickFriend();
    EXPECT_TRUE(Entry(0).SendCheck);
}

}  // namespace
