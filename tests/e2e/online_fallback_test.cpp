// A lone online player: nobody comes, so after a random 10 to 34 s of search the battle scene starts
// again as a solo match against the computer, which the game plays out and reports like any match.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kRate = 4.0;
// The search's limits in game seconds.
constexpr double kShortestSearch = 10.0;
constexpr double kLongestSearch = 34.0;
// Game seconds at least between the connection and the search: the version check waits 1.5 s.
constexpr double kBeforeSearch = 1.5;
// The headless pacing may run up to a quarter of a second ahead to catch up after a stall.
constexpr double kCatchUp = 0.25;
// Wall seconds a loaded machine may lag behind.
constexpr double kLagAllowance = 6.0;

// When a server log line matching `pattern` first appears, polling the log.
std::optional<Clock::time_point> WhenLogged(const ServerProcess& server, const std::string& pattern,
                                            std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    const std::regex line(pattern);
    while (Clock::now() < deadline) {
        if (std::regex_search(server.Log(), line)) return Clock::now();
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

TEST(OnlineFallback, ALoneClientPlaysSoloAfterItsSearchRunsOutAndReportsTheResult) {
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplayClient alone(OnlineSetup(server, "Loner", 3, kRate));
    ASSERT_TRUE(alone.program().started());

    // Its connection to the match server opens before the search; it closes when the search gives up
    // and the battle scene is loaded again as a solo match.
    const auto connected = WhenLogged(server, R"(match: connection 1 from \S+ opened)", 60s);
    ASSERT_TRUE(connected) << server.Log() << alone.program().Err();
    const auto gave_up = WhenLogged(server, R"(match: connection 1 from \S+ closed by the other side)", 60s);
    ASSERT_TRUE(gave_up) << server.Log() << alone.program().Err();
    const double waited = Seconds(*gave_up - *connected);
    EXPECT_GE(waited, (kBeforeSearch + kShortestSearch) / kRate - kCatchUp) << server.Log();
    EXPECT_LE(waited, (kBeforeSearch + kLongestSearch) / kRate + kLagAllowance) << server.Log();

    const std::optional<int> exit = alone.program().Wait(150s);
    ASSERT_TRUE(exit) << alone.program().Err();
    EXPECT_EQ(*exit, 0) << alone.program().Err();
    EXPECT_EQ(FaultLines(alone.program().Err()), std::vector<std::string>{});

    // The server never paired it; the game played a solo match instead.
    EXPECT_EQ(server.CountInLog("] match 1 started:"), 0) << server.Log();
    const std::vector<MatchReport> reports = MatchReports(alone.program().Out());
    ASSERT_EQ(reports.size(), 1u) << alone.program().Out();
    const std::vector<nlohmann::json> log = alone.BattleLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front().value("ev", ""), "start");
    EXPECT_EQ(log.front().value("mode", ""), "solo");
    EXPECT_EQ(log.back().value("ev", ""), "end");
    EXPECT_EQ(log.back().value("win", !reports[0].win), reports[0].win);
    EXPECT_EQ(log.back().value("round", 0), reports[0].rounds);
    int starts = 0;
    for (const auto& event : log)
        starts += event.value("ev", "") == "start" ? 1 : 0;
    EXPECT_EQ(starts, 1);

    // Nothing told the player it was not an online opponent: the result counts on the lobby server.
    const std::string points = reports[0].win ? "25" : "-10";
    EXPECT_EQ(server.CountInLog("recorded a result of " + points + " points for player "), 1) << server.Log();
    EXPECT_EQ(server.CountInLog("recorded a result of"), 1) << server.Log();
}

}  // namespace
}  // namespace testing_support
