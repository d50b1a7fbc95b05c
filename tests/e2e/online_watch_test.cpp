// Three real game programs against one real ninefold-server: two play an online match through their
// screens; a third, started once the match is under way, picks it from the matchmaking lobby's list,
// rebuilds it from the history the server sends and watches it to its end. Its battle log is the first
// player's from the first line to the last (the rebuild writes the log from the start), and watching
// moves none of its rank record. A server that stops under a watcher sends it back to the lobby.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"
#include "support/TwoPlayerMatch.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr double kRate = 4.0;
constexpr auto kMatchLimit = 150s;

size_t Turns(const std::vector<nlohmann::json>& log) {
    size_t turns = 0;
    for (const nlohmann::json& line : log)
        turns += line.value("ev", "") == "turn" ? 1 : 0;
    return turns;
}

// Alice and Bob's running match on a real server, and Cara's program to watch it.
class OnlineWatch : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.Log();
        ASSERT_TRUE(server.WaitForLog("] match 1 started:", 60s)) << server.Log();
    }
    std::unique_ptr<AutoplayClient> WatchAlice() {
        AutoplaySetup watching = OnlineSetup(server, "Cara", 3, kRate);
        watching.extra_args = {"--watch", "Alice"};
        return std::make_unique<AutoplayClient>(watching);
    }

    ServerProcess server{std::vector<std::string>{"--pace", RateArgument(kRate)}};
    AutoplayClient a{OnlineSetup(server, "Alice", 1, kRate)};
    AutoplayClient b{OnlineSetup(server, "Bob", 2, kRate)};
};

TEST_F(OnlineWatch, AWatcherWhoComesMidMatchWritesTheSameBattleLogAsThePlayers) {
    // Mid-match: a few turns have gone by on Alice's device.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (Turns(a.BattleLog()) < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_GE(Turns(a.BattleLog()), 6u) << server.Log();
    const std::unique_ptr<AutoplayClient> watcher = WatchAlice();
    AutoplayClient& c = *watcher;

    const std::optional<TwoPlayerMatch> match = FinishMatch(server, a, b, kMatchLimit);
    ASSERT_TRUE(match);
    const std::optional<int> exit = c.program().Wait(60s);
    ASSERT_TRUE(exit) << c.program().Err() << "\nserver:\n" << server.Log();
    EXPECT_EQ(*exit, 0) << c.program().Err();
    EXPECT_EQ(FaultLines(c.program().Err()), std::vector<std::string>{});
    EXPECT_EQ(server.CountInLog("watches"), 1) << server.Log();
    EXPECT_NE(
        c.program().Out().find("watched match 1: " + std::to_string(match->reports[0].rounds) + " rounds"),
        std::string::npos)
        << c.program().Out();
    EXPECT_TRUE(MatchReports(c.program().Out()).empty()) << "a watcher plays no match";

    // The watcher sees the match from the first player's side: the first player's log, line for line
    // (each device's own seed aside), and the second player's once mirrored.
    const bool alice_first = match->start.names[0] == "Alice";
    const std::vector<nlohmann::json> first = (alice_first ? a : b).BattleLog();
    const std::vector<nlohmann::json> second = (alice_first ? b : a).BattleLog();
    const std::vector<nlohmann::json> watched = c.BattleLog();
    ASSERT_GE(watched.size(), 3u);
    EXPECT_EQ(watched.front().value("ev", ""), "start");
    EXPECT_EQ(watched.back().value("ev", ""), "end");
    ASSERT_EQ(watched.size(), first.size());
    for (size_t i = 1; i < watched.size(); ++i)
        EXPECT_EQ(watched[i], first[i]) << "line " << i + 1;
    ExpectMirroredLogs(watched, second);

    // Watching recorded nothing for the watcher: no match played, no points.
    const std::optional<MatchStartLine> start = FindMatchStart(server.Log());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->SerialOf("Cara"), 0);
    EXPECT_EQ(server.CountInLog("] match 2 started:"), 0) << server.Log();
    EXPECT_EQ(server.CountInLog("recorded a result of"), 0) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

// The server stops (SIGTERM) while the match has a watcher: the watcher is told the match stopped without
// a result and goes back to the lobby, saying why, instead of trying to reconnect as a player would.
TEST_F(OnlineWatch, AWatcherWhoseServerStopsGoesBackToTheLobby) {
    const std::unique_ptr<AutoplayClient> watcher = WatchAlice();
    AutoplayClient& c = *watcher;
    ASSERT_TRUE(c.program().WaitForErr("Watching from step", 60s)) << c.program().Err() << server.Log();

    EXPECT_EQ(server.Stop(), 0) << server.Log();
    ASSERT_TRUE(c.program().WaitForErr("Stopped watching: the match server stopped the match", 10s))
        << c.program().Err();
    // Back in the lobby, where the servers are gone: the program ends once it has waited for them.
    const std::optional<int> exit = c.program().Wait(60s);
    ASSERT_TRUE(exit) << c.program().Err();
    EXPECT_EQ(*exit, 0) << c.program().Err();
    EXPECT_EQ(c.program().Err().find("take the seat back"), std::string::npos) << c.program().Err();
    EXPECT_NE(c.program().Out().find("watched match 1"), std::string::npos) << c.program().Out();
}

}  // namespace
}  // namespace testing_support
