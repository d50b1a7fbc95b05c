/*
 * Runs the senders of CPacketSender inside a simulated lobby scene and compares the complete
 * frames that reach a loopback server with expected bytes. SenderTest connects the scene first; a
 * test then fills PlayDataManager, from which several senders take their fields, and hands a
 * sender to SentBy, which returns the frames sent meanwhile. Other tests build a NetScene with no
 * network manager, or with one whose connection fails, and check that nothing goes out and that
 * points waiting in the profile stay there.
 */
#include "net/CPacketSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "net/CNetworkManager.h"
#include "net/CRankTitle.h"
#include "net/NetSettings.h"
#include "net/korvid/CPacketBufferManager.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"
#include "support/NetScene.h"
#include "support/RawSocket.h"
#include "support/WireFields.h"

namespace {

using net_test::Bytes;
using net_test::NetScene;
using net_test::Payload;

using net_test::Id;
using net_test::Only;
using net_test::Wire;

// The lobby scene's connection, with its own version check cancelled so that only what a test sends
// is on the wire.
class SenderTest : public testing::Test {
  protected:
    SenderTest() {
        title = &scene.AddRankTitle(true);
        connected = scene.Connect();
        title->CancelInvoke("ConnectCheck");
    }
    std::vector<Bytes> SentBy(const std::function<void()>& sender) { return scene.SentDuring(sender); }

    NetScene scene;
    CRankTitle* title = nullptr;
    // Googletest's ASSERT macros cannot be used in a constructor, so the result is kept here and
    // each test of the fixture asserts it first.
    bool connected = false;
};

TEST_F(SenderTest, MessagesGoOutByteForByte) {
    ASSERT_TRUE(connected);
    PlayDataManager& data = scene.data();
    data.SetID("Jörg");
    data.SetRankImage(3);
    data.SetRanking(42);
    data.SetTotal(10);
    data.SetWinCount(7);
    data.SetSN(99);
    data.SetEndGamePoint(-10);
    // Clears all nine floors, since a hero left on another floor would change the roster message.
    // The three heroes are then set in the order 2, 8, 4, so the expected 2, 4, 8 shows that the
    // sender goes by floor and not by the order of the calls.
    for (int floor = 0; floor < 9; ++floor)
        data.SetEquipHeroList(HEROTYPE::NONE, floor);
    data.SetEquipHeroList(HEROTYPE::ORC_SHAMAN, 2);
    data.SetEquipHeroList(HEROTYPE::CREEP_MELEE, 8);
    data.SetEquipHeroList(HEROTYPE::HUMAN_WARRIOR, 4);

    struct Case {
        const char* name;
        std::function<void()> send;
        Bytes expected;
    };
    const std::int16_t version = Id(PROTOCOL::VERSION);
    // A frame starts with a 16-bit length that counts the id and the payload but not itself, then
    // the 16-bit id, both little-endian. The finger move shows it: 05 00 for two id bytes plus
    // three payload bytes, 02 10 for id 0x1002, then 1, 1, 4. The literal entries pin the ids as
    // numbers, where Wire takes them from the PROTOCOL enum.
    const Case cases[] = {
        {"LOBBY_PROGRAM_VER_REQ",
         CPacketSender::LOBBY_PROGRAM_VER_REQ_SEND,
         {0x04, 0x00, 0x00, 0x00, 0x00, 0x10}},
        {"PROGRAM_VER_REQ", CPacketSender::PROGRAM_VER_REQ_SEND,
         Wire(PROTOCOL::PROGRAM_VER_REQ,
              Payload(version, std::string_view("Jörg"), std::uint8_t{3}, std::int32_t{42}, std::int32_t{10},
                      std::int32_t{7}, std::int32_t{99}))},
        // The roster in floor order: kind and floor of each hero.
        {"ROOM_WAITING_REG", [] { CPacketSender::ROOM_WAITING_REG_SEND(0x01020304); },
         Wire(PROTOCOL::ROOM_WAITING_REG, {0x04, 0x03, 0x02, 0x01, 3, 6, 2, 1, 4, 17, 8})},
        {"FINGER_MOVE_REQ",
         [] { CPacketSender::FINGER_MOVE_REQ_SEND(1, 1, 4); },
         {0x05, 0x00, 0x02, 0x10, 0x01, 0x01, 0x04}},
        {"TURN_SKIP_REG", CPacketSender::TURN_SKIP_REG_SEND, {0x02, 0x00, 0x07, 0x10}},
        {"TURN_HEROLIST_REG", [] { CPacketSender::TURN_HEROLIST_REG_SEND(2, 7); },
         Wire(PROTOCOL::TURN_HEROLIST_REG, {2, 7})},
        {"BUY_ITEM_REG", [] { CPacketSender::BUY_ITEM_REG_SEND(29); }, Wire(PROTOCOL::BUY_ITEM_REG, {29})},
        {"FIREND_FIND_REG", [] { CPacketSender::FIREND_FIND_REG_SEND(-2); },
         Wire(PROTOCOL::FIREND_FIND_REG, {0xFE, 0xFF, 0xFF, 0xFF})},
        {"LOBBY_USER_CHAT", [] { CPacketSender::LOBBY_USER_CHAT_SEND("안녕 hi"); },
         Wire(PROTOCOL::LOBBY_USER_CHAT, Payload(std::string_view("안녕 hi")))},
        {"LOBBY_USER_CHAT empty", [] { CPacketSender::LOBBY_USER_CHAT_SEND(""); },
         Wire(PROTOCOL::LOBBY_USER_CHAT, {0, 0})},
        {"RANK_LIST_REQ", [] { EXPECT_TRUE(CPacketSender::RANK_LIST_REQ_SEND()); },
         Wire(PROTOCOL::RANK_LIST_REQ, Payload(std::int32_t{99}, std::int32_t{-10}))},
    };
    for (const auto& c : cases) {
        const auto sent = SentBy(c.send);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0], c.expected) << c.name;
    }
    // The fixture's markers are EMOTICON_REQ with the marker's number.
    const auto all = scene.server().Received();
    ASSERT_FALSE(all.empty());
    // The expected number is read from the received frame itself, so this pins the id and the
    // single payload byte of a marker, not how many markers went before.
    EXPECT_EQ(all.back(), Wire(PROTOCOL::EMOTICON_REQ, {all.back().back()}));
}

// The same sender produces two different messages. With serial 0 it sends id 0x100B without a
// payload; with 1234, which is 0x04D2, it sends id 0x100F followed by D2 04 00 00.
TEST_F(SenderTest, SerialDecidesBetweenFirstSerialAndOwnRank) {
    ASSERT_TRUE(connected);
    scene.data().SetSN(0);
    EXPECT_EQ(SentBy(CPacketSender::FIRST_SN_REQ_SEND), Only({0x02, 0x00, 0x0B, 0x10}));
    scene.data().SetSN(1234);
    EXPECT_EQ(SentBy(CPacketSender::FIRST_SN_REQ_SEND),
              Only({0x06, 0x00, 0x0F, 0x10, 0xD2, 0x04, 0x00, 0x00}));
}

TEST_F(SenderTest, PendingPointsGoOnceWithASerial) {
    ASSERT_TRUE(connected);
    PlayDataManager& data = scene.data();
    data.SetID("Kim");
    struct Case {
        int serial;
        int points;
        bool sent;
    };
    // A report needs both a serial and points other than 0. Negative points are a result too, so
    // -10 goes out just as 25 does.
    const Case cases[] = {{5, 0, false}, {0, 25, false}, {5, 25, true}, {7, -10, true}};
    for (const auto& c : cases) {
        data.SetSN(c.serial);
        data.SetEndGamePoint(c.points);
        const auto sent = SentBy(CPacketSender::END_GAME_REQ_SEND);
        if (!c.sent) {
            EXPECT_TRUE(sent.empty()) << c.serial << " " << c.points;
            EXPECT_EQ(data.GetEndGamePoint(), c.points) << "left as they were";
            continue;
        }
        // The result's id goes first, so that a report sent again after a lost answer counts once.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_NE(data.GetEndGameId(), 0);
        EXPECT_EQ(sent[0], Wire(static_cast<PROTOCOL>(protocol_ext::kEndGameId),
                                Payload(protocol_ext::kEndGameIdVersion, std::int32_t{data.GetEndGameId()})));
        EXPECT_EQ(sent[1],
                  Wire(PROTOCOL::END_GAME_REQ,
                       Payload(std::int32_t{c.serial}, std::string_view("Kim"), std::int32_t{c.points})));
        // Sending proves nothing: the points stay until the lobby server's answer shows it has them.
        EXPECT_EQ(data.GetEndGamePoint(), c.points) << "kept after sending";
    }
}

// Points that never reached the server stay pending for the next connection.
TEST_F(SenderTest, PendingPointsStayWhenNothingCouldBeSent) {
    ASSERT_TRUE(connected);
    PlayDataManager& data = scene.data();
    data.SetSN(5);
    data.SetEndGamePoint(25);

    // The server has closed the connection: the manager still reports it as connected.
    scene.StopSync();
    // Frames are otherwise synced with the server, so syncing is stopped before the connection
    // goes. Because is_connected() still answers true afterwards, the sender cannot tell from it
    // that the report will not arrive, and the points have to survive the attempt.
    scene.server().CloseClient();
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.Disconnections() == 1; }));
    ASSERT_TRUE(title->network_manager->is_connected());
    CPacketSender::END_GAME_REQ_SEND();
    EXPECT_EQ(data.GetEndGamePoint(), 25);
}

TEST_F(SenderTest, LeavingIsReportedOnlyDuringAnUnfinishedMatch) {
    ASSERT_TRUE(connected);
    EXPECT_TRUE(SentBy(CPacketSender::EXIT_USER_REQ_SEND).empty()) << "no battle controller";

    scene.SetOnline(true);
    MainBattleManager* battle = nullptr;
    {
        engine::Scene::BuildScope scope(scene.engine().scene());
        battle = &scene.engine().scene().CreateGameObject("Battle").AddComponent<MainBattleManager>();
    }
    scene.Frame();
    EXPECT_EQ(SentBy(CPacketSender::EXIT_USER_REQ_SEND), Only({0x02, 0x00, 0x03, 0x10}));
    // The controller still exists after this call, so the silence that follows comes from the
    // ended match and not from a missing controller.
    battle->EndGameWindow(true);
    EXPECT_TRUE(SentBy(CPacketSender::EXIT_USER_REQ_SEND).empty()) << "the match has ended";
}

TEST_F(SenderTest, AMessageTooLongForOnePacketIsNotSent) {
    ASSERT_TRUE(connected);
    const auto sent = SentBy([] { CPacketSender::LOBBY_USER_CHAT_SEND(std::string(1100, 'x')); });
    EXPECT_TRUE(sent.empty());
    // 4106 is 0x100A, the id of the chat message. The refusal is logged once, and the short
    // purchase sent next shows that nothing of the long text stays behind in the following frame.
    EXPECT_EQ(scene.log().Count("not sending protocol 4106"), 1);
    // The next message goes out whole.
    EXPECT_EQ(SentBy([] { CPacketSender::BUY_ITEM_REG_SEND(3); }), Only(Wire(PROTOCOL::BUY_ITEM_REG, {3})));
}

TEST(SenderWithoutNetwork, NothingIsSentAndNoPacketIsLost) {
    NetScene scene;
    PlayDataManager& data = scene.data();
    data.SetSN(5);
    data.SetEndGamePoint(25);
    ASSERT_FALSE(CPacketSender::isNetManager());
    // Taken before the senders run and compared at the end: a sender that takes a packet from the
    // pool and then finds no manager has to give it back, or the count would drop.
    const std::size_t pooled = Korvid::CPacketBufferManager::count();
    EXPECT_FALSE(CPacketSender::RANK_LIST_REQ_SEND());
    CPacketSender::END_GAME_REQ_SEND();
    CPacketSender::FINGER_MOVE_REQ_SEND(1, 1, 4);
    CPacketSender::DisConnect();
    EXPECT_EQ(data.GetEndGamePoint(), 25);
    EXPECT_EQ(Korvid::CPacketBufferManager::count(), pooled);
}

// A network manager whose connection never opened: the points wait for the next connection.
TEST(SenderWithoutNetwork, PendingPointsStayWhileNotConnected) {
    NetScene scene;
    // The port has to be set before the title is added, because the title starts connecting from
    // these settings. Nothing listens on an unused port, so the attempt fails and the log says so.
    scene.engine().Service<NetSettings>().lobby.port = korvid_test::UnusedPort();
    CRankTitle& title = scene.AddRankTitle(true);
    ASSERT_TRUE(CPacketSender::isNetManager());
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.log().Contains("failed"); }));
    EXPECT_FALSE(title.network_manager->is_connected());
    scene.data().SetSN(5);
    scene.data().SetEndGamePoint(25);
    CPacketSender::END_GAME_REQ_SEND();
    EXPECT_EQ(scene.data().GetEndGamePoint(), 25);
    // With a network manager the ranking request counts as made, sent or not.
    EXPECT_TRUE(CPacketSender::RANK_LIST_REQ_SEND());
    EXPECT_EQ(scene.server().ReceivedCount(), 0u);
}

TEST(SenderCheckList, EachBannedWordBecomesOneStar) {
    // Six characters become two stars: the length of the result follows the number of banned words
    // found, not the number of letters removed.
    EXPECT_EQ(CPacketSender::CheckList("p2p010"), "**");
    EXPECT_EQ(CPacketSender::CheckList("Hero"), "Hero");
}

}  // namespace
