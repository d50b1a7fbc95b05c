#include "server/storage/Schema.h"

#include <array>
#include <string_view>

#include "server/storage/SqliteStatement.h"

namespace server {
namespace {

// Step n brings version n - 1 to version n. Only append: a released step never changes.
constexpr std::array<const char*, 5> kMigrations = {
    // 1: players with their rank record, and finished matches.
    R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    serial INTEGER NOT NULL UNIQUE CHECK (serial > 0),
    name TEXT NOT NULL DEFAULT '??',
    points INTEGER NOT NULL DEFAULT 0,
    played INTEGER NOT NULL DEFAULT 0,
    won INTEGER NOT NULL DEFAULT 0,
    registered_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', 'now') AS INTEGER))
);
CREATE INDEX players_by_rank ON players (points DESC, id ASC);
CREATE TABLE matches (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    started_at_ms INTEGER NOT NULL,
    duration_ms INTEGER NOT NULL,
    player1_serial INTEGER NOT NULL,
    player1_name TEXT NOT NULL,
    player2_serial INTEGER NOT NULL,
    player2_name TEXT NOT NULL,
    friendly INTEGER NOT NULL,
    winner INTEGER NOT NULL CHECK (winner IN (0, 1, 2)),
    ending TEXT NOT NULL,
    rounds INTEGER NOT NULL
);
CREATE INDEX matches_by_start ON matches (started_at_ms);
)sql",
    // 2: the rank index. Counts of listed players per points value, per band of 256 values and per
    // block of 1024 ids within a points value, kept by triggers in the transaction of every change, so
    // a position is a sum over a few hundred rows plus at most 1024 index entries, whatever the size.
    R"sql(
ALTER TABLE players ADD COLUMN listed INTEGER NOT NULL DEFAULT 1 CHECK (listed IN (0, 1));
DROP INDEX players_by_rank;
CREATE INDEX players_ranked ON players (points DESC, id ASC) WHERE listed = 1;
CREATE TABLE rank_points (points INTEGER PRIMARY KEY, players INTEGER NOT NULL);
CREATE TABLE rank_bands (band INTEGER PRIMARY KEY, players INTEGER NOT NULL);
CREATE TABLE rank_ties (
    points INTEGER NOT NULL,
    block INTEGER NOT NULL,
    players INTEGER NOT NULL,
    PRIMARY KEY (points, block)
) WITHOUT ROWID;
INSERT INTO rank_points SELECT points, COUNT(*) FROM players WHERE listed = 1 GROUP BY points;
INSERT INTO rank_bands SELECT points >> 8, COUNT(*) FROM players WHERE listed = 1 GROUP BY points >> 8;
INSERT INTO rank_ties SELECT points, id >> 10, COUNT(*) FROM players WHERE listed = 1
    GROUP BY points, id >> 10;
CREATE TRIGGER rank_add AFTER INSERT ON players WHEN NEW.listed = 1 BEGIN
    INSERT INTO rank_points VALUES (NEW.points, 1)
        ON CONFLICT (points) DO UPDATE SET players = players + 1;
    INSERT INTO rank_bands VALUES (NEW.points >> 8, 1)
        ON CONFLICT (band) DO UPDATE SET players = players + 1;
    INSERT INTO rank_ties VALUES (NEW.points, NEW.id >> 10, 1)
        ON CONFLICT (points, block) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER rank_remove AFTER DELETE ON players WHEN OLD.listed = 1 BEGIN
    UPDATE rank_points SET players = players - 1 WHERE points = OLD.points;
    UPDATE rank_bands SET players = players - 1 WHERE band = OLD.points >> 8;
    UPDATE rank_ties SET players = players - 1 WHERE points = OLD.points AND block = OLD.id >> 10;
    DELETE FROM rank_points WHERE points = OLD.points AND players = 0;
    DELETE FROM rank_bands WHERE band = OLD.points >> 8 AND players = 0;
    DELETE FROM rank_ties WHERE points = OLD.points AND block = OLD.id >> 10 AND players = 0;
END;
CREATE TRIGGER rank_move AFTER UPDATE OF points, listed, id ON players
    WHEN OLD.points IS NOT NEW.points OR OLD.listed IS NOT NEW.listed OR OLD.id IS NOT NEW.id BEGIN
    UPDATE rank_points SET players = players - 1 WHERE OLD.listed = 1 AND points = OLD.points;
    UPDATE rank_bands SET players = players - 1 WHERE OLD.listed = 1 AND band = OLD.points >> 8;
    UPDATE rank_ties SET players = players - 1
        WHERE OLD.listed = 1 AND points = OLD.points AND block = OLD.id >> 10;
    DELETE FROM rank_points WHERE points = OLD.points AND players = 0;
    DELETE FROM rank_bands WHERE band = OLD.points >> 8 AND players = 0;
    DELETE FROM rank_ties WHERE points = OLD.points AND block = OLD.id >> 10 AND players = 0;
    INSERT INTO rank_points SELECT NEW.points, 1 WHERE NEW.listed = 1
        ON CONFLICT (points) DO UPDATE SET players = players + 1;
    INSERT INTO rank_bands SELECT NEW.points >> 8, 1 WHERE NEW.listed = 1
        ON CONFLICT (band) DO UPDATE SET players = players + 1;
    INSERT INTO rank_ties SELECT NEW.points, NEW.id >> 10, 1 WHERE NEW.listed = 1
        ON CONFLICT (points, block) DO UPDATE SET players = players + 1;
END;
)sql",
    // 3: what the result rules need. last_result_ms: when the player's last result was counted (0: none
    // since registering). referee_pending: the points of the last refereed match whose own report from the
    // game has not arrived yet (0: none). Matches say whether they moved rank points. Only players who
    // finished a match are listed.
    R"sql(
ALTER TABLE players ADD COLUMN last_result_ms INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN referee_pending INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN credited INTEGER NOT NULL DEFAULT 0;
UPDATE players SET listed = 0 WHERE played = 0;
)sql",
    // 4: the id of the result the player's last counted report named, so a report sent again counts once.
    R"sql(
ALTER TABLE players ADD COLUMN last_report_id INTEGER NOT NULL DEFAULT 0;
)sql",
    // 5: each match's history of steps, in its compact binary form (NULL for matches stored before).
    R"sql(
ALTER TABLE matches ADD COLUMN history BLOB;
)sql",
};

bool ReadUserVersion(sqlite3* db, int& version, std::string& error) {
    SqliteStatement statement;
    if (!statement.Prepare(db, "PRAGMA user_version") || statement.Step() != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return false;
    }
    version = static_cast<int>(statement.ColumnInt(0));
    return true;
}

}  // namespace

int LatestSchemaVersion() {
    return static_cast<int>(kMigrations.size());
}

bool RunConstantSql(sqlite3* db, const char* sql, std::string& error) {
    const char* rest = sql;
    while (rest != nullptr && *rest != '\0') {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, rest, -1, &raw, &tail) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            sqlite3_finalize(raw);
            return false;
        }
        if (raw == nullptr) break;  // only white space or comments were left
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(raw);
        sqlite3_finalize(raw);
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            return false;
        }
        rest = tail;
    }
    return true;
}

bool MigrateSchema(sqlite3* db, std::string& error) {
    int version = 0;
    if (!ReadUserVersion(db, version, error)) return false;
    if (version > LatestSchemaVersion()) {
        error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
                std::to_string(LatestSchemaVersion());
        return false;
    }
    for (int next = version + 1; next <= LatestSchemaVersion(); ++next) {
        std::string step_error;
        // The version is a constant of this program, not outside input.
        const std::string set_version = "PRAGMA user_version = " + std::to_string(next);
        const bool ok = RunConstantSql(db, "BEGIN IMMEDIATE", step_error) &&
                        RunConstantSql(db, kMigrations[static_cast<size_t>(next - 1)], step_error) &&
                        RunConstantSql(db, set_version.c_str(), step_error) &&
                        RunConstantSql(db, "COMMIT", step_error);
        if (!ok) {
            std::string ignored;
            RunConstantSql(db, "ROLLBACK", ignored);
            error = "schema step " + std::to_string(next) + " failed: " + step_error;
            return false;
        }
    }
    return true;
}

}  // namespace server
