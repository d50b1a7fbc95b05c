#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/common/ResultRules.h"

namespace server {

// Outcome of one storage operation. Failed covers every error of the backend (disk full, locked past
// the busy timeout, a broken file); the caller logs it and must not answer as if the write happened.
enum class StorageStatus {
    Ok,
    NotFound,
    Duplicate,
    Failed,
};

const char* StorageStatusName(StorageStatus status);

struct PlayerRecord {
    int32_t serial = 0;
    std::string name;
    int32_t points = 0;
    int32_t played = 0;
    int32_t won = 0;
    // In the ranking: a player is listed once it has finished a match.
    bool listed = false;
};

// A player as a bulk import gives it; `listed` players appear in the ranking.
struct ImportedPlayer {
    PlayerRecord record;
    bool listed = true;
};

struct RankEntry {
    std::string name;
    int32_t points = 0;
};

// How a match ended.
enum class MatchEnd {
    Defeat,    // one team had no hero left
    Left,      // a player left or dropped during the match
    TimedOut,  // a player let three turns in a row run out
    Aborted,   // the server stopped while the match ran
};

const char* MatchEndName(MatchEnd end);

struct MatchRecord {
    int32_t serial[2] = {0, 0};
    std::string name[2];
    bool friendly = false;
    // 0 or 1: the player who won; -1: no winner.
    int winner = -1;
    MatchEnd end = MatchEnd::Defeat;
    int32_t rounds = 0;
    int64_t started_at_unix_ms = 0;
    int64_t duration_ms = 0;
    // The match's history in its compact binary form (battle/rules/MatchHistory.h); empty: none kept.
    std::string history;
};

// Everything the servers keep between runs: players with their rank record, and finished matches.
// One object is used by one thread at a time; each server thread opens its own.
//
// The ranking: listed players only, most rank points first, equal points by earlier registration. A
// backend keeps an index that answers a position in time independent of how many players there are, and
// keeps it in the same transaction as every change of points or of the listed mark, whoever writes it.
class Storage {
  public:
    virtual ~Storage() = default;

    // Registers a new player under `serial`, not listed until it finishes a match; Duplicate when that
    // serial is taken.
    virtual StorageStatus AddPlayer(int32_t serial) = 0;
    virtual StorageStatus FindPlayer(int32_t serial, PlayerRecord& player) = 0;
    // 0-based world position: how many listed players rank above this one (who may be unlisted).
    virtual StorageStatus PositionOf(int32_t serial, int64_t& position) = 0;
    // Up to `count` entries from world position `first` on, in ranking order. Meant for the top of the
    // ranking: a backend may take time growing with `first`.
    virtual StorageStatus RankRange(int64_t first, int count, std::vector<RankEntry>& entries) = 0;
    // Up to `count` listed players ranked directly above the player, the nearest first (positions
    // p - 1, p - 2 ... for a player at position p). NotFound for an unknown serial.
    virtual StorageStatus EntriesAbove(int32_t serial, int count, std::vector<RankEntry>& entries) = 0;
    // One finished match of a player: played + 1, won + 1 when `won`, `points` added, name replaced;
    // all or nothing. NotFound for an unknown serial.
    virtual StorageStatus RecordEndGame(int32_t serial, const std::string& name, int32_t points,
                                        bool won) = 0;
    // A result the player reports for itself, taken by DecideReport on what it reads (atomic inside
    // Begin()/Commit()): Recorded adds it like RecordEndGame, lists the player and notes the time;
    // Absorbed only renames; TooSoon changes nothing. Any pending refereed result is settled by the
    // report either way. NotFound for an unknown serial.
    // `report_id` names the result (0: the game gave no name); a counted report keeps it.
    virtual StorageStatus ReportEndGame(int32_t serial, const std::string& name, int32_t points,
                                        int32_t report_id, int64_t now_unix_ms, const ResultPacing& pacing,
                                        ReportOutcome& outcome) = 0;
    // Stores the matches in one transaction, all or none, together with the rank points each refereed
    // match moves (RefereedPoints): a match's points move exactly when its record is stored. Not inside
    // Begin()/Commit().
    virtual StorageStatus RecordMatches(const std::vector<MatchRecord>& matches) = 0;
    // The history stored with the match of that id (the matches' row id, counted from 1 in the order
    // they were stored). NotFound for an unknown id or a match stored without one.
    virtual StorageStatus FetchMatchHistory(int64_t match_id, std::string& history) = 0;
    // Adds many players in one transaction (a migration from elsewhere, a benchmark's fill): all or
    // none; Duplicate when a serial is taken. Not inside Begin()/Commit(). They bring their history, so
    // their next own result needs no wait since registering.
    virtual StorageStatus ImportPlayers(const std::vector<ImportedPlayer>& players) = 0;

    // A transaction around several of the calls above, so that many writes share one sync to disk.
    // Nothing written after Begin() is durable before Commit() returns Ok; after a failed call inside
    // it, the caller rolls back (Rollback() is harmless when the backend already ended the transaction).
    virtual StorageStatus Begin() = 0;
    virtual StorageStatus Commit() = 0;
    virtual void Rollback() = 0;
    // Last error of the backend, for log lines.
    virtual std::string LastError() const = 0;
};

}  // namespace server
