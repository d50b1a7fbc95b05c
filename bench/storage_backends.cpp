// Both storage backends side by side at scale: fills a SQLite file and a PostgreSQL database with the
// same ranking through the storage layer, then runs one and then two lobby servers' storage work on
// each at once, every lobby server with its own connections: a writer committing results in batches of
// 32 (as the lobby's writer thread does) and a reader asking for players' own positions (position and
// the three players above) and the top list (as its reader threads do). Prints results stored per
// second and the questions' p50/p99 beside the 2 ms aim, each backend measured in the same run.
//
//   build/bench/bench_storage_backends [--players 1000000] [--seconds 4] [--postgres URL]
//
// Without --postgres it starts a throwaway PostgreSQL cluster on a Unix socket (commits synced to disk,
// as SQLite's are); a given URL must name an empty database.
#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RankFill.h"
#include "common/PostgresCluster.h"
#include "server/storage/OpenStorage.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRankAimMs = 2.0;
constexpr int kBatch = 32;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Work {
    std::vector<double> own_ms;
    std::vector<double> top_ms;
    long long results = 0;
    int failures = 0;
};

// One lobby server's storage work for `seconds`.
void RunLobby(const std::string& location, int players, double seconds, uint32_t seed, Work& work) {
    std::string error;
    auto writer = server::OpenStorage(location, error);
    auto reader = server::OpenStorage(location, error);
    if (!writer || !reader) {
        std::fprintf(stderr, "open failed: %s\n", error.c_str());
        ++work.failures;
        return;
    }
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::atomic<long long> results{0};
    std::atomic<int> write_failures{0};
    std::thread writing([&] {
        std::mt19937 random(seed);
        while (Clock::now() < deadline) {
            if (writer->Begin() != server::StorageStatus::Ok) {
                ++write_failures;
                continue;
            }
            bool ok = true;
            for (int i = 0; i < kBatch && ok; ++i) {
                const int32_t serial = std::uniform_int_distribution<int32_t>(1, players)(random);
                const bool won = random() % 2 == 0;
                ok = writer->RecordEndGame(serial, "player" + std::to_string(serial), won ? 25 : -10, won) ==
                     server::StorageStatus::Ok;
            }
            if (ok && writer->Commit() == server::StorageStatus::Ok) {
                results += kBatch;
            } else {
                writer->Rollback();
                ++write_failures;
            }
        }
    });
    std::mt19937 random(seed + 1000);
    std::vector<server::RankEntry> entries;
    while (Clock::now() < deadline) {
        const int32_t serial = std::uniform_int_distribution<int32_t>(1, players)(random);
        int64_t position = 0;
        const auto own_start = Clock::now();
        const bool own_ok = reader->PositionOf(serial, position) == server::StorageStatus::Ok &&
                            reader->EntriesAbove(serial, 3, entries) == server::StorageStatus::Ok;
        const auto top_start = Clock::now();
        const bool top_ok = reader->RankRange(0, 10, entries) == server::StorageStatus::Ok;
        const auto end = Clock::now();
        if (!own_ok || !top_ok) ++work.failures;
        work.own_ms.push_back(Ms(top_start - own_start));
        work.top_ms.push_back(Ms(end - top_start));
    }
    writing.join();
    work.results = results;
    work.failures += write_failures;
}

struct Percentiles {
    double p50 = 0, p99 = 0;
};

Percentiles Summarise(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    return {at(0.50), at(0.99)};
}

bool Measure(const char* backend, const std::string& location, int players, double seconds) {
    std::string error;
    auto storage = server::OpenStorage(location, error);
    if (!storage) {
        std::fprintf(stderr, "%s: open failed: %s\n", backend, error.c_str());
        return false;
    }
    const auto fill_start = Clock::now();
    if (!bench::FillRanking(*storage, players, error)) {
        std::fprintf(stderr, "%s: fill failed: %s\n", backend, error.c_str());
        return false;
    }
    std::printf("%-10s filled %d players in %.1f s\n", backend, players,
                Ms(Clock::now() - fill_start) / 1000);
    storage.reset();
    bool within_aim = true;
    for (int lobbies = 1; lobbies <= 2; ++lobbies) {
        std::vector<Work> work(static_cast<size_t>(lobbies));
        std::vector<std::thread> threads;
        for (int l = 0; l < lobbies; ++l)
            threads.emplace_back(RunLobby, location, players, seconds, static_cast<uint32_t>(17 + l),
                                 std::ref(work[l]));
        for (std::thread& thread : threads)
            thread.join();
        Work all;
        for (const Work& w : work) {
            all.own_ms.insert(all.own_ms.end(), w.own_ms.begin(), w.own_ms.end());
            all.top_ms.insert(all.top_ms.end(), w.top_ms.begin(), w.top_ms.end());
            all.results += w.results;
            all.failures += w.failures;
        }
        const Percentiles own = Summarise(all.own_ms);
        const Percentiles top = Summarise(all.top_ms);
        std::printf(
            "%-10s %d lobby server(s): %8.0f results/s   own position p50 %6.3f p99 %6.3f ms   top list p50 "
            "%6.3f p99 %6.3f ms   (%zu questions, %d failed)\n",
            backend, lobbies, static_cast<double>(all.results) / seconds, own.p50, own.p99, top.p50, top.p99,
            all.own_ms.size(), all.failures);
        within_aim = within_aim && own.p99 <= kRankAimMs && top.p99 <= kRankAimMs && all.failures == 0;
    }
    return within_aim;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Both storage backends: results per second and rank questions at scale"};
    int players = 1000000;
    double seconds = 4;
    std::string postgres;
    app.add_option("--players", players, "players in the ranking")->check(CLI::Range(1000, 20000000));
    app.add_option("--seconds", seconds, "seconds per measurement")->check(CLI::Range(0.5, 600.0));
    app.add_option("--postgres", postgres, "an empty PostgreSQL database (default: a throwaway cluster)");
    CLI11_PARSE(app, argc, argv);

    std::string folder = (std::filesystem::temp_directory_path() / "ninefold-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 1;
    std::printf("aim: own position and top list p99 <= %.1f ms\n", kRankAimMs);
    const bool sqlite_ok = Measure("sqlite", folder + "/server.db", players, seconds);
    std::filesystem::remove_all(folder);

    std::unique_ptr<testing_support::PostgresCluster> cluster;
    if (postgres.empty()) {
        cluster = std::make_unique<testing_support::PostgresCluster>(true);
        if (!cluster->running()) {
            std::fprintf(stderr, "postgresql: %s\n", cluster->error().c_str());
            return 1;
        }
        postgres = cluster->NewDatabase();
    }
    const bool postgres_ok = Measure("postgresql", postgres, players, seconds);
    std::printf("within the aim: sqlite %s, postgresql %s\n", sqlite_ok ? "yes" : "no",
                postgres_ok ? "yes" : "no");
    return 0;
}
