// Game programs in the middle of an online match when the server goes away: each first tries to take
// its seat back, then shows the way back, takes it to the lobby, and carries on from there without
// crashing.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr double kRate = 4.0;
// Turns each side has seen before the server is stopped.
constexpr int kTurnsFirst = 4;

int CountIn(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// True once both battle logs show the match under way.
bool BothPlaying(const AutoplayClient& a, const AutoplayClient& b, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (CountIn(a.BattleLogText(), R"("ev":"turn")") >= kTurnsFirst &&
            CountIn(b.BattleLogText(), R"("ev":"turn")") >= kTurnsFirst)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

std::string ConnectFailed(uint16_t port) {
    return "network: connect to 127.0.0.1:" + std::to_string(port) + " failed";
}

// When the first stderr line holding `text` that came after `after` arrived.
std::optional<BackgroundProgram::Clock::time_point> WaitForLineAfter(
    const BackgroundProgram& program, const std::string& text, BackgroundProgram::Clock::time_point after,
    std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const BackgroundProgram::Line& line : program.ErrLines())
            if (line.at > after && line.text.find(text) != std::string::npos) return line.at;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

// After the loss: still running on its own, no crash, no report, no end of the match in its log.
void ExpectStillPlayingAndClean(AutoplayClient& client) {
    EXPECT_TRUE(client.program().running()) << client.program().Err();
    client.program().Kill();
    EXPECT_FALSE(client.program().died_of_signal()) << client.program().Err();
    EXPECT_EQ(FaultLines(client.program().Err()), std::vector<std::string>{});
    EXPECT_EQ(MatchReports(client.program().Out()).size(), 0u) << client.program().Out();
    EXPECT_EQ(CountIn(client.BattleLogText(), R"("ev":"end")"), 0);
    EXPECT_EQ(CountIn(client.BattleLogText(), R"("ev":"start")"), 1);
}

TEST(ServerLost, TheMatchServerStopsMidMatchAndTheLobbyCountsTheMatchAsLostForBoth) {
    // Lobby and match server apart, so the lobby stays while the match server goes. Both
    // keep the games' pace: the lobby's spacing of a player's results is shortened with it.
    ServerProcess lobby({"--lobby-only", "--pace", RateArgument(kRate)});
    ServerProcess match({"--match-only", "--pace", RateArgument(kRate)});
    ASSERT_TRUE(lobby.started()) << lobby.Log();
    ASSERT_TRUE(match.started()) << match.Log();
    AutoplaySetup alice = OnlineSetup(lobby, "Alice", 7, kRate);
    alice.match_port = match.match_port();
    AutoplaySetup bob = alice;
    bob.name = "Bob";
    bob.seed = 8;
    AutoplayClient a(alice);
    AutoplayClient b(bob);
    ASSERT_TRUE(BothPlaying(a, b, 90s)) << match.Log() << a.program().Err() << b.program().Err();
    const std::optional<MatchStartLine> start = FindMatchStart(match.Log());
    ASSERT_TRUE(start) << match.Log();

    EXPECT_EQ(match.Stop(), 0) << match.Log();
    EXPECT_NE(match.Log().find("match 1 ended: no winner (aborted)"), std::string::npos) << match.Log();

    // Both take the way back to the lobby, where the match left unfinished counts as a defeat.
    for (const char* name : {"Alice", "Bob"}) {
        const std::string recorded =
            "recorded a result of -10 points for player " + std::to_string(start->SerialOf(name));
        EXPECT_TRUE(lobby.WaitForLog(recorded, 60s)) << name << "\n" << lobby.Log();
    }
    // And from the lobby they go to play again, which finds no match server.
    EXPECT_TRUE(a.program().WaitForErr(ConnectFailed(match.match_port()), 60s)) << a.program().Err();
    EXPECT_TRUE(b.program().WaitForErr(ConnectFailed(match.match_port()), 60s)) << b.program().Err();
    ExpectStillPlayingAndClean(a);
    ExpectStillPlayingAndClean(b);

    for (const char* name : {"Alice", "Bob"}) {
        const std::optional<RankRecord> record = AskRank(lobby.lobby_port(), start->SerialOf(name));
        ASSERT_TRUE(record) << lobby.Log();
        EXPECT_EQ(record->points, -10) << name;
        EXPECT_EQ(record->played, 1) << name;
        EXPECT_EQ(record->won, 0) << name;
    }
}

TEST(ServerLost, TheWholeServerStopsMidMatchAndTheClientGoesBackToTheLobbyAndTriesAgain) {
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplayClient a(OnlineSetup(server, "Alice", 9, kRate));
    AutoplayClient b(OnlineSetup(server, "Bob", 10, kRate));
    ASSERT_TRUE(BothPlaying(a, b, 90s)) << server.Log() << a.program().Err() << b.program().Err();
    const uint16_t lobby_port = server.lobby_port();
    const uint16_t match_port = server.match_port();
    EXPECT_EQ(server.Stop(), 0) << server.Log();

    for (AutoplayClient* client : {&a, &b}) {
        BackgroundProgram& program = client->program();
        // First the battle tries to take its seat back, again and again while the seat could wait.
        const auto rejoin_tried = program.WaitForErr(ConnectFailed(match_port), 60s, 2);
        ASSERT_TRUE(rejoin_tried) << program.Err();
        // Then back in the lobby, whose connection finds no server; after waiting for it the lobby's
        // play button still works, and the battle scene finds no match server either.
        const auto lobby_tried = program.WaitForErr(ConnectFailed(lobby_port), 60s);
        ASSERT_TRUE(lobby_tried) << program.Err();
        EXPECT_LT(*rejoin_tried, *lobby_tried);
        const auto match_tried = WaitForLineAfter(program, ConnectFailed(match_port), *lobby_tried, 60s);
        EXPECT_TRUE(match_tried) << program.Err();
        ExpectStillPlayingAndClean(*client);
    }
}

}  // namespace
}  // namespace testing_support
