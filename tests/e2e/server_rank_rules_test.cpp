// The real lobby server's rules for rank points, as players and forgers meet them on the wire: a player
// reports no more results than play allows, players who never finished a match are not ranked, and a
// flood of registrations from one address is bounded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "protocol/ProtocolExtensions.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;
using protocol_ext::EndGameOutcome;

// A lobby connection past its version check.
struct Lobby {
    explicit Lobby(uint16_t port) {
        EXPECT_TRUE(client.Connect(port));
        client.Send(PROTOCOL::PROGRAM_VER_REQ, int16_t{4096});
        EXPECT_TRUE(client.Next(PROTOCOL::PROGRAM_VER_REQ));
    }
    int32_t Register() {
        client.Send(PROTOCOL::FIRST_SN_REQ);
        const auto serial = client.Next(PROTOCOL::FIRST_SN_REQ);
        return serial ? serial->Reader().pop_int32() : -1;
    }
    uint8_t Report(int32_t serial, const std::string& name, int32_t points) {
        client.Send(PROTOCOL::END_GAME_REQ, serial, name, points);
        const auto answer = client.Next(static_cast<PROTOCOL>(protocol_ext::kEndGameResult));
        if (!answer) return 255;
        auto reader = answer->Reader();
        reader.pop_int16();
        return reader.pop_byte();
    }
    // The names of the top list.
    std::vector<std::string> Top() {
        client.Send(PROTOCOL::RANK_LIST_REQ, int32_t{0}, int32_t{0});
        std::vector<std::string> names;
        const auto list = client.Next(PROTOCOL::RANK_LIST_REQ);
        if (!list) return names;
        auto reader = list->Reader();
        const int32_t count = reader.pop_int32();
        for (int32_t i = 0; i < count; ++i) {
            names.push_back(reader.pop_string());
            reader.pop_int32();
        }
        return names;
    }
    ScriptedClient client;
};

TEST(ServerRankRules, SelfReportsBeyondPlayAreRefusedAndOnlyPlayersWhoFinishedAMatchAreRanked) {
    // At pace 10 a win needs 6 s since the player's last result, a defeat 0.5 s.
    ServerProcess server({"--lobby-only", "--pace", "10"});
    ASSERT_TRUE(server.started()) << server.Log();
    Lobby lobby(server.lobby_port());
    const int32_t ari = lobby.Register();
    Lobby second(server.lobby_port());
    const int32_t idle = second.Register();
    ASSERT_GT(ari, 0);
    ASSERT_GT(idle, 0);

    // Ten wins in a row, as a forger would send them: none counts this soon after registering.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(lobby.Report(ari, "Ari", 25), static_cast<uint8_t>(EndGameOutcome::Refused)) << i;
    EXPECT_TRUE(lobby.Top().empty());
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(lobby.Report(ari, "Ari", -10), static_cast<uint8_t>(EndGameOutcome::Stored));
    EXPECT_EQ(lobby.Report(ari, "Ari", -10), static_cast<uint8_t>(EndGameOutcome::Refused));
    // Ari finished a match; the other player never did and stays off the list, though 0 > -10.
    EXPECT_EQ(lobby.Top(), std::vector<std::string>{"Ari"});
    // The server writes its log in batches: wait for the lines, then check no more came by the end.
    EXPECT_TRUE(server.WaitForLog("recorded a result", 5s, 1)) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_EQ(server.CountInLog("recorded a result"), 1) << server.Log();
}

TEST(ServerRankRules, OneAddressRegistersOnlyItsBudgetOfPlayers) {
    ServerProcess server({"--lobby-only", "--registration-budget", "3"});
    ASSERT_TRUE(server.started()) << server.Log();
    std::vector<int32_t> serials;
    for (int i = 0; i < 5; ++i) {
        Lobby lobby(server.lobby_port());
        serials.push_back(lobby.Register());
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(serials[static_cast<size_t>(i)], 0) << i;
    // Answered, with no serial: the game asks again later.
    EXPECT_EQ(serials[3], 0);
    EXPECT_EQ(serials[4], 0);
    // The server writes its log in batches: wait for the lines, then check no more came by the end.
    EXPECT_TRUE(server.WaitForLog("registered a new player", 5s, 3)) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_EQ(server.CountInLog("registered a new player"), 3) << server.Log();
}

}  // namespace
}  // namespace testing_support
