#pragma once

#include <memory>
#include <string>

#include "server/storage/SqliteStatement.h"
#include "server/storage/Storage.h"

namespace server {

// The storage in one SQLite file: write-ahead log, every commit synced to disk (synchronous=FULL), the
// schema created or migrated when the file is opened. Several objects (one per thread) may open the
// same file; a write waits up to five seconds for another one to finish.
class SqliteStorage : public Storage {
  public:
    // Opens (creating when missing) and migrates the file; nullptr with `error` set when the file cannot
    // be opened, is not a database or cannot be migrated. ":memory:" gives a private in-memory database.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, std::string& error);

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
    explicit SqliteStorage(SqliteHandle db) : db_(std::move(db)) {}
    bool PrepareAll(std::string& error);
    StorageStatus Fail();
    // Appends up to `limit` (name, points) rows of a bound statement and resets it.
    StorageStatus ReadEntries(SqliteStatement& statement, int limit, std::vector<RankEntry>& entries);

    SqliteHandle db_;
    std::string last_error_;
    SqliteStatement add_player_;
    SqliteStatement find_player_;
    SqliteStatement find_key_;
    SqliteStatement position_of_;
    SqliteStatement rank_range_;
    SqliteStatement above_tied_;
    SqliteStatement above_higher_;
    SqliteStatement import_player_;
    SqliteStatement end_game_;
    SqliteStatement insert_match_;
    SqliteStatement match_history_;
    SqliteStatement read_report_state_;
    SqliteStatement settle_report_;
    SqliteStatement credit_match_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace server
