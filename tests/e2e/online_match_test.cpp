// Two real game programs playing online against one real ninefold-server, each through its own screens
// as a person would: paired by a random search, one whole match, the same match on both devices, and
// the rank points on the lobby server afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>

#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"
#include "support/TwoPlayerMatch.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Game seconds per wall second on both sides (server --pace, client --rate).
constexpr double kRate = 4.0;
constexpr auto kMatchLimit = 150s;

TEST(OnlineMatch, TwoClientsArePairedPlayOneMatchAgreeOnEveryStepAndTheLobbyMovesTheirPoints) {
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplayClient a(OnlineSetup(server, "Alice", 1, kRate));
    AutoplayClient b(OnlineSetup(server, "Bob", 2, kRate));
    ASSERT_TRUE(a.program().started());
    ASSERT_TRUE(b.program().started());

    const std::optional<TwoPlayerMatch> match = FinishMatch(server, a, b, kMatchLimit);
    ASSERT_TRUE(match);
    const MatchStartLine& start = match->start;
    EXPECT_FALSE(start.friendly);
    EXPECT_EQ(server.CountInLog("] match 1 started:"), 1) << server.Log();
    EXPECT_EQ(server.CountInLog("] match 2 started:"), 0) << server.Log();
    EXPECT_EQ(server.CountInLog("desync"), 0) << server.Log();
    const std::string& winner = match->winner;
    const std::string& loser = match->loser;
    EXPECT_EQ(server.CountInLog("match 1 ended: " + winner + " (" + std::to_string(start.SerialOf(winner)) +
                                ") beat " + loser),
              1)
        << server.Log();

    // The two battle logs describe the same match, each from its own side.
    const std::vector<nlohmann::json> a_log = a.BattleLog();
    const std::vector<nlohmann::json> b_log = b.BattleLog();
    ASSERT_GE(a_log.size(), 3u);
    EXPECT_EQ(a_log.front().value("ev", ""), "start");
    EXPECT_EQ(a_log.front().value("mode", ""), "online");
    EXPECT_EQ(a_log.front().value("seed", 0), 1);
    EXPECT_EQ(b_log.front().value("seed", 0), 2);
    EXPECT_EQ(a_log.back().value("ev", ""), "end");
    EXPECT_EQ(a_log.back().value("win", false), match->reports[0].win);
    EXPECT_EQ(a_log.back().value("round", 0), match->reports[0].rounds);
    ExpectMirroredLogs(a_log, b_log);
    // Each autoplayed side shops for its own heroes through the server, as a player does.
    for (const auto* log : {&a_log, &b_log}) {
        const auto own_buys = std::count_if(log->begin(), log->end(), [](const nlohmann::json& line) {
            return line.value("ev", "") == "buy" && line.value("team", -1) == 0 && line.value("ok", false);
        });
        EXPECT_GT(own_buys, 0) << (log == &a_log ? "Alice" : "Bob") << " never bought an item";
    }

    // The referee moved both players' points when the match ended; each game still reported its points
    // on the way back to the lobby, and each report was absorbed instead of counted again.
    EXPECT_EQ(server.CountInLog("the result of 25 points for player " +
                                std::to_string(start.SerialOf(winner)) + " was counted already"),
              1)
        << server.Log();
    EXPECT_EQ(server.CountInLog("the result of -10 points for player " +
                                std::to_string(start.SerialOf(loser)) + " was counted already"),
              1)
        << server.Log();
    EXPECT_EQ(server.CountInLog("recorded a result of"), 0) << server.Log();
    const std::optional<RankRecord> won = AskRank(server.lobby_port(), start.SerialOf(winner));
    const std::optional<RankRecord> lost = AskRank(server.lobby_port(), start.SerialOf(loser));
    ASSERT_TRUE(won && lost) << server.Log();
    EXPECT_EQ(won->points, 25);
    EXPECT_EQ(won->played, 1);
    EXPECT_EQ(won->won, 1);
    EXPECT_EQ(won->ranking, 1);
    EXPECT_EQ(lost->points, -10);
    EXPECT_EQ(lost->played, 1);
    EXPECT_EQ(lost->won, 0);
    EXPECT_EQ(lost->ranking, 2);

    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_NE(server.Log().find("match records stored: 1, lost: 0"), std::string::npos) << server.Log();
}

}  // namespace
}  // namespace testing_support
