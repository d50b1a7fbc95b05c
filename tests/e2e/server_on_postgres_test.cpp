// The all-in-one server (lobby and match in one process) on a PostgreSQL database named by --db: two
// real games are paired, play one whole match, and the database then holds the match with its history
// and both players' records and positions, as read back through the storage layer.
#include <gtest/gtest.h>

#include <chrono>

#include "battle/rules/MatchHistory.h"
#include "common/PostgresCluster.h"
#include "server/storage/OpenStorage.h"
#include "support/AutoplayClient.h"
#include "support/ServerProcess.h"
#include "support/TwoPlayerMatch.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Game seconds per wall second on both sides (server --pace, client --rate): a turn's 18 s are about a
// second, which a busy machine still keeps up with; the match's length is the battle's own.
constexpr double kRate = 16.0;
constexpr auto kMatchLimit = 120s;

TEST(ServerOnPostgres, OneServerPlaysAWholeMatchAndTheDatabaseHoldsItsRecordAndBothRanks) {
    PostgresCluster& cluster = PostgresCluster::Shared();
    ASSERT_TRUE(cluster.running()) << cluster.error();
    const std::string url = cluster.NewDatabase();
    ASSERT_FALSE(url.empty()) << cluster.error();

    ServerProcess server({"--db", url, "--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplayClient a(OnlineSetup(server, "Alice", 1, kRate));
    AutoplayClient b(OnlineSetup(server, "Bob", 2, kRate));
    const std::optional<TwoPlayerMatch> match = FinishMatch(server, a, b, kMatchLimit);
    ASSERT_TRUE(match);
    const int32_t winner = match->start.SerialOf(match->winner);
    const int32_t loser = match->start.SerialOf(match->loser);
    // The record is stored when the match ends; the stop reports it stored, nothing lost.
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_NE(server.Log().find("match records stored: 1, lost: 0"), std::string::npos) << server.Log();

    std::string error;
    const std::unique_ptr<server::Storage> storage = server::OpenStorage(url, error);
    ASSERT_TRUE(storage) << error;

    // One match, the first row; its history is the one the two games played, seat for seat.
    std::string bytes;
    EXPECT_EQ(storage->FetchMatchHistory(2, bytes), server::StorageStatus::NotFound);
    ASSERT_EQ(storage->FetchMatchHistory(1, bytes), server::StorageStatus::Ok) << storage->LastError();
    history::MatchHistory history;
    ASSERT_TRUE(history::Decode(bytes, history, error)) << error;
    for (int seat = 0; seat < 2; ++seat) {
        EXPECT_EQ(history.seats[seat].name, match->start.names[seat]);
        EXPECT_EQ(history.seats[seat].serial, match->start.serials[seat]);
    }
    EXPECT_FALSE(history.steps.empty());

    // Both players' records, world positions and the top list, as any lobby server on this database
    // reads them.
    struct Expected {
        std::string name;
        int32_t serial;
        int32_t points;
        int32_t won;
        int64_t position;
    };
    for (const Expected& expected :
         {Expected{match->winner, winner, 25, 1, 0}, Expected{match->loser, loser, -10, 0, 1}}) {
        server::PlayerRecord record;
        ASSERT_EQ(storage->FindPlayer(expected.serial, record), server::StorageStatus::Ok) << expected.serial;
        EXPECT_EQ(record.points, expected.points) << expected.serial;
        EXPECT_EQ(record.played, 1) << expected.serial;
        EXPECT_EQ(record.won, expected.won) << expected.serial;
        EXPECT_TRUE(record.listed) << expected.serial;
        EXPECT_EQ(record.name, expected.name);
        int64_t position = -1;
        ASSERT_EQ(storage->PositionOf(expected.serial, position), server::StorageStatus::Ok);
        EXPECT_EQ(position, expected.position) << expected.serial;
    }
    std::vector<server::RankEntry> top;
    ASSERT_EQ(storage->RankRange(0, 10, top), server::StorageStatus::Ok);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, match->winner);
    EXPECT_EQ(top[0].points, 25);
    EXPECT_EQ(top[1].name, match->loser);
    EXPECT_EQ(top[1].points, -10);
}

}  // namespace
}  // namespace testing_support
