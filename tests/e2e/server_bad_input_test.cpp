// The real ninefold-server under bad input: every message a client must not send is refused, a
// connection that breaks the rules is closed, and everyone else goes on being served.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "server/match/MatchPackets.h"
#include "support/MatchPlayer.h"
#include "support/RawConnection.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using H = HEROTYPE;

// The long version check of the battle scene, byte by byte: version 4096, name "Raw", rank image 0,
// ranking -1, played 0, won 0, serial 0.
std::vector<uint8_t> LongVersionCheck() {
    return RawConnection::Frame(ToProtocolId(PROTOCOL::PROGRAM_VER_REQ),
                                {0x00, 0x10, 0x03, 0x00, 'R', 'a', 'w', 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                 0,    0,    0,    0,    0,   0,   0,   0,    0,    0,    0,    0});
}

// The version reply a served connection gets first: 03 00 00 00 01 (the lobby's user list follows).
bool AnsweredVersion(RawConnection& connection) {
    const std::vector<uint8_t> received = connection.Read(2s, 5);
    const std::vector<uint8_t> accepted{0x03, 0x00, 0x00, 0x00, 0x01};
    return received.size() >= accepted.size() &&
           std::equal(accepted.begin(), accepted.end(), received.begin());
}

// A client in the matchmaking lobby that the bad connections must not disturb.
struct Bystander {
    explicit Bystander(const ServerProcess& server) {
        EXPECT_TRUE(client.EnterMatchServer(server.match_port(), "Calm", 0));
    }
    // Still answered: its own chat line comes back.
    bool StillServed(const std::string& line) {
        client.Send(PROTOCOL::LOBBY_USER_CHAT, line);
        for (auto chat = client.Next(PROTOCOL::LOBBY_USER_CHAT, 3s); chat;
             chat = client.Next(PROTOCOL::LOBBY_USER_CHAT, 3s)) {
            auto reader = chat->Reader();
            reader.pop_string();
            if (reader.pop_string() == line) return true;
        }
        return false;
    }
    ScriptedClient client;
};

TEST(ServerBadInput, MalformedAndMisplacedMessagesAreRefusedWhileTheConnectionStays) {
    ServerProcess server;  // real pace: chat once per 3 s, so each bystander check uses its own line
    ASSERT_TRUE(server.started()) << server.Log();
    Bystander calm(server);

    RawConnection raw(server.match_port());
    ASSERT_TRUE(raw.connected());
    struct Case {
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    const Case cases[] = {
        {RawConnection::Frame(31000, {1, 2, 3}), "refused protocol 31000"},
        {RawConnection::Frame(ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), {0x00, 0x10}),
         "malformed: expected the version and the player's profile"},
        {RawConnection::Frame(ToProtocolId(PROTOCOL::FIRST_SN_REQ)), "the match server does not serve it"},
        // a string whose count runs past the message
        {RawConnection::Frame(ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), {0x00, 0x10, 0x40, 0x00, 'a'}),
         "malformed: expected the version"},
        // in-match and lobby messages before the version check
        {RawConnection::Frame(ToProtocolId(PROTOCOL::FINGER_MOVE_REQ), {1, 1, 4}),
         "the player is not in a match"},
        {RawConnection::Frame(ToProtocolId(PROTOCOL::LOBBY_USER_CHAT), {0, 0}),
         "the player is not in the lobby"},
        {RawConnection::Frame(ToProtocolId(PROTOCOL::FINGER_MOVE_REQ), {1, 1}), "malformed: wrong fields"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(raw.Write(c.bytes));
        EXPECT_TRUE(server.WaitForLog(c.logged, 3s)) << c.logged << "\n" << server.Log();
    }
    // Nothing was answered, and the connection is still served.
    ASSERT_TRUE(raw.Write(LongVersionCheck()));
    EXPECT_TRUE(AnsweredVersion(raw));
    ASSERT_TRUE(raw.Write(LongVersionCheck()));
    EXPECT_TRUE(server.WaitForLog("a second version check", 3s));

    // The lobby server refuses in the same way.
    RawConnection lobby(server.lobby_port());
    ASSERT_TRUE(lobby.Write(RawConnection::Frame(ToProtocolId(PROTOCOL::MY_RANK_REQ), {1, 0, 0, 0})));
    EXPECT_TRUE(server.WaitForLog("refused MY_RANK_REQ", 3s));
    ASSERT_TRUE(lobby.Write(RawConnection::Frame(ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), {0x00, 0x10})));
    EXPECT_EQ(lobby.Read(2s, 5), (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x00, 0x01}));
    ASSERT_TRUE(lobby.Write(RawConnection::Frame(ToProtocolId(PROTOCOL::END_GAME_REQ), {1, 0, 0, 0, 0})));
    EXPECT_TRUE(server.WaitForLog("malformed: expected a serial number, a name and points", 3s));

    EXPECT_TRUE(calm.StillServed("still here"));
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

TEST(ServerBadInput, RankingRequestsOverAnAddresssBudgetAreDroppedAndCountedOnce) {
    // One per second on average, two at once.
    ServerProcess server({"--lobby-only", "--rank-budget", "1"});
    ASSERT_TRUE(server.started()) << server.Log();
    ScriptedClient flooder;
    ASSERT_GT(flooder.RegisterAtLobby(server.lobby_port()), 0);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(flooder.Send(PROTOCOL::MY_RANK_REQ, int32_t{424242}));
    ASSERT_TRUE(flooder.Next(PROTOCOL::MY_RANK_REQ, 3s));
    ASSERT_TRUE(flooder.Next(PROTOCOL::MY_RANK_REQ, 3s));
    EXPECT_FALSE(flooder.Next(PROTOCOL::MY_RANK_REQ, 500ms));  // the other four were dropped
    EXPECT_EQ(server.CountInLog("exceed 1 per second"), 1);
    // The budget comes back with time: the next one is answered, and the count of the dropped ones is
    // logged once.
    std::this_thread::sleep_for(1200ms);
    ASSERT_TRUE(flooder.Send(PROTOCOL::RANK_LIST_REQ, int32_t{424242}, int32_t{0}));
    EXPECT_TRUE(flooder.Next(PROTOCOL::RANK_LIST_REQ, 3s));
    EXPECT_TRUE(server.WaitForLog("dropped 4 ranking requests from 127.0.0.1 over its budget", 3s));
    EXPECT_EQ(server.CountInLog("dropped 4 ranking requests"), 1);
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

TEST(ServerBadInput, SizeFieldsOutOfRangeAndFloodsEndTheConnection) {
    ServerProcess server;
    ASSERT_TRUE(server.started()) << server.Log();
    Bystander calm(server);
    struct Case {
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    std::vector<uint8_t> flood;
    for (int i = 0; i < 60; ++i) {
        const auto one = RawConnection::Frame(ToProtocolId(PROTOCOL::TURN_SKIP_REG));
        flood.insert(flood.end(), one.begin(), one.end());
    }
    const Case cases[] = {
        {{0x01, 0x00, 0x00}, "sent a message size of 1"},
        {{0xD0, 0x07, 0x00, 0x00}, "sent a message size of 2000"},
        {{0xFB, 0xFF}, "sent a message size of -5"},
        // Every one of them refused (no version check yet): the connection goes before the flood limit.
        {flood, "more than 20 refused messages within 10 s"},
    };
    for (const Case& c : cases) {
        RawConnection raw(server.match_port());
        ASSERT_TRUE(raw.Write(c.bytes));
        EXPECT_TRUE(raw.ClosedWithin(3s)) << c.logged;
        EXPECT_TRUE(server.WaitForLog(c.logged, 3s)) << c.logged << "\n" << server.Log();
    }
    // The same on the lobby port.
    RawConnection lobby(server.lobby_port());
    ASSERT_TRUE(lobby.Write({0x00, 0x10}));
    EXPECT_TRUE(lobby.ClosedWithin(3s));
    EXPECT_TRUE(calm.StillServed("after the floods"));
    // Each close is logged with its own reason: the server ended them, not the other side.
    EXPECT_TRUE(server.WaitForLog("closed: it sent a message size of", 3s, 4)) << server.Log();
    EXPECT_EQ(server.CountInLog("closed by the other side"), 0) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

// A name holding a newline and a terminal escape cannot forge a log line or reach the terminal: the
// server drops the controls from the name, and every line it writes starts with its UTC time.
TEST(ServerBadInput, ANameCannotForgeLogLines) {
    ServerProcess server;
    ASSERT_TRUE(server.started()) << server.Log();
    ScriptedClient evil;
    ASSERT_TRUE(evil.EnterMatchServer(server.match_port(), "evil\n[info] lobby: forged\x1b[2J", 7));
    // Refused outside a match: the refusal line names the player.
    evil.Send(PROTOCOL::FINGER_MOVE_REQ, uint8_t{1}, uint8_t{1}, uint8_t{4});
    ASSERT_TRUE(server.WaitForLog("refused FINGER_MOVE_REQ", 3s)) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    const std::string log = server.Log();
    EXPECT_NE(log.find("(evil[info] lobby: forged[2J, 7)"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    std::size_t start = 0;
    while (start < log.size()) {
        const std::size_t end = log.find('\n', start);
        const std::string line = log.substr(start, end - start);
        // "2027-01-02T02:14:28.123Z [info] ..."
        EXPECT_TRUE(line.size() > 26 && line[4] == '-' && line[10] == 'T' && line[23] == 'Z' &&
                    line[25] == '[')
            << line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

TEST(ServerBadInput, MessagesInTheWrongStateChangeNoOnesMatch) {
    ServerProcess server;
    ASSERT_TRUE(server.started()) << server.Log();
    ScriptedClient ari, bo;
    ASSERT_TRUE(ari.EnterMatchServer(server.match_port(), "Ari", 0));
    ASSERT_TRUE(bo.EnterMatchServer(server.match_port(), "Bo", 0));
    const server::Roster roster{{H::HUMAN_WARRIOR, 0}, {H::ORC_WARRIOR, 4}};
    MatchPlayer a(ari, roster, 1), b(bo, roster, 2);
    a.set_away(true);
    b.set_away(true);
    a.Search(0);
    a.Search(0);  // a second search while the first is waiting
    EXPECT_TRUE(server.WaitForLog("refused ROOM_WAITING_REG from connection", 3s)) << server.Log();
    EXPECT_TRUE(server.WaitForLog("the player is already searching", 3s));
    b.Search(0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!(a.started() && b.started() && !a.lists().empty() && !b.lists().empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        a.Step();
        b.Step();
    }
    ASSERT_FALSE(a.lists().empty());
    // The first hero of the opening list decides who acts; the other player tries to act anyway.
    Korvid::CPacket opening(a.lists()[0], {});
    opening.pop_protocol_id();
    const auto list = server::ReadTurnList(opening);
    ASSERT_TRUE(list);
    const uint8_t acting_user = static_cast<uint8_t>(list->entries[0].player + 1);
    ScriptedClient& idle = acting_user == a.user_number() ? bo : ari;
    idle.Send(PROTOCOL::FINGER_MOVE_REQ, uint8_t{1}, uint8_t{1}, uint8_t{0});
    idle.Send(PROTOCOL::BUY_ITEM_REG, uint8_t{0});
    idle.Send(PROTOCOL::TURN_SKIP_REG);
    idle.Send(PROTOCOL::ROOM_WAITING_REG, int32_t{0}, uint8_t{1}, uint8_t{1}, uint8_t{0});
    EXPECT_TRUE(server.WaitForLog("it is not this player's turn", 3s, 3)) << server.Log();
    EXPECT_TRUE(server.WaitForLog("the player is not in the lobby", 3s));
    // Nobody received an echo or a new list because of them.
    for (MatchPlayer* player : {&a, &b})
        player->Step(50ms);
    EXPECT_TRUE(a.moves().empty());
    EXPECT_TRUE(b.moves().empty());
    EXPECT_TRUE(a.purchases().empty());
    EXPECT_EQ(a.lists().size(), 1u);
    EXPECT_EQ(b.lists().size(), 1u);
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

TEST(ServerBadInput, SilentAndHalfSentConnectionsAreClosedAfterTheIdleLimit) {
    ServerProcess server({"--pace", "400"});  // ten minutes become 1.5 s
    ASSERT_TRUE(server.started()) << server.Log();
    RawConnection silent(server.match_port());
    RawConnection half(server.lobby_port());
    ASSERT_TRUE(half.Write({0x05, 0x00, 0x02}));  // 3 of a 7-byte message
    RawConnection talking(server.match_port());
    ASSERT_TRUE(talking.Write(LongVersionCheck()));
    ASSERT_TRUE(AnsweredVersion(talking));
    const auto start = std::chrono::steady_clock::now();
    // The talking one sends a message every 0.3 s and stays.
    bool silent_closed = false;
    bool half_closed = false;
    while (!(silent_closed && half_closed) && std::chrono::steady_clock::now() - start < 6s) {
        talking.Write(RawConnection::Frame(ToProtocolId(PROTOCOL::EMOTICON_REQ), {1}));
        // Each check waits 150 ms (or reads nothing for as long), so one round takes 0.3 s.
        silent_closed = silent_closed ? (talking.Read(150ms, SIZE_MAX), true) : silent.ClosedWithin(150ms);
        half_closed = half_closed ? (talking.Read(150ms, SIZE_MAX), true) : half.ClosedWithin(150ms);
    }
    EXPECT_TRUE(silent_closed);
    EXPECT_TRUE(half_closed);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1400ms);
    EXPECT_FALSE(talking.ClosedWithin(10ms));
    EXPECT_TRUE(server.WaitForLog("sent no message for 1.5", 1s)) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

TEST(ServerBadInput, AtMostSixtyFourConnectionsFromOneAddress) {
    ServerProcess server;
    ASSERT_TRUE(server.started()) << server.Log();
    std::vector<std::unique_ptr<RawConnection>> open;
    for (int i = 0; i < 64; ++i) {
        open.push_back(std::make_unique<RawConnection>(server.match_port()));
        ASSERT_TRUE(open.back()->connected());
    }
    ASSERT_TRUE(server.WaitForLog(" opened", 5s, 64));
    RawConnection extra(server.match_port());
    EXPECT_TRUE(extra.ClosedWithin(3s));
    EXPECT_TRUE(server.WaitForLog("more than 64 connections from that address", 3s)) << server.Log();
    // Those admitted are served, on the other port too (each port counts its own).
    ASSERT_TRUE(open[63]->Write(LongVersionCheck()));
    EXPECT_TRUE(AnsweredVersion(*open[63]));
    RawConnection lobby(server.lobby_port());
    ASSERT_TRUE(lobby.Write(RawConnection::Frame(ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), {0x00, 0x10})));
    EXPECT_EQ(lobby.Read(2s, 5).size(), 5u);
    // One leaves, and a newcomer gets its place.
    open.pop_back();
    ASSERT_TRUE(server.WaitForLog("closed by the other side", 3s));
    RawConnection newcomer(server.match_port());
    ASSERT_TRUE(newcomer.Write(LongVersionCheck()));
    EXPECT_TRUE(AnsweredVersion(newcomer));
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

}  // namespace
}  // namespace testing_support
