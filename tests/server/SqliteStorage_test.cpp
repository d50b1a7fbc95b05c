// The SQLite storage: schema on a fresh file and on an existing one, what it keeps across openings,
// the ranking order, and failures reported as failures.
#include "server/storage/SqliteStorage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "base/log.h"
#include "server/storage/MatchRecorder.h"
#include "server/storage/Schema.h"
#include "support/TempDir.h"

namespace server {
namespace {

using server_test::TempDir;

// Runs SQL on the file through a connection of its own, as another program would.
void ExecOutside(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const std::string error = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

int64_t QueryOutside(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

std::unique_ptr<SqliteStorage> OpenOrFail(const std::string& path) {
    std::string error;
    auto storage = SqliteStorage::Open(path, error);
    EXPECT_NE(storage, nullptr) << error;
    return storage;
}

TEST(SqliteStorage, FreshFileGetsTheLatestSchemaInWriteAheadMode) {
    TempDir dir;
    const auto path = dir.File("fresh.db");
    ASSERT_NE(OpenOrFail(path), nullptr);
    EXPECT_EQ(QueryOutside(path, "PRAGMA user_version"), LatestSchemaVersion());
    EXPECT_EQ(QueryOutside(path, "SELECT COUNT(*) FROM players"), 0);
    EXPECT_EQ(QueryOutside(path, "SELECT COUNT(*) FROM matches"), 0);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqliteStorage, ReopeningMigratesNothingAndKeepsEveryRecord) {
    TempDir dir;
    const auto path = dir.File("kept.db");
    {
        auto storage = OpenOrFail(path);
        ASSERT_EQ(storage->AddPlayer(1234), StorageStatus::Ok);
        ASSERT_EQ(storage->RecordEndGame(1234, "Ari", 25, true), StorageStatus::Ok);
        MatchRecord match;
        match.serial[0] = 1234;
        match.name[0] = "Ari";
        match.serial[1] = 99;
        match.name[1] = "Bo";
        match.winner = 0;
        match.rounds = 17;
        match.duration_ms = 61000;
        ASSERT_EQ(storage->RecordMatches({match}), StorageStatus::Ok);
    }
    for (int reopen = 0; reopen < 2; ++reopen) {
        auto storage = OpenOrFail(path);
        ASSERT_NE(storage, nullptr);
        PlayerRecord player;
        ASSERT_EQ(storage->FindPlayer(1234, player), StorageStatus::Ok);
        EXPECT_EQ(player.name, "Ari");
        // The reported win and the refereed one.
        EXPECT_EQ(player.points, 50);
        EXPECT_EQ(player.played, 2);
        EXPECT_EQ(player.won, 2);
    }
    EXPECT_EQ(QueryOutside(path, "PRAGMA user_version"), LatestSchemaVersion());
    EXPECT_EQ(QueryOutside(path, "SELECT rounds FROM matches WHERE player1_serial = 1234"), 17);
    EXPECT_EQ(QueryOutside(path, "SELECT winner FROM matches"), 1);
}

TEST(SqliteStorage, RefusesFilesItCannotUse) {
    TempDir dir;
    const auto garbage = dir.File("garbage.db");
    std::ofstream(garbage) << std::string(8192, 'x');
    const auto newer = dir.File("newer.db");
    ExecOutside(newer, "PRAGMA user_version = 999");
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& bad : {Case{garbage, "not a database"}, Case{newer, "newer than this server"},
                            Case{dir.File("missing-folder/x.db"), "unable to open"}}) {
        std::string error;
        EXPECT_EQ(SqliteStorage::Open(bad.path, error), nullptr) << bad.path;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}

TEST(SqliteStorage, RanksByPointsThenByEarlierRegistration) {
    auto storage = OpenOrFail(":memory:");
    // Registered in this order; points decide first, then who came first.
    const int32_t serials[] = {50, 40, 30, 20, 10};
    const int32_t points[] = {25, 50, 25, -10, 50};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(storage->AddPlayer(serials[i]), StorageStatus::Ok);
        ASSERT_EQ(storage->RecordEndGame(serials[i], "p" + std::to_string(serials[i]), points[i], false),
                  StorageStatus::Ok);
    }
    // Registered but never finished a match: 0 points would place it above -10, yet it is not ranked.
    ASSERT_EQ(storage->AddPlayer(99), StorageStatus::Ok);
    PlayerRecord unranked;
    ASSERT_EQ(storage->FindPlayer(99, unranked), StorageStatus::Ok);
    EXPECT_FALSE(unranked.listed);
    const int32_t expected_order[] = {40, 10, 50, 30, 20};
    for (int64_t position = 0; position < 5; ++position) {
        int64_t found = -1;
        ASSERT_EQ(storage->PositionOf(expected_order[position], found), StorageStatus::Ok);
        EXPECT_EQ(found, position) << expected_order[position];
    }
    std::vector<RankEntry> entries;
    ASSERT_EQ(storage->RankRange(1, 3, entries), StorageStatus::Ok);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "p10");
    EXPECT_EQ(entries[1].name, "p50");
    EXPECT_EQ(entries[2].name, "p30");
    ASSERT_EQ(storage->RankRange(4, 3, entries), StorageStatus::Ok);
    EXPECT_EQ(entries.size(), 1u);
    int64_t position = 0;
    EXPECT_EQ(storage->PositionOf(777, position), StorageStatus::NotFound);
}

TEST(SqliteStorage, DuplicateSerialsAndUnknownPlayersAreToldApart) {
    auto storage = OpenOrFail(":memory:");
    EXPECT_EQ(storage->AddPlayer(5), StorageStatus::Ok);
    EXPECT_EQ(storage->AddPlayer(5), StorageStatus::Duplicate);
    EXPECT_EQ(storage->RecordEndGame(6, "x", 25, true), StorageStatus::NotFound);
    PlayerRecord player;
    EXPECT_EQ(storage->FindPlayer(6, player), StorageStatus::NotFound);
    // Text goes in as a value, never as SQL.
    EXPECT_EQ(storage->RecordEndGame(5, "x'); DROP TABLE players; --", 25, true), StorageStatus::Ok);
    ASSERT_EQ(storage->FindPlayer(5, player), StorageStatus::Ok);
    EXPECT_EQ(player.name, "x'); DROP TABLE players; --");
}

TEST(SqliteStorage, AFailedWriteIsReportedAndChangesNothing) {
    TempDir dir;
    const auto path = dir.File("failing.db");
    auto storage = OpenOrFail(path);
    ASSERT_EQ(storage->AddPlayer(1), StorageStatus::Ok);
    ExecOutside(
        path,
        "CREATE TRIGGER no_players BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
        "CREATE TRIGGER no_updates BEFORE UPDATE ON players BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
        "CREATE TRIGGER second_match_fails BEFORE INSERT ON matches WHEN (SELECT COUNT(*) FROM matches) >= 1 "
        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    EXPECT_EQ(storage->AddPlayer(2), StorageStatus::Failed);
    EXPECT_NE(storage->LastError().find("disk says no"), std::string::npos);
    EXPECT_EQ(storage->RecordEndGame(1, "a", 25, true), StorageStatus::Failed);
    MatchRecord match;
    EXPECT_EQ(storage->RecordMatches({match, match}), StorageStatus::Failed);
    // The batch is all or nothing: the first insert of it was rolled back.
    EXPECT_EQ(QueryOutside(path, "SELECT COUNT(*) FROM matches"), 0);
    PlayerRecord player;
    ASSERT_EQ(storage->FindPlayer(1, player), StorageStatus::Ok);
    EXPECT_EQ(player.played, 0);
}

// Histories are binary (any byte, zeros included) and come back by the match's id after a reopening;
// a match without one, or an unknown id, is NotFound.
TEST(SqliteStorage, MatchHistoriesAreKeptWithTheirMatchAndFetchedById) {
    TempDir dir;
    const auto path = dir.File("histories.db");
    std::string binary;
    for (int i = 0; i < 600; ++i)
        binary.push_back(static_cast<char>(i % 256));
    {
        auto storage = OpenOrFail(path);
        MatchRecord with;
        with.history = binary;
        MatchRecord without;
        MatchRecord another;
        another.history = "NFMH";
        ASSERT_EQ(storage->RecordMatches({with, without, another}), StorageStatus::Ok);
    }
    auto storage = OpenOrFail(path);
    std::string fetched;
    ASSERT_EQ(storage->FetchMatchHistory(1, fetched), StorageStatus::Ok);
    EXPECT_EQ(fetched, binary);
    ASSERT_EQ(storage->FetchMatchHistory(3, fetched), StorageStatus::Ok);
    EXPECT_EQ(fetched, "NFMH");
    fetched = "untouched";
    EXPECT_EQ(storage->FetchMatchHistory(2, fetched), StorageStatus::NotFound);
    EXPECT_EQ(storage->FetchMatchHistory(4, fetched), StorageStatus::NotFound);
    EXPECT_EQ(storage->FetchMatchHistory(-1, fetched), StorageStatus::NotFound);
    EXPECT_EQ(fetched, "untouched");
}

TEST(MatchRecorder, WritesEverythingQueuedBeforeStopAndLogsWhatItCouldNotStore) {
    TempDir dir;
    const auto path = dir.File("recorder.db");
    base::Log log;
    auto sink = std::make_shared<base::CaptureSink>();
    log.AddSink(sink);
    {
        MatchRecorder recorder(OpenOrFail(path), log);
        for (int i = 0; i < 20; ++i) {
            MatchRecord match;
            match.rounds = i;
            recorder.Record(match);
        }
        recorder.Stop();
        EXPECT_EQ(recorder.stored(), 20u);
    }
    EXPECT_EQ(QueryOutside(path, "SELECT COUNT(*) FROM matches"), 20);

    // A full disk: the record is kept and tried again, and stored once there is room.
    ExecOutside(path,
                "CREATE TRIGGER full BEFORE INSERT ON matches BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    MatchRecorder recorder(OpenOrFail(path), log, std::chrono::milliseconds(10));
    MatchRecord kept;
    kept.rounds = 7;
    std::atomic<int> told{0};
    recorder.Record(kept, [&](bool stored) { told = stored ? 1 : -1; });
    recorder.Flush();
    EXPECT_EQ(recorder.waiting(), 1u);
    EXPECT_EQ(recorder.lost(), 0u);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(sink->Contains("could not store 1 finished match(es) yet"));
    ExecOutside(path, "DROP TRIGGER full;");
    // The recorder counts the record as stored just before it tells the match, so wait for both.
    for (int i = 0; i < 500 && (recorder.stored() == 0 || told == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(recorder.stored(), 1u);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(QueryOutside(path, "SELECT COUNT(*) FROM matches"), 21);

    // Still full when the server stops: the last attempt fails and every record is logged whole.
    ExecOutside(path,
                "CREATE TRIGGER full BEFORE INSERT ON matches BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    MatchRecord lost;
    lost.name[0] = "Ari";
    lost.name[1] = "Bo";
    lost.rounds = 33;
    recorder.Record(lost, [&](bool stored) { told = stored ? 1 : -1; });
    recorder.Stop();
    EXPECT_EQ(recorder.lost(), 1u);
    EXPECT_EQ(told, -1);
    EXPECT_TRUE(sink->Contains("could not store the match Ari (0) vs Bo (0)"));
    EXPECT_TRUE(sink->Contains("33 rounds"));
    EXPECT_TRUE(sink->Contains("disk full"));
}

// A refereed match moves its players' points in the transaction that stores it: both or neither.
TEST(SqliteStorage, ARefereedMatchMovesPointsExactlyWhenItsRecordIsStored) {
    TempDir dir;
    const auto path = dir.File("credits.db");
    auto storage = OpenOrFail(path);
    for (int32_t serial : {1, 2, 3})
        ASSERT_EQ(storage->AddPlayer(serial), StorageStatus::Ok);
    struct Case {
        int32_t serial[2];
        bool friendly;
        int winner;
        int32_t moved[2];
    };
    const Case cases[] = {
        {{1, 2}, false, 0, {25, -10}}, {{1, 2}, false, 1, {-10, 25}}, {{1, 2}, true, 0, {0, 0}},
        {{1, 2}, false, -1, {0, 0}},   {{3, 3}, false, 0, {0, 0}},    {{1, 0}, false, 0, {0, 0}},
        {{2, 999}, false, 0, {25, 0}},  // a serial the lobby never issued moves nothing of its own
    };
    for (const Case& c : cases) {
        PlayerRecord before[2], after[2];
        for (int seat = 0; seat < 2; ++seat)
            storage->FindPlayer(c.serial[seat], before[seat]);
        MatchRecord match;
        match.serial[0] = c.serial[0];
        match.serial[1] = c.serial[1];
        match.friendly = c.friendly;
        match.winner = c.winner;
        ASSERT_EQ(storage->RecordMatches({match}), StorageStatus::Ok);
        for (int seat = 0; seat < 2; ++seat) {
            storage->FindPlayer(c.serial[seat], after[seat]);
            EXPECT_EQ(after[seat].points - before[seat].points, c.moved[seat])
                << c.serial[0] << " " << c.serial[1] << " seat " << seat;
        }
    }
    ExecOutside(path,
                "CREATE TRIGGER full BEFORE INSERT ON matches BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    PlayerRecord before;
    storage->FindPlayer(1, before);
    MatchRecord match;
    match.serial[0] = 1;
    match.serial[1] = 2;
    match.winner = 0;
    EXPECT_EQ(storage->RecordMatches({match}), StorageStatus::Failed);
    PlayerRecord after;
    storage->FindPlayer(1, after);
    EXPECT_EQ(after.points, before.points);
    EXPECT_EQ(after.played, before.played);
}

}  // namespace
}  // namespace server
