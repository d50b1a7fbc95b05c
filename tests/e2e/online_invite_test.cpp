// A friend match between two real game programs: they invite each other from the matchmaking lobby's
// user list, as two friends do, both accept the invitation that reaches the server first, and they
// play it out. A friend match moves no rank points.
//
// Each names the other: a client that expects nobody starts a random search at once, and the server
// refuses to invite a player who is searching.
#include <gtest/gtest.h>

#include <chrono>

#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr double kRate = 4.0;

TEST(OnlineInvite, AnInvitationFromTheUserListPairsTwoClientsForAFriendMatch) {
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplaySetup alice_setup = OnlineSetup(server, "Alice", 5, kRate);
    alice_setup.extra_args = {"--invite", "Bob"};
    AutoplaySetup bob_setup = OnlineSetup(server, "Bob", 6, kRate);
    bob_setup.extra_args = {"--invite", "Alice"};
    AutoplayClient alice(alice_setup);
    AutoplayClient bob(bob_setup);

    const std::optional<int> alice_exit = alice.program().Wait(150s);
    const std::optional<int> bob_exit = bob.program().Wait(150s);
    ASSERT_TRUE(alice_exit && bob_exit) << server.Log() << "\nAlice:\n"
                                        << alice.program().Err() << "\nBob:\n"
                                        << bob.program().Err();
    EXPECT_EQ(*alice_exit, 0) << alice.program().Err();
    EXPECT_EQ(*bob_exit, 0) << bob.program().Err();
    EXPECT_EQ(FaultLines(alice.program().Err()), std::vector<std::string>{});
    EXPECT_EQ(FaultLines(bob.program().Err()), std::vector<std::string>{});

    // The server took one of the two invitations (the other finds it open, or them already playing)
    // and started the friend match.
    const std::optional<MatchStartLine> start = FindMatchStart(server.Log());
    ASSERT_TRUE(start) << server.Log();
    EXPECT_TRUE(start->friendly) << server.Log();
    const int32_t alice_serial = start->SerialOf("Alice");
    const int32_t bob_serial = start->SerialOf("Bob");
    ASSERT_GT(alice_serial, 0) << server.Log();
    ASSERT_GT(bob_serial, 0) << server.Log();
    EXPECT_EQ(server.CountInLog("invited connection"), 1) << server.Log();
    EXPECT_LE(server.CountInLog("refused FIREND_FIND_REG"), 1) << server.Log();
    EXPECT_EQ(server.CountInLog("] match 2 started:"), 0) << server.Log();

    // Played to the end by both: the friend search countdown did not send either back to the lobby.
    const std::vector<MatchReport> a = MatchReports(alice.program().Out());
    const std::vector<MatchReport> b = MatchReports(bob.program().Out());
    ASSERT_EQ(a.size(), 1u) << alice.program().Out();
    ASSERT_EQ(b.size(), 1u) << bob.program().Out();
    EXPECT_NE(a[0].win, b[0].win);
    EXPECT_EQ(a[0].rounds, b[0].rounds);
    EXPECT_EQ(server.CountInLog("match 1 ended: " + std::string(a[0].win ? "Alice" : "Bob")), 1)
        << server.Log();
    EXPECT_EQ(server.CountInLog("(defeat)"), 1) << server.Log();
    ExpectMirroredLogs(alice.BattleLog(), bob.BattleLog());

    // Neither brought points back to the lobby.
    EXPECT_EQ(server.CountInLog("recorded a result"), 0) << server.Log();
    for (const int32_t serial : {alice_serial, bob_serial}) {
        const std::optional<RankRecord> record = AskRank(server.lobby_port(), serial);
        ASSERT_TRUE(record) << server.Log();
        EXPECT_EQ(record->points, 0);
        EXPECT_EQ(record->played, 0);
    }
}

}  // namespace
}  // namespace testing_support
