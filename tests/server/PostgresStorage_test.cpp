// What the PostgreSQL storage adds for several servers on one database: servers starting at once
// migrate once, counters written by many connections at once add up, a player's reports decided by
// two lobby servers at once count once, and a database restart is survived without losing an
// acknowledged write, nor stores twice a batch whose commit was cut off. Passwords of database URLs
// stay out of the log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/log.h"
#include "common/PostgresCluster.h"
#include "server/storage/MatchRecorder.h"
#include "server/storage/OpenStorage.h"
#include "server/storage/PostgresLink.h"
#include "server/storage/Schema.h"
#include "support/StorageBackends.h"
#include "support/TempDir.h"

namespace server {
namespace {

using server_test::BackendKind;

// Stands between a client and the database on a Unix socket of its own. Once armed, it forwards the
// next COMMIT to the database but closes the client's connection before the answer comes back: the
// commit happens, and the client cannot know it.
class CommitCutter {
  public:
    explicit CommitCutter(std::string database_folder) : database_folder_(std::move(database_folder)) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = dir_.File(".s.PGSQL.5432");
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        const bool ok = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                        ::listen(listener_, 8) == 0;
        EXPECT_TRUE(ok) << path;
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~CommitCutter() {
        stopping_ = true;
        acceptor_.join();
        for (std::thread& relay : relays_)
            relay.join();
        ::close(listener_);
    }

    // The URL of `url`'s database reached through the cutter.
    std::string Through(const std::string& url) const {
        const size_t host = url.find("host=") + 5;
        return url.substr(0, host) + dir_.path().string() + url.substr(url.find('&', host));
    }
    void Arm() { armed_ = true; }
    bool cut() const { return cut_; }

  private:
    void Accept() {
        while (!stopping_) {
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) relays_.emplace_back([this, client] { Relay(client); });
        }
    }

    void Relay(int client) {
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s/.s.PGSQL.5432",
                      database_folder_.c_str());
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        std::string pending;   // client bytes not yet forwarded: an incomplete message
        bool started = false;  // the startup message (without a type byte) has passed
        char buffer[65536];
        while (!stopping_) {
            pollfd ready[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(ready, 2, 20) <= 0) continue;
            if (ready[1].revents != 0) {
                const ssize_t n = ::read(server, buffer, sizeof buffer);
                if (n <= 0 || ::write(client, buffer, static_cast<size_t>(n)) != n) break;
            }
            if (ready[0].revents == 0) continue;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<size_t>(n));
            bool cut_now = false;
            for (;;) {
                const size_t header = started ? 5 : 4;
                if (pending.size() < header) break;
                uint32_t length = 0;
                std::memcpy(&length, pending.data() + header - 4, 4);
                const size_t size = ntohl(length) + header - 4;
                if (pending.size() < size) break;
                const bool commit = started && pending[0] == 'Q' && pending.compare(5, 6, "COMMIT") == 0;
                if (::write(server, pending.data(), size) != static_cast<ssize_t>(size)) break;
                pending.erase(0, size);
                started = true;
                if (commit && armed_.exchange(false)) {
                    cut_now = true;
                    break;
                }
            }
            if (cut_now) {
                // Give the database the time to commit, then leave the client without its answer.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                cut_ = true;
                break;
            }
        }
        ::close(client);
        ::close(server);
    }

    server_test::TempDir dir_;
    std::string database_folder_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> armed_{false};
    std::atomic<bool> cut_{false};
    std::thread acceptor_;
    std::vector<std::thread> relays_;
};

class PostgresStorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        backend_ = server_test::MakeBackend(BackendKind::Postgres, error);
        ASSERT_NE(backend_, nullptr) << error;
    }

    std::unique_ptr<Storage> OpenOrFail() {
        std::string error;
        auto storage = backend_->Open(error);
        EXPECT_NE(storage, nullptr) << error;
        return storage;
    }

    std::unique_ptr<server_test::StorageBackend> backend_;
};

TEST_F(PostgresStorageTest, ServersStartingAtOnceMigrateOnce) {
    constexpr int kServers = 6;
    std::vector<std::unique_ptr<Storage>> opened(kServers);
    std::vector<std::string> errors(kServers);
    std::vector<std::thread> starts;
    for (int i = 0; i < kServers; ++i)
        starts.emplace_back([&, i] { opened[i] = backend_->Open(errors[i]); });
    for (std::thread& start : starts)
        start.join();
    for (int i = 0; i < kServers; ++i)
        EXPECT_NE(opened[i], nullptr) << errors[i];
    EXPECT_EQ(backend_->SchemaVersion(), LatestSchemaVersion());
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM schema_version"), 1);
}

TEST_F(PostgresStorageTest, WritesOfManyServersAtOnceAddUpAndKeepTheIndexExact) {
    auto setup = OpenOrFail();
    ASSERT_NE(setup, nullptr);
    for (int32_t serial : {1, 2, 3})
        ASSERT_EQ(setup->AddPlayer(serial), StorageStatus::Ok);
    constexpr int kWriters = 4;
    constexpr int kRounds = 60;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            std::string error;
            auto storage = backend_->Open(error);
            if (!storage) {
                ++failures;
                return;
            }
            for (int i = 0; i < kRounds; ++i) {
                // Refereed matches between the same players in both seat orders, and plain results.
                MatchRecord match;
                match.serial[0] = (i + w) % 2 == 0 ? 1 : 2;
                match.serial[1] = (i + w) % 2 == 0 ? 2 : 1;
                match.winner = 0;
                if (storage->RecordMatches({match}) != StorageStatus::Ok) ++failures;
                if (storage->RecordEndGame(3, "c", 25, true) != StorageStatus::Ok) ++failures;
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    ASSERT_EQ(failures, 0);
    const int total = kWriters * kRounds;
    PlayerRecord one, two, three;
    ASSERT_EQ(setup->FindPlayer(1, one), StorageStatus::Ok);
    ASSERT_EQ(setup->FindPlayer(2, two), StorageStatus::Ok);
    ASSERT_EQ(setup->FindPlayer(3, three), StorageStatus::Ok);
    EXPECT_EQ(one.played + two.played, 2 * total);
    EXPECT_EQ(one.won + two.won, total);
    EXPECT_EQ(one.points + two.points, total * (25 - 10));
    EXPECT_EQ(three.points, 25 * total);
    EXPECT_EQ(three.played, total);
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), total);
    // The counts equal a count over the rows.
    EXPECT_EQ(
        backend_->Query("SELECT COUNT(*) FROM (SELECT points, COUNT(*) AS n FROM players WHERE listed = 1 "
                        "GROUP BY points) AS t FULL JOIN (SELECT * FROM rank_points WHERE players <> 0) "
                        "AS r USING (points) WHERE t.n IS DISTINCT FROM r.players"),
        0);
    EXPECT_EQ(
        backend_->Query("SELECT COUNT(*) FROM (SELECT points >> 8 AS band, COUNT(*) AS n FROM players "
                        "WHERE listed = 1 GROUP BY band) AS t FULL JOIN (SELECT * FROM rank_bands WHERE "
                        "players <> 0) AS r USING (band) WHERE t.n IS DISTINCT FROM r.players"),
        0);
}

TEST_F(PostgresStorageTest, AReportDecidedByTwoLobbyServersAtOnceCountsOnce) {
    auto setup = OpenOrFail();
    ASSERT_NE(setup, nullptr);
    ImportedPlayer player;
    player.record.serial = 42;
    player.record.name = "Ari";
    ASSERT_EQ(setup->ImportPlayers({player}), StorageStatus::Ok);
    const ResultPacing pacing{60000, 5000};
    for (int round = 0; round < 10; ++round) {
        // The same win sent to two lobby servers, each deciding inside its own transaction.
        const int64_t now = 1'000'000'000 + round * 100'000;
        std::atomic<int> recorded{0};
        std::atomic<int> failures{0};
        std::vector<std::thread> lobbies;
        for (int lobby = 0; lobby < 2; ++lobby) {
            lobbies.emplace_back([&, round] {
                std::string error;
                auto storage = backend_->Open(error);
                ReportOutcome outcome{};
                if (!storage || storage->Begin() != StorageStatus::Ok ||
                    storage->ReportEndGame(42, "Ari", 25, 0, now, pacing, outcome) != StorageStatus::Ok ||
                    storage->Commit() != StorageStatus::Ok) {
                    ++failures;
                    return;
                }
                if (outcome == ReportOutcome::Recorded) ++recorded;
                (void)round;
            });
        }
        for (std::thread& lobby : lobbies)
            lobby.join();
        ASSERT_EQ(failures, 0);
        EXPECT_EQ(recorded, 1) << "round " << round;
    }
    PlayerRecord after;
    ASSERT_EQ(setup->FindPlayer(42, after), StorageStatus::Ok);
    EXPECT_EQ(after.points, 250);
    EXPECT_EQ(after.played, 10);
}

TEST_F(PostgresStorageTest, ADatabaseRestartLosesNothingAcknowledged) {
    auto& cluster = testing_support::PostgresCluster::Shared();
    auto storage = OpenOrFail();
    ASSERT_NE(storage, nullptr);
    ASSERT_EQ(storage->AddPlayer(1), StorageStatus::Ok);
    ASSERT_EQ(storage->AddPlayer(2), StorageStatus::Ok);
    base::Log log;
    auto sink = std::make_shared<base::CaptureSink>();
    log.AddSink(sink);
    MatchRecorder recorder(OpenOrFail(), log, std::chrono::milliseconds(50));
    // A transaction open across the restart: its commit fails, so its write was never acknowledged.
    ASSERT_EQ(storage->Begin(), StorageStatus::Ok);
    ASSERT_EQ(storage->RecordEndGame(1, "a", 25, true), StorageStatus::Ok);

    ASSERT_TRUE(cluster.Stop()) << cluster.error();
    EXPECT_EQ(storage->Commit(), StorageStatus::Failed);
    // While the database is away every call fails at once with the reason, none blocks.
    const auto before = std::chrono::steady_clock::now();
    PlayerRecord player;
    EXPECT_EQ(storage->FindPlayer(1, player), StorageStatus::Failed);
    EXPECT_EQ(storage->RecordEndGame(1, "a", 25, true), StorageStatus::Failed);
    EXPECT_NE(storage->LastError().find("database unavailable"), std::string::npos) << storage->LastError();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    MatchRecord match;
    match.serial[0] = 1;
    match.serial[1] = 2;
    match.winner = 1;
    std::atomic<int> told{0};
    recorder.Record(match, [&](bool stored) { told = stored ? 1 : -1; });
    recorder.Flush();
    EXPECT_EQ(recorder.waiting(), 1u);
    EXPECT_EQ(told, 0);

    ASSERT_TRUE(cluster.Start()) << cluster.error();
    for (int i = 0; i < 200 && told == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(recorder.lost(), 0u);
    // The connection comes back within the longest backoff.
    StorageStatus found = StorageStatus::Failed;
    for (int i = 0; i < 100 && found != StorageStatus::Ok; ++i) {
        found = storage->FindPlayer(1, player);
        if (found != StorageStatus::Ok) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(found, StorageStatus::Ok) << storage->LastError();
    // The cut transaction left nothing; the refereed loss is there, once.
    EXPECT_EQ(player.played, 1);
    EXPECT_EQ(player.points, -10);
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), 1);
    ASSERT_EQ(storage->RecordEndGame(1, "a", 25, true), StorageStatus::Ok);
    recorder.Stop();
}

TEST_F(PostgresStorageTest, AMatchWhoseCommitWasCutOffIsStoredOnceWhenSentAgain) {
    auto direct = OpenOrFail();
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(direct->AddPlayer(1), StorageStatus::Ok);
    ASSERT_EQ(direct->AddPlayer(2), StorageStatus::Ok);
    CommitCutter cutter(testing_support::PostgresCluster::Shared().folder());
    std::string error;
    auto storage = OpenStorage(cutter.Through(backend_->Location()), error);
    ASSERT_NE(storage, nullptr) << error;
    MatchRecord match;
    match.serial[0] = 1;
    match.serial[1] = 2;
    match.winner = 0;
    match.started_at_unix_ms = 1'000'000;
    match.duration_ms = 61'000;
    match.rounds = 9;
    cutter.Arm();
    EXPECT_EQ(storage->RecordMatches({match}), StorageStatus::Failed);
    ASSERT_TRUE(cutter.cut());
    EXPECT_NE(storage->LastError().find("outcome is unknown"), std::string::npos) << storage->LastError();
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), 1);
    // The recorder sends it again, with a record queued meanwhile: each is stored and credited once.
    MatchRecord next = match;
    next.started_at_unix_ms += 120'000;
    ASSERT_EQ(storage->RecordMatches({match, next}), StorageStatus::Ok) << storage->LastError();
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), 2);
    PlayerRecord winner;
    ASSERT_EQ(direct->FindPlayer(1, winner), StorageStatus::Ok);
    EXPECT_EQ(winner.points, 50);
    EXPECT_EQ(winner.played, 2);
    // Once settled, the same match again is a new match (a replay of the record is the caller's matter).
    ASSERT_EQ(storage->RecordMatches({next}), StorageStatus::Ok);
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), 3);
}

TEST(DatabaseLocation, PasswordsNeverReachALogLine) {
    struct Case {
        std::string location;
        std::string printed;
    };
    const Case cases[] = {
        {"/srv/ninefold/server.db", "/srv/ninefold/server.db"},
        {"postgresql://ninefold@db.example/ranks", "postgresql://ninefold@db.example/ranks"},
        {"postgresql://ninefold:s3cr:et@db.example:5432/ranks",
         "postgresql://ninefold:***@db.example:5432/ranks"},
        {"postgres://u:p@h/d?sslmode=require", "postgres://u:***@h/d?sslmode=require"},
        {"postgresql:///ranks?host=/run/pg&password=hunter2&user=u",
         "postgresql:///ranks?host=/run/pg&password=***&user=u"},
        {"postgresql:///ranks?password=x", "postgresql:///ranks?password=***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintableLocation(c.location), c.printed) << c.location;
}

TEST(PostgresMessages, EveryLineOfAMessageLandsOnOneLogLine) {
    struct Case {
        const char* message;
        const char* line;
    };
    const Case cases[] = {
        {"connection refused\n", "connection refused"},
        {"ERROR:  permission denied for schema public\nLINE 1: CREATE TABLE t (v INTEGER)\n"
         "                     ^\n",
         "ERROR:  permission denied for schema public; LINE 1: CREATE TABLE t (v INTEGER)"},
        {"ERROR:  duplicate key value\r\nDETAIL:  Key (serial)=(7) already exists.\r\n",
         "ERROR:  duplicate key value; DETAIL:  Key (serial)=(7) already exists."},
        {"\n  \n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLine(c.message), c.line) << c.message;
}

// A role that may log in but has no rights on the database another role migrated: refused at the
// schema version, with the database's reason (several lines from libpq) on one log line.
TEST_F(PostgresStorageTest, ADatabaseTheRoleMayNotReadIsRefusedWithTheReasonOnOneLine) {
    ASSERT_NE(OpenOrFail(), nullptr);
    auto& cluster = testing_support::PostgresCluster::Shared();
    ASSERT_TRUE(cluster.Sql("postgres", "CREATE ROLE visitor LOGIN")) << cluster.error();
    std::string url = backend_->Location();
    const size_t user = url.find("user=postgres");
    ASSERT_NE(user, std::string::npos) << url;
    url.replace(user, 13, "user=visitor");
    std::string error;
    EXPECT_EQ(OpenStorage(url, error), nullptr);
    EXPECT_NE(error.find("cannot read the schema version"), std::string::npos) << error;
    EXPECT_NE(error.find("permission denied"), std::string::npos) << error;
    EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
}

TEST(DatabaseLocation, AnUnreachableDatabaseIsRefusedWithTheReason) {
    std::string error;
    EXPECT_EQ(OpenStorage("postgresql:///none?host=/nonexistent-socket-folder&user=postgres", error),
              nullptr);
    EXPECT_NE(error.find("nonexistent-socket-folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace server
