/*
 * Keeps players and finished matches in one SQLite file through statements prepared once at
 * opening. Open configures the connection, migrates the schema and only then prepares the
 * statements, because they name its tables. Each operation resets its statement, binds, steps and
 * translates the SQLite code into a StorageStatus, with Fail keeping the error text for LastError.
 * The statements and that text are shared by all calls on the object, so calls must not overlap.
 */
#include "server/storage/SqliteStorage.h"

#include <algorithm>
#include <limits>

#include "server/storage/Schema.h"

namespace server {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// Counters are 64-bit in the file and 32-bit on the wire.
int32_t ToInt32(int64_t value) {
    // Clamps instead of wrapping: a stored 3000000000 comes out as 2147483647, not as a negative
    // number.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Runs a statement that returns no rows to its end.
int RunToDone(SqliteStatement& statement) {
    // A write takes effect only once it is stepped, and outside an explicit transaction it commits
    // when the step reports SQLITE_DONE. Any other final code is an error for the caller to
    // handle.
    int rc = statement.Step();
    while (rc == SQLITE_ROW)
        rc = statement.Step();
    return rc;
}

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error) {
    sqlite3* raw = nullptr;
    // SQLITE_OPEN_NOMUTEX drops the connection's own locking, which relies on one thread using the
    // object at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // checked and gets closed on every return.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    // Without extended codes a taken serial would give plain SQLITE_CONSTRAINT, and AddPlayer
    // would report Failed instead of Duplicate.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // journal_mode answers with a row (the mode now in force); an in-memory database stays "memory".
    if (!RunConstantSql(raw, "PRAGMA journal_mode = WAL", error) ||
        !RunConstantSql(raw, "PRAGMA synchronous = FULL", error) ||
        !RunConstantSql(raw, "PRAGMA foreign_keys = ON", error) || !MigrateSchema(raw, error)) {
        return nullptr;
    }
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(std::move(db)));
    if (!storage->PrepareAll(error)) return nullptr;
    return storage;
}

bool SqliteStorage::PrepareAll(std::string& error) {
    sqlite3* db = db_.get();
    // The chain stops at the first statement that does not compile, so the error read afterwards
    // belongs to that one. position_of_ counts the players ahead: with ids 1, 2, 3 holding 50, 80
    // and 50 points, the positions are 1, 0 and 2. rank_range_ must keep the same order, points
    // down and then id up, or positions and lists would disagree.
    const bool ok =
        add_player_.Prepare(db, "INSERT INTO players (serial) VALUES (?1)") &&
        find_player_.Prepare(db, "SELECT name, points, played, won FROM players WHERE serial = ?1") &&
        position_of_.Prepare(
            db,
            "SELECT (SELECT COUNT(*) FROM players AS q WHERE q.points > p.points OR "
            "(q.points = p.points AND q.id < p.id)) FROM players AS p WHERE p.serial = ?1") &&
        rank_range_.Prepare(
            db, "SELECT name, points FROM players ORDER BY points DESC, id ASC LIMIT ?2 OFFSET ?1") &&
        end_game_.Prepare(db,
                          "UPDATE players SET played = played + 1, won = won + ?3, points = points + ?2, "
                          "name = ?4 WHERE serial = ?1") &&
        insert_match_.Prepare(
            db,
            "INSERT INTO matches (started_at_ms, duration_ms, player1_serial, player1_name, "
            "player2_serial, player2_name, friendly, winner, ending, rounds) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)") &&
        begin_.Prepare(db, "BEGIN IMMEDIATE") && commit_.Prepare(db, "COMMIT") &&
        rollback_.Prepare(db, "ROLLBACK");
    if (!ok) error = sqlite3_errmsg(db);
    return ok;
}

StorageStatus SqliteStorage::Fail() {
    // Copied at once, because the next SQLite call on this connection may replace the message.
    last_error_ = sqlite3_errmsg(db_.get());
    return StorageStatus::Failed;
}

StorageStatus SqliteStorage::AddPlayer(int32_t serial) {
    add_player_.Reset();
    add_player_.Bind(1, serial);
    const int rc = RunToDone(add_player_);
    if (rc == SQLITE_DONE) return StorageStatus::Ok;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return StorageStatus::Duplicate;
    return Fail();
}

StorageStatus SqliteStorage::FindPlayer(int32_t serial, PlayerRecord& player) {
    find_player_.Reset();
    find_player_.Bind(1, serial);
    const int rc = find_player_.Step();
    // The serial is unique, so there is one row or none; none means the player is unknown.
    if (rc == SQLITE_DONE) return StorageStatus::NotFound;
    if (rc != SQLITE_ROW) return Fail();
    player.serial = serial;
    player.name = find_player_.ColumnText(0);
    player.points = ToInt32(find_player_.ColumnInt(1));
    player.played = ToInt32(find_player_.ColumnInt(2));
    player.won = ToInt32(find_player_.ColumnInt(3));
    // Stepping stopped on a row, which leaves the read open. The reset ends it, and must come
    // after the columns are read.
    find_player_.Reset();
    return StorageStatus::Ok;
}

StorageStatus SqliteStorage::PositionOf(int32_t serial, int64_t& position) {
    position_of_.Reset();
    position_of_.Bind(1, serial);
    const int rc = position_of_.Step();
    // The outer SELECT gives no row for an unknown serial, which keeps that case apart from
    // position 0.
    if (rc == SQLITE_DONE) return StorageStatus::NotFound;
    if (rc != SQLITE_ROW) return Fail();
    position = position_of_.ColumnInt(0);
    position_of_.Reset();
    return StorageStatus::Ok;
}

StorageStatus SqliteStorage::RankRange(int64_t first, int count, std::vector<RankEntry>& entries) {
    entries.clear();
    // SQLite takes a negative LIMIT as no limit, so such counts are answered here with an empty
    // list.
    if (first < 0 || count <= 0) return StorageStatus::Ok;
    rank_range_.Reset();
    rank_range_.Bind(1, first);
    rank_range_.Bind(2, count);
    int rc = rank_range_.Step();
    while (rc == SQLITE_ROW) {
        entries.push_back({rank_range_.ColumnText(0), ToInt32(rank_range_.ColumnInt(1))});
        rc = rank_range_.Step();
    }
    // An error midway drops the rows already collected, so a caller never gets a partial list with
    // Failed.
    if (rc != SQLITE_DONE) {
        entries.clear();
        return Fail();
    }
    return StorageStatus::Ok;
}

StorageStatus SqliteStorage::RecordEndGame(int32_t serial, const std::string& name, int32_t points,
                                           bool won) {
    end_game_.Reset();
    end_game_.Bind(1, serial);
    end_game_.Bind(2, points);
    end_game_.Bind(3, won ? 1 : 0);
    end_game_.Bind(4, name);
    if (RunToDone(end_game_) != SQLITE_DONE) return Fail();
    // The UPDATE succeeds even when it matches no row; only the change count reveals an unknown
    // serial.
    return sqlite3_changes(db_.get()) == 0 ? StorageStatus::NotFound : StorageStatus::Ok;
}

StorageStatus SqliteStorage::RecordMatches(const std::vector<MatchRecord>& matches) {
    if (matches.empty()) return StorageStatus::Ok;
    // BEGIN IMMEDIATE takes the write lock up front, so waiting for another writer happens here,
    // before any row is inserted. If it fails there is nothing to roll back.
    begin_.Reset();
    if (RunToDone(begin_) != SQLITE_DONE) return Fail();
    for (const MatchRecord& match : matches) {
        insert_match_.Reset();
        insert_match_.Bind(1, match.started_at_unix_ms);
        insert_match_.Bind(2, match.duration_ms);
        insert_match_.Bind(3, match.serial[0]);
        insert_match_.Bind(4, match.name[0]);
        insert_match_.Bind(5, match.serial[1]);
        insert_match_.Bind(6, match.name[1]);
        insert_match_.Bind(7, match.friendly ? 1 : 0);
        // Stored as the user number: 1 or 2, 0 for no winner.
        insert_match_.Bind(8, match.winner + 1);
        insert_match_.Bind(9, std::string_view(MatchEndName(match.end)));
        insert_match_.Bind(10, match.rounds);
        if (RunToDone(insert_match_) != SQLITE_DONE) {
            // The error is saved before the rollback, whose own run would overwrite the
            // connection's message.
            const StorageStatus failed = Fail();
            rollback_.Reset();
            RunToDone(rollback_);
            return failed;
        }
    }
    commit_.Reset();
    if (RunToDone(commit_) != SQLITE_DONE) {
        const StorageStatus failed = Fail();
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then be
        // refused.
        rollback_.Reset();
        RunToDone(rollback_);
        return failed;
    }
    return StorageStatus::Ok;
}

}  // namespace server
