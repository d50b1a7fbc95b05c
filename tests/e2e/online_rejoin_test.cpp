// Two real game programs in an online match against one real ninefold-server, one of them losing its
// connection mid-match (cut, or the program killed and started again on its profile): it takes its seat
// back, catches the battle up on the match's history and both play the match to its end, agreeing on
// every step.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "support/AutoplayClient.h"
#include "support/CuttableLink.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"
#include "support/TwoPlayerMatch.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Game seconds per wall second on both sides: the 60 s rejoin grace lasts 10 s.
constexpr double kRate = 6.0;
constexpr auto kMatchLimit = 150s;

int Turns(const AutoplayClient& client) {
    const std::string text = client.BattleLogText();
    int count = 0;
    for (size_t at = text.find(R"("ev":"turn")"); at != std::string::npos;
         at = text.find(R"("ev":"turn")", at + 1))
        ++count;
    return count;
}

bool BothPastTurn(const AutoplayClient& a, const AutoplayClient& b, int turns, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Turns(a) >= turns && Turns(b) >= turns) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(OnlineRejoin, AConnectionCutMidMatchIsTakenBackOnItsOwnAndBothFinishTheSameMatch) {
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    // Alice reaches the match server through a link the test cuts.
    CuttableLink link(server.match_port());
    ASSERT_NE(link.port(), 0);
    AutoplaySetup alice = OnlineSetup(server, "Alice", 3, kRate);
    alice.match_port = link.port();
    AutoplayClient a(alice);
    AutoplayClient b(OnlineSetup(server, "Bob", 4, kRate));
    ASSERT_TRUE(BothPastTurn(a, b, 4, 90s)) << server.Log() << a.program().Err() << b.program().Err();

    ASSERT_EQ(link.Cut(), 1);
    const std::optional<MatchStartLine> start = FindMatchStart(server.Log());
    ASSERT_TRUE(start) << server.Log();
    const std::string alice_seat = "Alice (" + std::to_string(start->SerialOf("Alice")) + ")";
    EXPECT_TRUE(server.WaitForLog(alice_seat + " lost connection", 10s)) << server.Log();
    EXPECT_TRUE(server.WaitForLog(alice_seat + " took the seat back", 20s))
        << server.Log() << a.program().Err();
    EXPECT_TRUE(a.program().WaitForErr("Took the seat back", 10s)) << a.program().Err();

    const std::optional<TwoPlayerMatch> match = FinishMatch(server, a, b, kMatchLimit);
    ASSERT_TRUE(match) << server.Log() << a.program().Err();
    EXPECT_EQ(link.carried(), 2) << "one new connection took the seat back";
    EXPECT_EQ(server.CountInLog("] match 2 started:"), 0) << server.Log();
    EXPECT_EQ(server.CountInLog("desync"), 0) << server.Log();
    EXPECT_EQ(server.CountInLog("did not come back in time"), 0) << server.Log();
    // Alice's battle, caught up on what she missed, is the one Bob played.
    ExpectMirroredLogs(a.BattleLog(), b.BattleLog());
}

TEST(OnlineRejoin, AGameKilledMidMatchAndStartedAgainOnItsProfileRejoinsFromTheLobby) {
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplaySetup alice = OnlineSetup(server, "Alice", 5, kRate);
    auto first = std::make_unique<AutoplayClient>(alice);
    AutoplayClient b(OnlineSetup(server, "Bob", 6, kRate));
    ASSERT_TRUE(BothPastTurn(*first, b, 4, 90s)) << server.Log() << first->program().Err();

    // SIGKILL: nothing of the game runs after it; the profile is what it wrote last.
    first->program().Kill();
    alice.profile = first->folder() + "/profile";
    const std::optional<MatchStartLine> start = FindMatchStart(server.Log());
    ASSERT_TRUE(start) << server.Log();
    const std::string alice_seat = "Alice (" + std::to_string(start->SerialOf("Alice")) + ")";
    ASSERT_TRUE(server.WaitForLog(alice_seat + " lost connection", 10s)) << server.Log();

    AutoplayClient again(alice);
    EXPECT_TRUE(server.WaitForLog(alice_seat + " took the seat back", 30s))
        << server.Log() << again.program().Err();
    const std::optional<TwoPlayerMatch> match = FinishMatch(server, again, b, kMatchLimit);
    ASSERT_TRUE(match) << server.Log() << again.program().Err();
    EXPECT_EQ(server.CountInLog("] match 2 started:"), 0) << "the lobby offered the running match";
    EXPECT_EQ(server.CountInLog("desync"), 0) << server.Log();
    // The game started again rebuilt the whole battle from the history: its log is the match Bob saw.
    ExpectMirroredLogs(again.BattleLog(), b.BattleLog());
    // Its result was the referee's: the report on the way back to the lobby is absorbed, and the defeat
    // noted when the match began was not reported while the match still ran.
    const std::string loser = match->loser;
    EXPECT_EQ(server.CountInLog("recorded a result of"), 0) << server.Log();
    const std::optional<RankRecord> record = AskRank(server.lobby_port(), start->SerialOf("Alice"));
    ASSERT_TRUE(record) << server.Log();
    EXPECT_EQ(record->played, 1);
    EXPECT_EQ(record->points, loser == "Alice" ? -10 : 25);
}

TEST(OnlineRejoin, AGameThatStaysAwayPastTheGraceLosesAndTheOneWhoWaitedWins) {
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplayClient a(OnlineSetup(server, "Alice", 7, kRate));
    AutoplayClient b(OnlineSetup(server, "Bob", 8, kRate));
    ASSERT_TRUE(BothPastTurn(a, b, 4, 90s)) << server.Log() << a.program().Err();
    a.program().Kill();

    // Bob's game counts Alice's empty seat down while the server waits for her, then wins.
    const std::optional<int> exit = b.program().Wait(kMatchLimit);
    ASSERT_TRUE(exit) << server.Log() << b.program().Err() << b.BattleLogText();
    EXPECT_EQ(*exit, 0) << b.program().Err();
    EXPECT_EQ(FaultLines(b.program().Err()), std::vector<std::string>{});
    const std::vector<MatchReport> reports = MatchReports(b.program().Out());
    ASSERT_EQ(reports.size(), 1u) << b.program().Out();
    EXPECT_TRUE(reports[0].win);
    EXPECT_EQ(server.CountInLog("did not come back in time"), 1) << server.Log();
    const std::vector<nlohmann::json> log = b.BattleLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().value("ev", ""), "end") << b.BattleLogText();
    EXPECT_TRUE(log.back().value("win", false));
}

}  // namespace
}  // namespace testing_support
