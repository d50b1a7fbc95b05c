#pragma once

#include <pqxx/connection>
#include <pqxx/nontransaction>
#include <pqxx/transaction>

#include <memory>
#include <string>
#include <utility>

#include "server/storage/PostgresLink.h"
#include "server/storage/Storage.h"

namespace server {

// The storage in a PostgreSQL database that several lobby and match servers share. Each object holds one
// connection (one per server thread, as with SQLite), migrates the schema when it opens, runs only
// prepared statements, and changes counters with one statement each (points = points + n), so servers
// writing the same player at once add up instead of overwriting each other. Writes that move the ranking
// take turns on one advisory lock held to their commit (the rank index's count rows are shared). A lost
// connection comes back with a backoff (PostgresLink); meanwhile every call fails at once, which the servers
// answer as a storage failure (a result report as "not stored yet", a match record kept and retried).
class PostgresStorage : public Storage {
  public:
    // Connects to `location` (a postgresql:// URL as libpq reads it) and migrates the schema; nullptr
    // with `error` set when the database cannot be reached or migrated.
    static std::unique_ptr<PostgresStorage> Open(const std::string& location, std::string& error);
    ~PostgresStorage() override;

    StorageStatus AddPlayer(int32_t serial) override;
    StorageStatus FindPlayer(int32_t serial, PlayerRecord& player) override;
    StorageStatus PositionOf(int32_t serial, int64_t& position) override;
    StorageStatus RankRange(int64_t first, int count, std::vector<RankEntry>& entries) override;
    StorageStatus EntriesAbove(int32_t serial, int count, std::vector<RankEntry>& entries) override;
    StorageStatus RecordEndGame(int32_t serial, const std::string& name, int32_t points, bool won) override;
    StorageStatus ReportEndGame(int32_t serial, const std::string& name, int32_t points, int32_t report_id,
                                int64_t now_unix_ms, const ResultPacing& pacing,
                                ReportOutcome& outcome) override;
    StorageStatus RecordMatches(const std::vector<MatchRecord>& matches) override;
    StorageStatus FetchMatchHistory(int64_t match_id, std::string& history) override;
    StorageStatus ImportPlayers(const std::vector<ImportedPlayer>& players) override;
    StorageStatus Begin() override;
    StorageStatus Commit() override;
    void Rollback() override;
    std::string LastError() const override { return last_error_; }

  private:
    explicit PostgresStorage(const std::string& location);

    // Runs `body` in the open transaction, else in one of its own that is committed when `body` returns
    // Ok, NotFound or Duplicate (a transaction that lost a deadlock or a serialization check is run
    // again). Every database error becomes Failed with LastError() set.
    template <typename Transaction, typename Body>
    StorageStatus Run(Body&& body);
    // Writes run in a transaction of their own; questions (one statement each) in none, which saves
    // two round trips to the database.
    template <typename Body>
    StorageStatus Write(Body&& body) {
        return Run<pqxx::work>(std::forward<Body>(body));
    }
    template <typename Body>
    StorageStatus Read(Body&& body) {
        return Run<pqxx::nontransaction>(std::forward<Body>(body));
    }
    StorageStatus Fail(const std::exception& error, bool connection_lost);
    // The server closed the connection of the open transaction: drops both, true.
    bool DroppedByServer();
    // After a large import: fresh statistics for the planner and a visibility map that lets the rank
    // questions count from the index alone, instead of waiting for the autovacuum.
    void RefreshAfterImport();
    // Takes the ranking's write lock for the rest of the transaction (once per transaction).
    void LockRanking(pqxx::transaction_base& work);

    PostgresLink link_;
    std::unique_ptr<pqxx::work> transaction_;
    // Between Begin() and Commit()/Rollback(), even when the connection broke and took the transaction.
    bool in_transaction_ = false;
    // A statement inside Begin()/Commit() failed: PostgreSQL refuses the rest until the rollback.
    bool transaction_failed_ = false;
    // The last commit of Run() was cut off with the connection: it may or may not have happened.
    bool commit_in_doubt_ = false;
    // A batch of match records was in doubt and has not been written since: each record is looked for
    // before it is stored.
    bool records_in_doubt_ = false;
    // The current transaction holds the ranking's write lock.
    bool ranking_locked_ = false;
    std::string last_error_;
};

}  // namespace server
