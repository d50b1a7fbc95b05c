/*
 * Stores players, the ranking and finished matches in a SQLite database through statements that
 * are compiled once, when the database is opened. Each call resets its statement, binds, steps and
 * copies the results out, so one object serves one call at a time. Writes touch only the players
 * and matches tables; the schema's triggers keep the rank counters in step within the same
 * transaction. The batch writes open their own transaction, so they must not be called between
 * Begin() and Commit(), while the single-player calls may be.
 */
#include "server/storage/SqliteStorage.h"

#include <algorithm>
#include <limits>

#include "server/storage/Schema.h"

namespace server {
namespace {

// How long a call waits for another connection's lock before it fails as busy; the calling thread
// is blocked meanwhile.
constexpr int kBusyTimeoutMs = 5000;

// Counters are 64-bit in the file and 32-bit on the wire.
int32_t ToInt32(int64_t value) {
    // Out-of-range values stop at the limit: 3000000000 becomes 2147483647, where a bare cast
    // would turn it into a negative number.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Runs a statement that returns no rows to its end.
int RunToDone(SqliteStatement& statement) {
    int rc = statement.Step();
    while (rc == SQLITE_ROW)
        rc = statement.Step();
    return rc;
}

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error) {
    sqlite3* raw = nullptr;
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at the
    // same moment.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Owned before the result is checked, because a failed open can still hand back a handle that
    // has to be closed.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        // There is no handle to ask when SQLite could not allocate one, so the text then comes
        // from the code.
        error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    // Without extended codes a taken serial would come back as plain SQLITE_CONSTRAINT, and the
    // checks for Duplicate would not match it.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // journal_mode answers with a row (the mode now in force); an in-memory database stays "memory".
    if (!RunConstantSql(raw, "PRAGMA journal_mode = WAL", error) ||
        !RunConstantSql(raw, "PRAGMA synchronous = FULL", error) ||
        !RunConstantSql(raw, "PRAGMA foreign_keys = ON", error) || !MigrateSchema(raw, error)) {
        return nullptr;
    }
    // Built only after the migration, since the statements name columns that later schema steps
    // add and would not compile against an older schema.
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(std::move(db)));
    if (!storage->PrepareAll(error)) return nullptr;
    return storage;
}

bool SqliteStorage::PrepareAll(std::string& error) {
    sqlite3* db = db_.get();
    // The chain stops at the first statement that does not compile, so the handle's message below
    // is about that one. As an example of position_of_, take a player with 600 points and id 3000:
    // band 2 and block 2. It adds the bands above 2, the points values 601 to 767, the blocks
    // below 2 at 600 points, and the listed players with 600 points and ids 2048 to 2999.
    const bool ok =
        add_player_.Prepare(db, "INSERT INTO players (serial, listed) VALUES (?1, 0)") &&
        find_player_.Prepare(db, "SELECT name, points, played, won, listed FROM players WHERE serial = ?1") &&
        find_key_.Prepare(db, "SELECT points, id FROM players WHERE serial = ?1") &&
        // Listed players above (p, i): whole bands above p's band, points above p within its band,
        // whole id blocks before i's block at p, and the ids before i within its block.
        position_of_.Prepare(
            db,
            "SELECT (SELECT COALESCE(SUM(players), 0) FROM rank_bands WHERE band > (me.p >> 8)) + "
            "(SELECT COALESCE(SUM(players), 0) FROM rank_points "
            " WHERE points > me.p AND points < (((me.p >> 8) + 1) << 8)) + "
            "(SELECT COALESCE(SUM(players), 0) FROM rank_ties WHERE points = me.p AND block < (me.i >> 10)) "
            "+ "
            "(SELECT COUNT(*) FROM players WHERE listed = 1 AND points = me.p "
            " AND id >= ((me.i >> 10) << 10) AND id < me.i) "
            "FROM (SELECT points AS p, id AS i FROM players WHERE serial = ?1) AS me") &&
        rank_range_.Prepare(db,
                            "SELECT name, points FROM players WHERE listed = 1 "
                            "ORDER BY points DESC, id ASC LIMIT ?2 OFFSET ?1") &&
        // The two halves of "directly above": equal points and an earlier id, then more points; each
        // walks the ranking index backwards from the player's place.
        above_tied_.Prepare(db,
                            "SELECT name, points FROM players WHERE listed = 1 AND points = ?1 AND id < ?2 "
                            "ORDER BY id DESC LIMIT ?3") &&
        above_higher_.Prepare(db,
                              "SELECT name, points FROM players WHERE listed = 1 AND points > ?1 "
                              "ORDER BY points ASC, id DESC LIMIT ?2") &&
        // Imported players bring their history: no wait since a registration here before their next result.
        import_player_.Prepare(
            db,
            "INSERT INTO players (serial, name, points, played, won, listed, registered_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)") &&
        end_game_.Prepare(db,
                          "UPDATE players SET played = played + 1, won = won + ?3, points = points + ?2, "
                          "name = ?4, listed = 1 WHERE serial = ?1") &&
        insert_match_.Prepare(
            db,
            "INSERT INTO matches (started_at_ms, duration_ms, player1_serial, player1_name, "
            "player2_serial, player2_name, friendly, winner, ending, rounds, credited, history) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)") &&
        match_history_.Prepare(db, "SELECT history FROM matches WHERE id = ?1") &&
        read_report_state_.Prepare(
            db,
            "SELECT referee_pending, max(last_result_ms, registered_at * 1000), last_report_id FROM players "
            "WHERE serial = ?1") &&
        settle_report_.Prepare(
            db,
            "UPDATE players SET referee_pending = 0, name = CASE WHEN ?3 THEN ?2 ELSE name END, "
            "last_report_id = CASE WHEN ?3 AND ?8 != 0 THEN ?8 ELSE last_report_id END, "
            "played = played + ?4, won = won + ?5, points = points + ?6, "
            "listed = CASE WHEN ?4 > 0 THEN 1 ELSE listed END, "
            "last_result_ms = CASE WHEN ?4 > 0 THEN ?7 ELSE last_result_ms END WHERE serial = ?1") &&
        credit_match_.Prepare(db,
                              "UPDATE players SET points = points + ?2, played = played + 1, won = won + ?3, "
                              "listed = 1, last_result_ms = ?4, referee_pending = ?2 WHERE serial = ?1") &&
        begin_.Prepare(db, "BEGIN IMMEDIATE") && commit_.Prepare(db, "COMMIT") &&
        rollback_.Prepare(db, "ROLLBACK");
    if (!ok) error = sqlite3_errmsg(db);
    return ok;
}

StorageStatus SqliteStorage::Fail() {
    // Reads the connection's latest error, so it has to run before another call on the handle
    // replaces it.
    last_error_ = sqlite3_errmsg(db_.get());
    return StorageStatus::Failed;
}

// The row starts unlisted, so the insert trigger leaves the rank counters alone until a counted
// result lists the player.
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
    // Done on the first step means that no row matched.
    if (rc == SQLITE_DONE) return StorageStatus::NotFound;
    if (rc != SQLITE_ROW) return Fail();
    player.serial = serial;
    player.name = find_player_.ColumnText(0);
    player.points = ToInt32(find_player_.ColumnInt(1));
    player.played = ToInt32(find_player_.ColumnInt(2));
    player.won = ToInt32(find_player_.ColumnInt(3));
    player.listed = find_player_.ColumnInt(4) != 0;
    // Ends the read after the columns are copied; a SELECT left on its row would keep its read
    // transaction open.
    find_player_.Reset();
    return StorageStatus::Ok;
}

// Gives the number of listed players ahead, so the leader gets 0. An unlisted player also gets an
// answer: the place that their points and id would give them.
StorageStatus SqliteStorage::PositionOf(int32_t serial, int64_t& position) {
    position_of_.Reset();
    position_of_.Bind(1, serial);
    const int rc = position_of_.Step();
    if (rc == SQLITE_DONE) return StorageStatus::NotFound;
    if (rc != SQLITE_ROW) return Fail();
    position = position_of_.ColumnInt(0);
    position_of_.Reset();
    return StorageStatus::Ok;
}

StorageStatus SqliteStorage::ReadEntries(SqliteStatement& statement, int limit,
                                         std::vector<RankEntry>& entries) {
    int rc = statement.Step();
    int read = 0;
    // Appends at most `limit` rows. Callers put the same number in the SQL's LIMIT, so the step
    // after the last row normally ends the statement.
    while (rc == SQLITE_ROW && read < limit) {
        entries.push_back({statement.ColumnText(0), ToInt32(statement.ColumnInt(1))});
        ++read;
        rc = statement.Step();
    }
    statement.Reset();
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // A failure half-way drops the rows already read, so the caller does not take a partial
        // list for a full one.
        entries.clear();
        return Fail();
    }
    return StorageStatus::Ok;
}

StorageStatus SqliteStorage::RankRange(int64_t first, int count, std::vector<RankEntry>& entries) {
    entries.clear();
    // Stopped here because SQLite reads a negative LIMIT as no limit at all.
    if (first < 0 || count <= 0) return StorageStatus::Ok;
    rank_range_.Reset();
    rank_range_.Bind(1, first);
    rank_range_.Bind(2, count);
    return ReadEntries(rank_range_, count, entries);
}

// Lists the nearest player first, going up the ranking. For a player with 50 points and id 9 and a
// count of 3, listed players with 50 points and ids 7 and 4 come first, then the one with the
// fewest points above 50; among equals there, the highest id is nearest.
StorageStatus SqliteStorage::EntriesAbove(int32_t serial, int count, std::vector<RankEntry>& entries) {
    entries.clear();
    find_key_.Reset();
    find_key_.Bind(1, serial);
    const int rc = find_key_.Step();
    if (rc == SQLITE_DONE) return StorageStatus::NotFound;
    if (rc != SQLITE_ROW) return Fail();
    const int64_t points = find_key_.ColumnInt(0);
    const int64_t id = find_key_.ColumnInt(1);
    find_key_.Reset();
    // Checked after the lookup, so an unknown serial gives NotFound whatever the count.
    if (count <= 0) return StorageStatus::Ok;
    above_tied_.Reset();
    above_tied_.Bind(1, points);
    above_tied_.Bind(2, id);
    above_tied_.Bind(3, count);
    if (ReadEntries(above_tied_, count, entries) != StorageStatus::Ok) return StorageStatus::Failed;
    // Only the places that the tied players left open are asked for from the higher scores.
    const int missing = count - static_cast<int>(entries.size());
    if (missing == 0) return StorageStatus::Ok;
    above_higher_.Reset();
    above_higher_.Bind(1, points);
    above_higher_.Bind(2, missing);
    std::vector<RankEntry> higher;
    if (ReadEntries(above_higher_, missing, higher) != StorageStatus::Ok) {
        entries.clear();
        return StorageStatus::Failed;
    }
    entries.insert(entries.end(), higher.begin(), higher.end());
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
    // sqlite3_changes leaves out rows changed by triggers, so 0 means that no player has this
    // serial.
    return sqlite3_changes(db_.get()) == 0 ? StorageStatus::NotFound : StorageStatus::Ok;
}

// Reads the player's report state, lets DecideReport choose the outcome, and applies it with one
// UPDATE that runs for every outcome. That UPDATE always clears referee_pending, even when the
// report itself adds nothing.
StorageStatus SqliteStorage::ReportEndGame(int32_t serial, const std::string& name, int32_t points,
                                           int32_t report_id, int64_t now_unix_ms, const ResultPacing& pacing,
                                           ReportOutcome& outcome) {
    read_report_state_.Reset();
    read_report_state_.Bind(1, serial);
    const int rc = read_report_state_.Step();
    if (rc == SQLITE_DONE) {
        read_report_state_.Reset();
        return StorageStatus::NotFound;
    }
    if (rc != SQLITE_ROW) return Fail();
    const auto referee_pending = static_cast<int32_t>(read_report_state_.ColumnInt(0));
    // The later of the last counted result and the registration, in milliseconds. Imported players
    // are registered at 0, so only a result counted here can make them wait.
    const int64_t last_result_ms = read_report_state_.ColumnInt(1);
    // Report id 0 stands for no id: it is not taken as a repeat, and the UPDATE does not store it.
    const bool resent = report_id != 0 && read_report_state_.ColumnInt(2) == report_id;
    read_report_state_.Reset();
    outcome = DecideReport(points, resent, referee_pending, now_unix_ms - last_result_ms, pacing);

    const bool recorded = outcome == ReportOutcome::Recorded;
    settle_report_.Reset();
    settle_report_.Bind(1, serial);
    settle_report_.Bind(2, name);
    // A report that came too soon leaves the name and the last report id as they were, so sending
    // it again later is not mistaken for a repeat.
    settle_report_.Bind(3, outcome == ReportOutcome::TooSoon ? 0 : 1);
    // Serves both as the amount added to `played` and as the switch for listing the player and
    // moving last_result_ms.
    settle_report_.Bind(4, recorded ? 1 : 0);
    // A win is read from the sign of the points. A recorded 12 adds one game, one win and 12
    // points; a recorded -8 adds one game, no win and takes 8 points away.
    settle_report_.Bind(5, recorded && points > 0 ? 1 : 0);
    settle_report_.Bind(6, recorded ? points : 0);
    settle_report_.Bind(7, now_unix_ms);
    settle_report_.Bind(8, report_id);
    if (RunToDone(settle_report_) != SQLITE_DONE) return Fail();
    return StorageStatus::Ok;
}

// All or nothing: one player that cannot be inserted undoes the whole list.
StorageStatus SqliteStorage::ImportPlayers(const std::vector<ImportedPlayer>& players) {
    if (players.empty()) return StorageStatus::Ok;
    if (Begin() != StorageStatus::Ok) return StorageStatus::Failed;
    for (const ImportedPlayer& player : players) {
        import_player_.Reset();
        import_player_.Bind(1, player.record.serial);
        import_player_.Bind(2, std::string_view(player.record.name));
        import_player_.Bind(3, player.record.points);
        import_player_.Bind(4, player.record.played);
        import_player_.Bind(5, player.record.won);
        import_player_.Bind(6, player.listed ? 1 : 0);
        const int rc = RunToDone(import_player_);
        if (rc != SQLITE_DONE) {
            // Duplicate covers a serial already in the database as well as one that appears twice
            // in the list.
            const StorageStatus failed = rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY
                                             ? StorageStatus::Duplicate
                                             : Fail();
            // Fail() was not called for a duplicate, so the message is saved here, before the
            // rollback replaces it in the handle.
            if (failed == StorageStatus::Duplicate) last_error_ = sqlite3_errmsg(db_.get());
            Rollback();
            return failed;
        }
    }
    return Commit();
}

StorageStatus SqliteStorage::Begin() {
    // BEGIN IMMEDIATE takes the write lock at once, so waiting for another writer happens here and
    // not in the middle of the batch.
    begin_.Reset();
    return RunToDone(begin_) == SQLITE_DONE ? StorageStatus::Ok : Fail();
}

StorageStatus SqliteStorage::Commit() {
    commit_.Reset();
    if (RunToDone(commit_) == SQLITE_DONE) return StorageStatus::Ok;
    // Saved first, because the rollback runs another statement on the same handle.
    const StorageStatus failed = Fail();
    // A commit that fails as busy leaves the transaction open, and the next Begin() would then
    // fail.
    Rollback();
    return failed;
}

// Does nothing when no transaction is open, so error paths may call it without checking, and it
// leaves last_error_ alone.
void SqliteStorage::Rollback() {
    // SQLite ends the transaction itself after some errors (a full disk among them).
    if (sqlite3_get_autocommit(db_.get()) != 0) return;
    rollback_.Reset();
    RunToDone(rollback_);
}

// Stores the matches and the points they move in one transaction, so a failure leaves neither a
// match without its credit nor part of the batch.
StorageStatus SqliteStorage::RecordMatches(const std::vector<MatchRecord>& matches) {
    if (matches.empty()) return StorageStatus::Ok;
    if (Begin() != StorageStatus::Ok) return StorageStatus::Failed;
    for (const MatchRecord& match : matches) {
        // The change in rank points for each seat; 0 leaves that player's row untouched.
        const int32_t moved[2] = {RefereedPoints(match.friendly, match.winner, match.serial, 0),
                                  RefereedPoints(match.friendly, match.winner, match.serial, 1)};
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
        insert_match_.Bind(11, moved[0] != 0 ? 1 : 0);
        // An empty history is bound as NULL, which FetchMatchHistory later answers with NotFound.
        insert_match_.BindBlob(12, match.history);
        bool written = RunToDone(insert_match_) == SQLITE_DONE;
        // Stops at the first failed write, so Fail() below still finds that write's error in the
        // handle.
        for (int seat = 0; seat < 2 && written; ++seat) {
            if (moved[seat] == 0) continue;
            // An unknown serial (a client that claimed one the lobby never issued) moves nothing.
            credit_match_.Reset();
            credit_match_.Bind(1, match.serial[seat]);
            // Also stored as referee_pending, which ReportEndGame hands to DecideReport when the
            // player's own report arrives. If the seats move 10 and -10, the first gains 10 points
            // and a win, the second loses 10 points, and both have one more game played.
            credit_match_.Bind(2, moved[seat]);
            credit_match_.Bind(3, moved[seat] > 0 ? 1 : 0);
            // The end of the match, not the time of writing, so a batch stored late does not
            // lengthen the wait before the next result.
            credit_match_.Bind(4, match.started_at_unix_ms + match.duration_ms);
            // An UPDATE that matches no row still ends as done, so an unknown serial does not undo
            // the batch.
            written = RunToDone(credit_match_) == SQLITE_DONE;
        }
        if (!written) {
            const StorageStatus failed = Fail();
            Rollback();
            return failed;
        }
    }
    return Commit();
}

StorageStatus SqliteStorage::FetchMatchHistory(int64_t match_id, std::string& history) {
    match_history_.Reset();
    match_history_.Bind(1, match_id);
    const int rc = match_history_.Step();
    if (rc == SQLITE_DONE) return StorageStatus::NotFound;
    if (rc != SQLITE_ROW) return Fail();
    // Asked separately because ColumnBlob gives an empty string for NULL. On NotFound `history`
    // keeps what the caller had in it.
    const bool none = match_history_.ColumnIsNull(0);
    if (!none) history = match_history_.ColumnBlob(0);
    match_history_.Reset();
    return none ? StorageStatus::NotFound : StorageStatus::Ok;
}

}  // namespace server
