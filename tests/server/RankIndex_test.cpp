// The rank index of each storage backend against a count done by hand over every row: positions, the
// players directly above, the top of the ranking, on small tables with ties, negative points, band and
// id-block edges and unlisted players, on a database written before the index existed, and on a random
// table moved by thousands of changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "support/StorageBackends.h"

namespace server {
namespace {

struct Row {
    int32_t serial;
    int64_t id;
    int32_t points;
    bool listed;
    std::string name;
};

class RankIndexTest : public ::testing::TestWithParam<server_test::BackendKind> {
  protected:
    void SetUp() override { NewDatabase(); }

    void NewDatabase() {
        storage_.reset();
        std::string error;
        backend_ = server_test::MakeBackend(GetParam(), error);
        ASSERT_NE(backend_, nullptr) << error;
    }

    void OpenStorage() {
        std::string error;
        storage_ = backend_->Open(error);
        ASSERT_NE(storage_, nullptr) << error;
    }

    void Exec(const std::string& sql) {
        std::string error;
        ASSERT_TRUE(backend_->Exec(sql, error)) << error;
    }

    // Every player, read past the storage.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (const auto& fields : backend_->Rows("SELECT serial, id, points, listed, name FROM players"))
            rows.push_back({static_cast<int32_t>(std::stol(fields[0])), std::stoll(fields[1]),
                            static_cast<int32_t>(std::stol(fields[2])), fields[3] != "0", fields[4]});
        return rows;
    }

    // Checks the storage's answers for `serials` (every player when empty) against the rows.
    void ExpectMatchesBruteForce(std::vector<int32_t> serials = {}) {
        const std::vector<Row> rows = Rows();
        std::vector<Row> ranked;
        for (const Row& row : rows) {
            if (row.listed) ranked.push_back(row);
        }
        const auto above = [](const Row& a, const Row& b) {
            return std::tie(b.points, a.id) < std::tie(a.points, b.id);
        };
        std::sort(ranked.begin(), ranked.end(), above);
        if (serials.empty()) {
            for (const Row& row : rows)
                serials.push_back(row.serial);
        }
        for (int32_t serial : serials) {
            const Row& me =
                *std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.serial == serial; });
            const auto place = std::lower_bound(ranked.begin(), ranked.end(), me, above) - ranked.begin();
            int64_t position = -1;
            ASSERT_EQ(storage_->PositionOf(serial, position), StorageStatus::Ok);
            EXPECT_EQ(position, place) << "serial " << serial << " points " << me.points << " id " << me.id;
            std::vector<RankEntry> entries;
            ASSERT_EQ(storage_->EntriesAbove(serial, 3, entries), StorageStatus::Ok);
            ASSERT_EQ(entries.size(), static_cast<size_t>(std::min<int64_t>(place, 3))) << serial;
            for (size_t j = 0; j < entries.size(); ++j) {
                const Row& expected = ranked[static_cast<size_t>(place) - 1 - j];
                EXPECT_EQ(entries[j].name, expected.name) << serial << " neighbour " << j;
                EXPECT_EQ(entries[j].points, expected.points);
            }
        }
        std::vector<RankEntry> top;
        ASSERT_EQ(storage_->RankRange(0, 10, top), StorageStatus::Ok);
        ASSERT_EQ(top.size(), std::min<size_t>(ranked.size(), 10));
        for (size_t i = 0; i < top.size(); ++i)
            EXPECT_EQ(top[i].name, ranked[i].name) << i;
    }

    std::unique_ptr<server_test::StorageBackend> backend_;
    std::unique_ptr<Storage> storage_;
};

std::vector<ImportedPlayer> Players(const std::vector<int32_t>& points, int32_t first_serial = 1,
                                    int unlisted_every = 0) {
    std::vector<ImportedPlayer> players;
    for (size_t i = 0; i < points.size(); ++i) {
        ImportedPlayer player;
        player.record.serial = first_serial + static_cast<int32_t>(i);
        player.record.name = "p" + std::to_string(player.record.serial);
        player.record.points = points[i];
        player.listed = unlisted_every == 0 || (i + 1) % static_cast<size_t>(unlisted_every) != 0;
        players.push_back(player);
    }
    return players;
}

TEST_P(RankIndexTest, SmallTablesRankAsACountByHand) {
    struct Case {
        const char* what;
        std::vector<int32_t> points;
        int unlisted_every;
    };
    const std::vector<Case> cases = {
        {"one player", {0}, 0},
        {"all tied", {15, 15, 15, 15, 15}, 0},
        {"band edges", {255, 256, 0, -1, -256, -257, 511, 512, -512, -513, 256, 255}, 0},
        {"negative and positive ties", {-10, 25, -10, 25, -10, 0, 0}, 0},
        {"unlisted among them", {50, 50, 40, 40, 30, 30, 20, 20, 10}, 3},
        {"nobody listed", {5, 6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDatabase();
        OpenStorage();
        ASSERT_EQ(storage_->ImportPlayers(Players(c.points, 1, c.unlisted_every)), StorageStatus::Ok);
        ExpectMatchesBruteForce();
        storage_.reset();
    }
}

TEST_P(RankIndexTest, TiesAcrossManyIdBlocksRankByRegistration) {
    OpenStorage();
    // Ids from 64,500 on (serial s has id 64,499 + s): the ties cross block edges at serials 13, 1037
    // and 2061, 1037 also the edge of 65,536 ids (a wider block of some backends).
    Exec(GetParam() == server_test::BackendKind::Sqlite
             ? "INSERT INTO sqlite_sequence (name, seq) VALUES ('players', 64499)"
             : "ALTER TABLE players ALTER COLUMN id RESTART WITH 64500");
    // 2,600 players on three points values: each value's ties span several blocks of ids.
    std::vector<int32_t> points;
    for (int i = 0; i < 2600; ++i)
        points.push_back(i % 3 == 0 ? 25 : (i % 3 == 1 ? 0 : -10));
    ASSERT_EQ(storage_->ImportPlayers(Players(points, 1, 7)), StorageStatus::Ok);
    ASSERT_EQ(backend_->Query("SELECT id FROM players WHERE serial = 1037"), 65536);
    ExpectMatchesBruteForce(
        {1, 2, 3, 12, 13, 14, 1023, 1024, 1025, 1036, 1037, 1038, 2047, 2048, 2060, 2061, 2062, 2599, 2600});
}

TEST_P(RankIndexTest, AFileFromBeforeTheIndexGetsItWhenOpened) {
    // Version 1 of each backend's schema, with players but no index yet.
    const char* sqlite_version_1 = R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    serial INTEGER NOT NULL UNIQUE CHECK (serial > 0),
    name TEXT NOT NULL DEFAULT '??',
    points INTEGER NOT NULL DEFAULT 0,
    played INTEGER NOT NULL DEFAULT 0,
    won INTEGER NOT NULL DEFAULT 0,
    registered_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX players_by_rank ON players (points DESC, id ASC);
CREATE TABLE matches (id INTEGER PRIMARY KEY AUTOINCREMENT, started_at_ms INTEGER NOT NULL,
    duration_ms INTEGER NOT NULL, player1_serial INTEGER NOT NULL, player1_name TEXT NOT NULL,
    player2_serial INTEGER NOT NULL, player2_name TEXT NOT NULL, friendly INTEGER NOT NULL,
    winner INTEGER NOT NULL, ending TEXT NOT NULL, rounds INTEGER NOT NULL);
CREATE INDEX matches_by_start ON matches (started_at_ms);
PRAGMA user_version = 1;
)sql";
    const char* postgres_version_1 = R"sql(
CREATE TABLE players (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    serial INTEGER NOT NULL UNIQUE CHECK (serial > 0),
    name TEXT NOT NULL DEFAULT '??',
    points BIGINT NOT NULL DEFAULT 0,
    played BIGINT NOT NULL DEFAULT 0,
    won BIGINT NOT NULL DEFAULT 0,
    registered_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX players_by_rank ON players (points DESC, id ASC);
CREATE TABLE matches (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, started_at_ms BIGINT NOT NULL,
    duration_ms BIGINT NOT NULL, player1_serial INTEGER NOT NULL, player1_name TEXT NOT NULL,
    player2_serial INTEGER NOT NULL, player2_name TEXT NOT NULL, friendly SMALLINT NOT NULL,
    winner SMALLINT NOT NULL, ending TEXT NOT NULL, rounds INTEGER NOT NULL);
CREATE INDEX matches_by_start ON matches (started_at_ms);
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version VALUES (1);
)sql";
    Exec(GetParam() == server_test::BackendKind::Sqlite ? sqlite_version_1 : postgres_version_1);
    Exec(
        "INSERT INTO players (serial, name, points) VALUES (7, 'a', 40), (8, 'b', -10), (9, 'c', 40), (10, "
        "'d', 300)");
    OpenStorage();
    ExpectMatchesBruteForce();
    ASSERT_EQ(storage_->RecordEndGame(8, "b", 25, true), StorageStatus::Ok);
    ExpectMatchesBruteForce();
}

TEST_P(RankIndexTest, RandomChangesKeepTheIndexExact) {
    OpenStorage();
    std::mt19937 random(20270102);
    std::vector<int32_t> points;
    for (int i = 0; i < 3000; ++i)
        points.push_back(5 * std::uniform_int_distribution<int>(-120, 120)(random));
    ASSERT_EQ(storage_->ImportPlayers(Players(points, 1, 10)), StorageStatus::Ok);
    const auto any_serial = [&] { return std::uniform_int_distribution<int32_t>(1, 3000)(random); };
    for (int step = 0; step < 3000; ++step) {
        const int kind = std::uniform_int_distribution<int>(0, 19)(random);
        const int32_t serial = any_serial();
        if (kind < 16) {
            const bool won = kind % 2 == 0;
            ASSERT_EQ(storage_->RecordEndGame(serial, "p" + std::to_string(serial), won ? 25 : -10, won),
                      StorageStatus::Ok);
        } else if (kind < 19) {
            // Another writer flips the listed mark, as the rules about who is listed may.
            Exec("UPDATE players SET listed = 1 - listed WHERE serial = " + std::to_string(serial));
        } else {
            Exec("UPDATE players SET points = points + 256 WHERE serial = " + std::to_string(serial));
        }
    }
    Exec("DELETE FROM players WHERE serial % 97 = 0");
    std::vector<int32_t> sample;
    for (int i = 0; i < 400; ++i) {
        const int32_t serial = any_serial();
        if (serial % 97 != 0) sample.push_back(serial);
    }
    ExpectMatchesBruteForce(sample);
    // The counts themselves equal a count over the rows (PostgreSQL keeps counts of zero as rows).
    const std::string distinct = backend_->Distinct();
    for (const std::string& sql :
         {"SELECT COUNT(*) FROM (SELECT points, COUNT(*) AS n FROM players WHERE listed = 1 GROUP BY points) "
          "AS t FULL JOIN (SELECT * FROM rank_points WHERE players <> 0) AS r USING (points) WHERE t.n " +
              distinct + " r.players",
          "SELECT COUNT(*) FROM (SELECT points >> 8 AS band, COUNT(*) AS n FROM players WHERE listed = 1 "
          "GROUP BY band) AS t FULL JOIN (SELECT * FROM rank_bands WHERE players <> 0) AS r USING (band) "
          "WHERE t.n " +
              distinct + " r.players",
          "SELECT COUNT(*) FROM (SELECT points, id >> 10 AS block, COUNT(*) AS n FROM players WHERE listed = "
          "1 GROUP BY points, block) AS t FULL JOIN (SELECT * FROM rank_ties WHERE players <> 0) AS r "
          "USING (points, block) WHERE t.n " +
              distinct + " r.players",
          std::string("SELECT COUNT(*) FROM rank_points WHERE players < 0")}) {
        EXPECT_EQ(backend_->Query(sql), 0) << sql;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RankIndexTest,
                         ::testing::Values(server_test::BackendKind::Sqlite,
                                           server_test::BackendKind::Postgres),
                         [](const auto& info) { return std::string(server_test::BackendName(info.param)); });

}  // namespace
}  // namespace server
