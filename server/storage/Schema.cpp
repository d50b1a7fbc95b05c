#include "server/storage/Schema.h"

#include <array>
#include <string_view>

#include "server/storage/SqliteStatement.h"

namespace server {
namespace {

// Step n brings version n - 1 to version n. Only append: a released step never changes.
constexpr std::array<const char*, 1> kMigrations = {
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
