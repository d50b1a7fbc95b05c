// What every storage backend must do alike, each case run on SQLite and on PostgreSQL: what it keeps
// across openings, the ranking order, serials and unknown players told apart, failures reported as
// failures and all-or-nothing batches, the match recorder's retries, refereed points moving with their
// record.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/log.h"
#include "server/storage/MatchRecorder.h"
#include "server/storage/Schema.h"
#include "support/StorageBackends.h"

namespace server {
namespace {

using server_test::BackendKind;
using server_test::StorageBackend;

class StorageTest : public ::testing::TestWithParam<BackendKind> {
  protected:
    void SetUp() override {
        std::string error;
        backend_ = server_test::MakeBackend(GetParam(), error);
        ASSERT_NE(backend_, nullptr) << error;
    }

    std::unique_ptr<Storage> OpenOrFail() {
        std::string error;
        auto storage = backend_->Open(error);
        EXPECT_NE(storage, nullptr) << error;
        return storage;
    }

    void Exec(const std::string& sql) {
        std::string error;
        ASSERT_TRUE(backend_->Exec(sql, error)) << error;
    }

    std::unique_ptr<StorageBackend> backend_;
};

TEST_P(StorageTest, ReopeningMigratesNothingAndKeepsEveryRecord) {
    {
        auto storage = OpenOrFail();
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(backend_->SchemaVersion(), LatestSchemaVersion());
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
        auto storage = OpenOrFail();
        ASSERT_NE(storage, nullptr);
        PlayerRecord player;
        ASSERT_EQ(storage->FindPlayer(1234, player), StorageStatus::Ok);
        EXPECT_EQ(player.name, "Ari");
        // The reported win and the refereed one.
        EXPECT_EQ(player.points, 50);
        EXPECT_EQ(player.played, 2);
        EXPECT_EQ(player.won, 2);
    }
    EXPECT_EQ(backend_->SchemaVersion(), LatestSchemaVersion());
    EXPECT_EQ(backend_->Query("SELECT rounds FROM matches WHERE player1_serial = 1234"), 17);
    EXPECT_EQ(backend_->Query("SELECT winner FROM matches"), 1);
}

TEST_P(StorageTest, RefusesADatabaseOfANewerSchema) {
    ASSERT_NE(OpenOrFail(), nullptr);
    Exec(GetParam() == BackendKind::Sqlite ? "PRAGMA user_version = 999"
                                           : "UPDATE schema_version SET version = 999");
    std::string error;
    EXPECT_EQ(backend_->Open(error), nullptr);
    EXPECT_NE(error.find("newer than this server"), std::string::npos) << error;
}

TEST_P(StorageTest, RanksByPointsThenByEarlierRegistration) {
    auto storage = OpenOrFail();
    ASSERT_NE(storage, nullptr);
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
    EXPECT_EQ(storage->EntriesAbove(777, 3, entries), StorageStatus::NotFound);
}

TEST_P(StorageTest, DuplicateSerialsAndUnknownPlayersAreToldApart) {
    auto storage = OpenOrFail();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->AddPlayer(5), StorageStatus::Ok);
    EXPECT_EQ(storage->AddPlayer(5), StorageStatus::Duplicate);
    EXPECT_EQ(storage->RecordEndGame(6, "x", 25, true), StorageStatus::NotFound);
    PlayerRecord player;
    EXPECT_EQ(storage->FindPlayer(6, player), StorageStatus::NotFound);
    // Text goes in as a value, never as SQL.
    EXPECT_EQ(storage->RecordEndGame(5, "x'); DROP TABLE players; --", 25, true), StorageStatus::Ok);
    ASSERT_EQ(storage->FindPlayer(5, player), StorageStatus::Ok);
    EXPECT_EQ(player.name, "x'); DROP TABLE players; --");
    // A taken serial inside a transaction leaves the transaction usable: the lobby draws another one.
    ASSERT_EQ(storage->Begin(), StorageStatus::Ok);
    EXPECT_EQ(storage->AddPlayer(5), StorageStatus::Duplicate);
    EXPECT_EQ(storage->AddPlayer(7), StorageStatus::Ok);
    ASSERT_EQ(storage->Commit(), StorageStatus::Ok);
    EXPECT_EQ(storage->FindPlayer(7, player), StorageStatus::Ok);
    // An import with a taken serial stores none of its players.
    std::vector<ImportedPlayer> import(3);
    const int32_t import_serials[] = {8, 5, 9};
    for (int i = 0; i < 3; ++i) {
        import[i].record.serial = import_serials[i];
        import[i].record.name = "i\"\\," + std::to_string(i);
    }
    EXPECT_EQ(storage->ImportPlayers(import), StorageStatus::Duplicate);
    EXPECT_EQ(storage->FindPlayer(8, player), StorageStatus::NotFound);
    import[1].record.serial = 10;
    ASSERT_EQ(storage->ImportPlayers(import), StorageStatus::Ok);
    ASSERT_EQ(storage->FindPlayer(10, player), StorageStatus::Ok);
    EXPECT_EQ(player.name, "i\"\\,1");
}

TEST_P(StorageTest, AFailedWriteIsReportedAndChangesNothing) {
    auto storage = OpenOrFail();
    ASSERT_NE(storage, nullptr);
    ASSERT_EQ(storage->AddPlayer(1), StorageStatus::Ok);
    ASSERT_TRUE(backend_->AddFault("no_players", "INSERT", "players", "", "disk says no"));
    ASSERT_TRUE(backend_->AddFault("no_updates", "UPDATE", "players", "", "disk says no"));
    ASSERT_TRUE(backend_->AddFault("second_match_fails", "INSERT", "matches",
                                   "(SELECT COUNT(*) FROM matches) >= 1", "disk says no"));
    EXPECT_EQ(storage->AddPlayer(2), StorageStatus::Failed);
    EXPECT_NE(storage->LastError().find("disk says no"), std::string::npos);
    EXPECT_EQ(storage->RecordEndGame(1, "a", 25, true), StorageStatus::Failed);
    MatchRecord match;
    EXPECT_EQ(storage->RecordMatches({match, match}), StorageStatus::Failed);
    // The batch is all or nothing: the first insert of it was rolled back.
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), 0);
    PlayerRecord player;
    ASSERT_EQ(storage->FindPlayer(1, player), StorageStatus::Ok);
    EXPECT_EQ(player.played, 0);
    // Inside a transaction: the failed call fails the commit, and nothing of the transaction stays.
    ASSERT_TRUE(backend_->DropFault("no_players"));
    ASSERT_EQ(storage->Begin(), StorageStatus::Ok);
    EXPECT_EQ(storage->AddPlayer(3), StorageStatus::Ok);
    EXPECT_EQ(storage->RecordEndGame(1, "a", 25, true), StorageStatus::Failed);
    storage->Rollback();
    EXPECT_EQ(storage->FindPlayer(3, player), StorageStatus::NotFound);
    // And the storage is usable again afterwards.
    EXPECT_EQ(storage->AddPlayer(4), StorageStatus::Ok);
}

TEST_P(StorageTest, MatchRecorderWritesEverythingQueuedBeforeStopAndLogsWhatItCouldNotStore) {
    base::Log log;
    auto sink = std::make_shared<base::CaptureSink>();
    log.AddSink(sink);
    {
        MatchRecorder recorder(OpenOrFail(), log);
        for (int i = 0; i < 20; ++i) {
            MatchRecord match;
            match.rounds = i;
            recorder.Record(match);
        }
        recorder.Stop();
        EXPECT_EQ(recorder.stored(), 20u);
    }
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), 20);

    // A full disk: the record is kept and tried again, and stored once there is room.
    ASSERT_TRUE(backend_->AddFault("full", "INSERT", "matches", "", "disk full"));
    MatchRecorder recorder(OpenOrFail(), log, std::chrono::milliseconds(10));
    MatchRecord kept;
    kept.rounds = 7;
    std::atomic<int> told{0};
    recorder.Record(kept, [&](bool stored) { told = stored ? 1 : -1; });
    recorder.Flush();
    EXPECT_EQ(recorder.waiting(), 1u);
    EXPECT_EQ(recorder.lost(), 0u);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(sink->Contains("could not store 1 finished match(es) yet"));
    ASSERT_TRUE(backend_->DropFault("full"));
    // The recorder counts the record as stored just before it tells the match, so wait for both.
    for (int i = 0; i < 500 && (recorder.stored() == 0 || told == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(recorder.stored(), 1u);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(backend_->Query("SELECT COUNT(*) FROM matches"), 21);

    // Still full when the server stops: the last attempt fails and every record is logged whole.
    ASSERT_TRUE(backend_->AddFault("full", "INSERT", "matches", "", "disk full"));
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
TEST_P(StorageTest, ARefereedMatchMovesPointsExactlyWhenItsRecordIsStored) {
    auto storage = OpenOrFail();
    ASSERT_NE(storage, nullptr);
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
    ASSERT_TRUE(backend_->AddFault("full", "INSERT", "matches", "", "disk full"));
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

// Histories are binary (any byte, zeros included) and come back by the match's id after a reopening;
// a match without one, or an unknown id, is NotFound.
TEST_P(StorageTest, MatchHistoriesAreKeptWithTheirMatchAndFetchedById) {
    std::string binary;
    for (int i = 0; i < 600; ++i)
        binary.push_back(static_cast<char>(i % 256));
    {
        auto storage = OpenOrFail();
        ASSERT_NE(storage, nullptr);
        MatchRecord with;
        with.history = binary;
        MatchRecord without;
        MatchRecord another;
        another.history = "NFMH";
        ASSERT_EQ(storage->RecordMatches({with, without, another}), StorageStatus::Ok);
    }
    auto storage = OpenOrFail();
    ASSERT_NE(storage, nullptr);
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

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values(BackendKind::Sqlite, BackendKind::Postgres),
                         [](const auto& info) { return std::string(server_test::BackendName(info.param)); });

}  // namespace
}  // namespace server
