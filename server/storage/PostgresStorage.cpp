#include "server/storage/PostgresStorage.h"

#include <pqxx/binarystring>
#include <pqxx/except>
#include <pqxx/nontransaction>
#include <pqxx/result>

#include <algorithm>
#include <limits>

#include "server/storage/PostgresSchema.h"

namespace server {
namespace {

// Imports go in as arrays of this many players per statement.
constexpr size_t kImportChunk = 5000;
// A transaction that lost a deadlock or a serialization check is run again this many times in all.
constexpr int kAttempts = 3;

int32_t ToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The statements, prepared on every connection under these names.
struct Prepared {
    const char* name;
    const char* sql;
};

constexpr Prepared kStatements[] = {
    // Every transaction that moves points or the listed mark takes this lock first and holds it to its
    // end: the count rows of the rank index are shared by all players, and two servers updating them
    // in different orders would deadlock. Taken before any row lock, so it cannot deadlock itself.
    {"lock_ranking", "SELECT pg_advisory_xact_lock(5283629049254276196)"},
    // A taken serial inserts nothing (no error, which would end the caller's transaction).
    {"add_player", "INSERT INTO players (serial, listed) VALUES ($1, 0) ON CONFLICT (serial) DO NOTHING"},
    {"find_player", "SELECT name, points, played, won, listed FROM players WHERE serial = $1"},
    // Listed players above (p, i): whole bands above p's band, points above p within its band, whole
    // wide id blocks before i's at p, the blocks before i's within its wide one, and the ids before i
    // within its block.
    {"position_of",
     "SELECT ((SELECT COALESCE(SUM(players), 0) FROM rank_bands WHERE band > (me.p >> 8)) + "
     "(SELECT COALESCE(SUM(players), 0) FROM rank_points "
     " WHERE points > me.p AND points < (((me.p >> 8) + 1) << 8)) + "
     "(SELECT COALESCE(SUM(players), 0) FROM rank_ties_wide WHERE points = me.p AND wide < (me.i >> 16)) + "
     "(SELECT COALESCE(SUM(players), 0) FROM rank_ties WHERE points = me.p "
     " AND block >= ((me.i >> 16) << 6) AND block < (me.i >> 10)) + "
     "(SELECT COUNT(*) FROM players WHERE listed = 1 AND points = me.p "
     " AND id >= ((me.i >> 10) << 10) AND id < me.i))::BIGINT "
     "FROM (SELECT points AS p, id AS i FROM players WHERE serial = $1) AS me"},
    {"rank_range",
     "SELECT name, points FROM players WHERE listed = 1 ORDER BY points DESC, id ASC LIMIT $2 OFFSET $1"},
    // The players directly above, the nearest first: equal points and an earlier id, then more points,
    // each walking the ranking index from the player's place. One row of NULLs when nobody is above,
    // none for an unknown serial.
    {"entries_above",
     "SELECT e.name, e.points FROM (SELECT points AS p, id AS i FROM players WHERE serial = $1) AS me "
     "LEFT JOIN LATERAL ("
     "(SELECT name, points, 0 AS part, -id AS first_key, 0::BIGINT AS second_key FROM players "
     " WHERE listed = 1 AND points = me.p AND id < me.i ORDER BY id DESC LIMIT $2) "
     "UNION ALL "
     "(SELECT name, points, 1, points, -id FROM players "
     " WHERE listed = 1 AND points > me.p ORDER BY points ASC, id DESC LIMIT $2)"
     ") AS e ON TRUE ORDER BY e.part, e.first_key, e.second_key LIMIT GREATEST($2, 1)"},
    // Arrays of one chunk of imported players, inserted in their order (a taken serial is left out,
    // which the caller sees in the count returned), and their counts added to the rank index in the
    // same statement: per chunk, not per player (the row trigger stands aside, see mark_bulk_import).
    {"import_players",
     "WITH added AS (INSERT INTO players (serial, name, points, played, won, listed, registered_at) "
     "SELECT s, n, p, pl, w, l, 0 FROM unnest($1::INTEGER[], $2::TEXT[], $3::BIGINT[], $4::BIGINT[], "
     "$5::BIGINT[], $6::SMALLINT[]) WITH ORDINALITY AS t(s, n, p, pl, w, l, o) ORDER BY o "
     "ON CONFLICT (serial) DO NOTHING RETURNING points, id, listed), "
     "by_points AS (INSERT INTO rank_points SELECT points, COUNT(*) FROM added WHERE listed = 1 GROUP BY "
     "points "
     "ON CONFLICT (points) DO UPDATE SET players = rank_points.players + EXCLUDED.players), "
     "by_band AS (INSERT INTO rank_bands SELECT points >> 8, COUNT(*) FROM added WHERE listed = 1 "
     "GROUP BY points >> 8 ON CONFLICT (band) DO UPDATE SET players = rank_bands.players + "
     "EXCLUDED.players), "
     "by_block AS (INSERT INTO rank_ties SELECT points, id >> 10, COUNT(*) FROM added WHERE listed = 1 "
     "GROUP BY points, id >> 10 "
     "ON CONFLICT (points, block) DO UPDATE SET players = rank_ties.players + EXCLUDED.players), "
     "by_wide AS (INSERT INTO rank_ties_wide SELECT points, id >> 16, COUNT(*) FROM added WHERE listed = 1 "
     "GROUP BY points, id >> 16 "
     "ON CONFLICT (points, wide) DO UPDATE SET players = rank_ties_wide.players + EXCLUDED.players) "
     "SELECT COUNT(*) FROM added"},
    // For the rest of the transaction the rank index's row trigger leaves the counting to the import.
    {"mark_bulk_import", "SELECT set_config('ninefold.bulk_import', 'on', true)"},
    {"end_game",
     "UPDATE players SET played = played + 1, won = won + $3, points = points + $2, name = $4, listed = 1 "
     "WHERE serial = $1"},
    {"insert_match",
     "INSERT INTO matches (started_at_ms, duration_ms, player1_serial, player1_name, player2_serial, "
     "player2_name, friendly, winner, ending, rounds, credited, history) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"},
    {"match_history", "SELECT history FROM matches WHERE id = $1"},
    // A match already stored: the same start, players, length and rounds.
    {"find_match",
     "SELECT 1 FROM matches WHERE started_at_ms = $1 AND duration_ms = $2 AND player1_serial = $3 AND "
     "player2_serial = $4 AND rounds = $5 LIMIT 1"},
    // The row stays locked until the report's transaction ends, so two lobby servers deciding reports of
    // one player take turns.
    {"read_report_state",
     "SELECT referee_pending, GREATEST(last_result_ms, registered_at * 1000), last_report_id FROM players "
     "WHERE serial = $1 FOR UPDATE"},
    {"settle_report",
     "UPDATE players SET referee_pending = 0, name = CASE WHEN $3::INTEGER <> 0 THEN $2 ELSE name END, "
     "last_report_id = CASE WHEN $3::INTEGER <> 0 AND $8::INTEGER <> 0 THEN $8 ELSE last_report_id END, "
     "played = played + $4, won = won + $5, points = points + $6, "
     "listed = CASE WHEN $4::INTEGER > 0 THEN 1 ELSE listed END, "
     "last_result_ms = CASE WHEN $4::INTEGER > 0 THEN $7 ELSE last_result_ms END WHERE serial = $1"},
    {"credit_match",
     "UPDATE players SET points = points + $2, played = played + 1, won = won + $3, listed = 1, "
     "last_result_ms = $4, referee_pending = $2 WHERE serial = $1"},
};

void PrepareAll(pqxx::connection& connection) {
    for (const Prepared& statement : kStatements)
        connection.prepare(statement.name, statement.sql);
}

// A PostgreSQL array literal of texts: every element quoted, quotes and backslashes escaped.
std::string TextArray(const std::vector<ImportedPlayer>& players, size_t first, size_t end) {
    std::string literal = "{";
    for (size_t i = first; i < end; ++i) {
        if (i != first) literal += ',';
        literal += '"';
        for (const char c : players[i].record.name) {
            if (c == '"' || c == '\\') literal += '\\';
            literal += c;
        }
        literal += '"';
    }
    literal += '}';
    return literal;
}

template <typename Field>
std::string NumberArray(const std::vector<ImportedPlayer>& players, size_t first, size_t end, Field field) {
    std::string literal = "{";
    for (size_t i = first; i < end; ++i) {
        if (i != first) literal += ',';
        literal += std::to_string(field(players[i]));
    }
    literal += '}';
    return literal;
}

// Appends the (name, points) rows.
void ReadEntries(const pqxx::result& rows, std::vector<RankEntry>& entries) {
    for (const auto& row : rows)
        entries.push_back({row[0].as<std::string>(), ToInt32(row[1].as<int64_t>())});
}

}  // namespace

PostgresStorage::PostgresStorage(const std::string& location) : link_(location, PrepareAll) {}

PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& location, std::string& error) {
    std::unique_ptr<pqxx::connection> connection;
    try {
        connection = std::make_unique<pqxx::connection>(location);
    } catch (const std::exception& e) {
        error = OneLine(e.what());
        return nullptr;
    }
    if (!MigratePostgresSchema(*connection, error)) return nullptr;
    PrepareAll(*connection);
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(location));
    storage->link_.Adopt(std::move(connection));
    return storage;
}

StorageStatus PostgresStorage::Fail(const std::exception& error, bool connection_lost) {
    last_error_ = OneLine(error.what());
    if (connection_lost) {
        link_.Disconnect();
        transaction_.reset();
        link_.Broken(last_error_);
    }
    return StorageStatus::Failed;
}

template <typename Transaction, typename Body>
StorageStatus PostgresStorage::Run(Body&& body) {
    if (in_transaction_) {
        if (transaction_failed_ || !transaction_) {
            last_error_ = "an earlier statement of this transaction failed";
            return StorageStatus::Failed;
        }
        if (DroppedByServer()) return StorageStatus::Failed;
        try {
            return body(static_cast<pqxx::transaction_base&>(*transaction_));
        } catch (const pqxx::broken_connection& e) {
            transaction_failed_ = true;
            return Fail(e, true);
        } catch (const std::exception& e) {
            transaction_failed_ = true;
            return Fail(e, false);
        }
    }
    for (int attempt = 1;; ++attempt) {
        std::string unavailable;
        pqxx::connection* connection = link_.Get(unavailable);
        if (connection == nullptr) {
            last_error_ = unavailable;
            return StorageStatus::Failed;
        }
        ranking_locked_ = false;
        try {
            Transaction work(*connection);
            const StorageStatus status = body(static_cast<pqxx::transaction_base&>(work));
            // Anything else wrote nothing that should stay.
            if (status == StorageStatus::Ok) work.commit();
            return status;
        } catch (const pqxx::in_doubt_error& e) {
            // The commit may or may not have happened: not run again, the caller hears of a failure.
            commit_in_doubt_ = true;
            Fail(e, true);
            last_error_ = "the connection was lost during a commit, its outcome is unknown: " + last_error_;
            return StorageStatus::Failed;
        } catch (const pqxx::broken_connection& e) {
            // Nothing was committed; a connection that had worked is tried again once at once.
            Fail(e, true);
            if (attempt > 1) return StorageStatus::Failed;
        } catch (const pqxx::transaction_rollback& e) {
            Fail(e, false);
            if (attempt >= kAttempts) return StorageStatus::Failed;
        } catch (const std::exception& e) {
            return Fail(e, false);
        }
    }
}

bool PostgresStorage::DroppedByServer() {
    if (!link_.ClosedByServer()) return false;
    transaction_failed_ = true;
    // Nothing is sent on it any more: the server has ended the transaction with the connection.
    link_.Disconnect();
    transaction_.reset();
    last_error_ = "the database closed the connection; the transaction was not committed";
    link_.Broken(last_error_);
    return true;
}

void PostgresStorage::LockRanking(pqxx::transaction_base& work) {
    if (ranking_locked_) return;
    work.exec_prepared("lock_ranking");
    ranking_locked_ = true;
}

StorageStatus PostgresStorage::AddPlayer(int32_t serial) {
    return Write([&](pqxx::transaction_base& work) {
        return work.exec_prepared("add_player", serial).affected_rows() == 0 ? StorageStatus::Duplicate
                                                                             : StorageStatus::Ok;
    });
}

StorageStatus PostgresStorage::FindPlayer(int32_t serial, PlayerRecord& player) {
    return Read([&](pqxx::transaction_base& work) {
        const pqxx::result rows = work.exec_prepared("find_player", serial);
        if (rows.empty()) return StorageStatus::NotFound;
        player.serial = serial;
        player.name = rows[0][0].as<std::string>();
        player.points = ToInt32(rows[0][1].as<int64_t>());
        player.played = ToInt32(rows[0][2].as<int64_t>());
        player.won = ToInt32(rows[0][3].as<int64_t>());
        player.listed = rows[0][4].as<int>() != 0;
        return StorageStatus::Ok;
    });
}

StorageStatus PostgresStorage::PositionOf(int32_t serial, int64_t& position) {
    return Read([&](pqxx::transaction_base& work) {
        const pqxx::result rows = work.exec_prepared("position_of", serial);
        if (rows.empty()) return StorageStatus::NotFound;
        position = rows[0][0].as<int64_t>();
        return StorageStatus::Ok;
    });
}

StorageStatus PostgresStorage::RankRange(int64_t first, int count, std::vector<RankEntry>& entries) {
    entries.clear();
    if (first < 0 || count <= 0) return StorageStatus::Ok;
    const StorageStatus status = Read([&](pqxx::transaction_base& work) {
        ReadEntries(work.exec_prepared("rank_range", first, count), entries);
        return StorageStatus::Ok;
    });
    if (status != StorageStatus::Ok) entries.clear();
    return status;
}

StorageStatus PostgresStorage::EntriesAbove(int32_t serial, int count, std::vector<RankEntry>& entries) {
    entries.clear();
    const StorageStatus status = Read([&](pqxx::transaction_base& work) {
        entries.clear();
        const pqxx::result rows = work.exec_prepared("entries_above", serial, std::max(count, 0));
        if (rows.empty()) return StorageStatus::NotFound;
        for (const auto& row : rows) {
            if (!row[0].is_null())
                entries.push_back({row[0].as<std::string>(), ToInt32(row[1].as<int64_t>())});
        }
        return StorageStatus::Ok;
    });
    if (status == StorageStatus::Failed) entries.clear();
    return status;
}

StorageStatus PostgresStorage::RecordEndGame(int32_t serial, const std::string& name, int32_t points,
                                             bool won) {
    return Write([&](pqxx::transaction_base& work) {
        LockRanking(work);
        const pqxx::result done = work.exec_prepared("end_game", serial, points, won ? 1 : 0, name);
        return done.affected_rows() == 0 ? StorageStatus::NotFound : StorageStatus::Ok;
    });
}

StorageStatus PostgresStorage::ReportEndGame(int32_t serial, const std::string& name, int32_t points,
                                             int32_t report_id, int64_t now_unix_ms,
                                             const ResultPacing& pacing, ReportOutcome& outcome) {
    return Write([&](pqxx::transaction_base& work) {
        LockRanking(work);
        const pqxx::result state = work.exec_prepared("read_report_state", serial);
        if (state.empty()) return StorageStatus::NotFound;
        const auto referee_pending = ToInt32(state[0][0].as<int64_t>());
        const auto last_result_ms = state[0][1].as<int64_t>();
        const bool resent = report_id != 0 && state[0][2].as<int32_t>() == report_id;
        outcome = DecideReport(points, resent, referee_pending, now_unix_ms - last_result_ms, pacing);
        const bool recorded = outcome == ReportOutcome::Recorded;
        work.exec_prepared("settle_report", serial, name, outcome == ReportOutcome::TooSoon ? 0 : 1,
                           recorded ? 1 : 0, recorded && points > 0 ? 1 : 0, recorded ? points : 0,
                           now_unix_ms, report_id);
        return StorageStatus::Ok;
    });
}

StorageStatus PostgresStorage::RecordMatches(const std::vector<MatchRecord>& matches) {
    if (matches.empty()) return StorageStatus::Ok;
    commit_in_doubt_ = false;
    const StorageStatus status = Write([&](pqxx::transaction_base& work) {
        LockRanking(work);
        for (const MatchRecord& match : matches) {
            // After a commit whose outcome is unknown the recorder sends the same records again: those
            // that were stored after all are not stored (nor credited) twice.
            if (records_in_doubt_ &&
                !work.exec_prepared("find_match", match.started_at_unix_ms, match.duration_ms,
                                    match.serial[0], match.serial[1], match.rounds)
                     .empty())
                continue;
            const int32_t moved[2] = {RefereedPoints(match.friendly, match.winner, match.serial, 0),
                                      RefereedPoints(match.friendly, match.winner, match.serial, 1)};
            // The winner is stored as the user number: 1 or 2, 0 for no winner.
            // An empty history is stored as none (NULL).
            const auto insert = [&](const auto& history) {
                work.exec_prepared(
                    "insert_match", match.started_at_unix_ms, match.duration_ms, match.serial[0],
                    match.name[0], match.serial[1], match.name[1], match.friendly ? 1 : 0, match.winner + 1,
                    std::string(MatchEndName(match.end)), match.rounds, moved[0] != 0 ? 1 : 0, history);
            };
            if (match.history.empty())
                insert(nullptr);
            else
                insert(pqxx::binarystring(match.history.data(), match.history.size()));
            for (int seat = 0; seat < 2; ++seat) {
                if (moved[seat] == 0) continue;
                // An unknown serial (a client that claimed one the lobby never issued) moves nothing.
                work.exec_prepared("credit_match", match.serial[seat], moved[seat], moved[seat] > 0 ? 1 : 0,
                                   match.started_at_unix_ms + match.duration_ms);
            }
        }
        return StorageStatus::Ok;
    });
    if (status == StorageStatus::Ok) records_in_doubt_ = false;
    if (commit_in_doubt_) records_in_doubt_ = true;
    return status;
}

StorageStatus PostgresStorage::FetchMatchHistory(int64_t match_id, std::string& history) {
    return Read([&](pqxx::transaction_base& work) {
        const pqxx::result rows = work.exec_prepared("match_history", match_id);
        if (rows.empty() || rows[0][0].is_null()) return StorageStatus::NotFound;
        history = pqxx::binarystring(rows[0][0]).str();
        return StorageStatus::Ok;
    });
}

StorageStatus PostgresStorage::ImportPlayers(const std::vector<ImportedPlayer>& players) {
    if (players.empty()) return StorageStatus::Ok;
    if (in_transaction_) {
        // Its way of counting would leave the transaction's other changes out of the rank index.
        last_error_ = "an import runs in a transaction of its own";
        return StorageStatus::Failed;
    }
    const StorageStatus status = Write([&](pqxx::transaction_base& work) {
        LockRanking(work);
        work.exec_prepared("mark_bulk_import");
        for (size_t first = 0; first < players.size(); first += kImportChunk) {
            const size_t end = std::min(players.size(), first + kImportChunk);
            const pqxx::result done = work.exec_prepared(
                "import_players",
                NumberArray(players, first, end, [](const ImportedPlayer& p) { return p.record.serial; }),
                TextArray(players, first, end),
                NumberArray(players, first, end, [](const ImportedPlayer& p) { return p.record.points; }),
                NumberArray(players, first, end, [](const ImportedPlayer& p) { return p.record.played; }),
                NumberArray(players, first, end, [](const ImportedPlayer& p) { return p.record.won; }),
                NumberArray(players, first, end, [](const ImportedPlayer& p) { return p.listed ? 1 : 0; }));
            if (done[0][0].as<int64_t>() != static_cast<int64_t>(end - first)) {
                last_error_ = "a serial of the import is taken";
                return StorageStatus::Duplicate;
            }
        }
        return StorageStatus::Ok;
    });
    if (status == StorageStatus::Ok && players.size() >= kImportChunk) RefreshAfterImport();
    return status;
}

void PostgresStorage::RefreshAfterImport() {
    std::string unavailable;
    pqxx::connection* connection = link_.Get(unavailable);
    if (connection == nullptr) return;
    try {
        // Outside a transaction, as VACUUM must be.
        pqxx::nontransaction work(*connection);
        work.exec("VACUUM (ANALYZE) players, rank_points, rank_bands, rank_ties, rank_ties_wide");
    } catch (const pqxx::broken_connection& e) {
        Fail(e, true);
    } catch (const std::exception&) {
        // Only the statistics and the visibility map stay behind until the autovacuum comes.
    }
}

StorageStatus PostgresStorage::Begin() {
    if (in_transaction_) {
        last_error_ = "a transaction is already open";
        return StorageStatus::Failed;
    }
    std::string unavailable;
    pqxx::connection* connection = link_.Get(unavailable);
    if (connection == nullptr) {
        last_error_ = unavailable;
        return StorageStatus::Failed;
    }
    try {
        transaction_ = std::make_unique<pqxx::work>(*connection);
        transaction_failed_ = false;
        ranking_locked_ = false;
        in_transaction_ = true;
        return StorageStatus::Ok;
    } catch (const pqxx::broken_connection& e) {
        return Fail(e, true);
    } catch (const std::exception& e) {
        transaction_.reset();
        return Fail(e, false);
    }
}

StorageStatus PostgresStorage::Commit() {
    if (!in_transaction_) {
        last_error_ = "no transaction is open";
        return StorageStatus::Failed;
    }
    if (transaction_failed_ || !transaction_) {
        Rollback();
        return StorageStatus::Failed;
    }
    in_transaction_ = false;
    if (DroppedByServer()) return StorageStatus::Failed;
    try {
        transaction_->commit();
        transaction_.reset();
        return StorageStatus::Ok;
    } catch (const pqxx::in_doubt_error& e) {
        Fail(e, true);
        last_error_ = "the connection was lost during a commit, its outcome is unknown: " + last_error_;
        return StorageStatus::Failed;
    } catch (const pqxx::broken_connection& e) {
        return Fail(e, true);
    } catch (const std::exception& e) {
        transaction_.reset();
        return Fail(e, false);
    }
}

void PostgresStorage::Rollback() {
    in_transaction_ = false;
    transaction_failed_ = false;
    if (!transaction_) return;
    try {
        transaction_->abort();
    } catch (const pqxx::broken_connection& e) {
        Fail(e, true);
    } catch (const std::exception&) {
    }
    transaction_.reset();
}

}  // namespace server
