// The real lobby server stopped by SIGTERM in the middle of a ranking flood and a flood of result
// reports: it exits cleanly within 2 s, and every report it took is in the database.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "server/storage/SqliteStorage.h"
#include "support/DatabaseQuery.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

constexpr int kReporters = 12;
constexpr int kAskers = 8;
// Below the server's 50 messages per second and connection.
constexpr auto kInterval = 25ms;

TEST(ServerStopUnderLoad, SigtermEndsWithinTwoSecondsAndEveryReportTakenIsStored) {
    // A ranking large enough that questions cost the server something.
    ScratchFolder data;
    const std::string path = data.path() + "/lobby.db";
    {
        std::string error;
        auto storage = server::SqliteStorage::Open(path, error);
        ASSERT_NE(storage, nullptr) << error;
        std::vector<server::ImportedPlayer> players(20000);
        for (size_t i = 0; i < players.size(); ++i) {
            players[i].record.serial = static_cast<int32_t>(1000000 + i);
            players[i].record.name = "filler";
            players[i].record.points = static_cast<int32_t>(i % 700) * 5 - 1000;
        }
        ASSERT_EQ(storage->ImportPlayers(players), server::StorageStatus::Ok);
    }
    // Twenty players from one address, and results faster than play allows (a defeat every 25 ms, which a
    // pace of 1000 permits): this is about storing every report taken, not about the rules.
    ServerProcess server(
        {"--lobby-only", "--rank-budget", "0", "--registration-budget", "100", "--pace", "1000"},
        {"NINEFOLD_DB=" + path});
    ASSERT_TRUE(server.started()) << server.Log();

    std::atomic<bool> stop_asking{false};
    std::atomic<bool> stop_reporting{false};
    std::atomic<int> ready{0};
    std::atomic<int64_t> reports_sent{0};
    std::atomic<int64_t> reports_sent_early{0};  // before the last 300 ms ahead of the signal
    std::atomic<bool> early{true};
    std::vector<std::thread> threads;
    for (int r = 0; r < kReporters; ++r) {
        threads.emplace_back([&] {
            ScriptedClient client;
            const int32_t serial = client.RegisterAtLobby(server.lobby_port());
            ready++;
            if (serial == 0) return;
            while (!stop_reporting.load()) {
                const bool counted_early = early.load();
                if (!client.Send(PROTOCOL::END_GAME_REQ, serial, std::string("Busy"), int32_t{-10})) break;
                reports_sent++;
                if (counted_early) reports_sent_early++;
                std::this_thread::sleep_for(kInterval);
            }
        });
    }
    for (int a = 0; a < kAskers; ++a) {
        threads.emplace_back([&, a] {
            ScriptedClient client;
            const int32_t serial = client.RegisterAtLobby(server.lobby_port());
            ready++;
            for (int32_t asked = 0; serial != 0 && !stop_asking.load(); ++asked) {
                if (asked % 2 == 0)
                    client.Send(PROTOCOL::MY_RANK_REQ, int32_t{1000000 + (asked * 37 + a) % 20000});
                else
                    client.Send(PROTOCOL::RANK_LIST_REQ, int32_t{1000000 + (asked * 53 + a) % 20000},
                                int32_t{0});
                client.Pump();
                client.inbox().clear();
                std::this_thread::sleep_for(kInterval);
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (ready.load() < kReporters + kAskers && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(1s);
    early = false;
    std::this_thread::sleep_for(300ms);

    const auto signalled = std::chrono::steady_clock::now();
    const int code = server.Stop(5s);
    const auto took = std::chrono::steady_clock::now() - signalled;
    stop_reporting = true;
    stop_asking = true;
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(code, 0) << server.Log();
    EXPECT_LT(took, 2s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    const int64_t stored =
        QueryDatabaseInt(path, "SELECT COALESCE(SUM(played), 0) FROM players WHERE name = 'Busy'");
    EXPECT_GE(stored, reports_sent_early.load());
    EXPECT_LE(stored, reports_sent.load());
    // Every report the lobby took (it logs each one) is in the file: nothing acknowledged was dropped.
    EXPECT_EQ(stored, server.CountInLog("lobby: recorded a result"));
    EXPECT_GT(reports_sent_early.load(), kReporters * 20);
}

}  // namespace
}  // namespace testing_support
