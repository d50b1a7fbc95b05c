// Two lobby servers and two match servers on one PostgreSQL database, four real games. Two matches on
// the two match servers at once, then both lobby servers give every player the same rank record. A
// second pair of matches: one match server is killed in the middle of its match while the database
// restarts; the other match plays to its end, its result is stored once the database is back, and
// nothing stored before is touched.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "common/PostgresCluster.h"
#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr double kRate = 4.0;
constexpr auto kMatchLimit = 150s;

struct Player {
    std::string name;
    uint64_t seed;
    int lobby;  // which lobby server it visits
    int match;  // which match server it plays on
};

// Alice and Bob play on the first match server, Cara and Dan on the second; each pair visits both
// lobby servers, as a balancer may send any player to any of them.
const Player kPlayers[] = {{"Alice", 1, 0, 0}, {"Bob", 2, 1, 0}, {"Cara", 3, 0, 1}, {"Dan", 4, 1, 1}};

class SharedDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cluster_.running()) << cluster_.error();
        url_ = cluster_.NewDatabase();
        ASSERT_FALSE(url_.empty()) << cluster_.error();
    }

    std::unique_ptr<ServerProcess> Start(const char* mode) {
        auto server =
            std::make_unique<ServerProcess>(std::vector<std::string>{mode, "--pace", RateArgument(kRate)},
                                            std::vector<std::string>{"NINEFOLD_DB=" + url_});
        EXPECT_TRUE(server->started()) << server->Log();
        return server;
    }

    // Each player keeps its profile folder (its serial) from one match to the next.
    std::unique_ptr<AutoplayClient> Play(const Player& player) {
        AutoplaySetup setup;
        setup.name = player.name;
        setup.seed = player.seed;
        setup.rate = kRate;
        setup.lobby_port = lobbies_[player.lobby]->lobby_port();
        setup.match_port = matches_[player.match]->match_port();
        setup.profile = profiles_.path() + "/" + player.name;
        return std::make_unique<AutoplayClient>(setup);
    }

    PostgresCluster& cluster_ = PostgresCluster::Shared();
    std::string url_;
    ScratchFolder profiles_;
    std::unique_ptr<ServerProcess> lobbies_[2];
    std::unique_ptr<ServerProcess> matches_[2];
};

TEST_F(SharedDatabase, TwoLobbyAndTwoMatchServersAgreeAndAKilledMatchServerEndsOnlyItsOwnMatch) {
    for (int i = 0; i < 2; ++i) {
        lobbies_[i] = Start("--lobby-only");
        matches_[i] = Start("--match-only");
        ASSERT_TRUE(lobbies_[i]->started() && matches_[i]->started());
    }

    // Round one: both matches play to their end.
    std::vector<std::unique_ptr<AutoplayClient>> games;
    for (const Player& player : kPlayers)
        games.push_back(Play(player));
    for (size_t i = 0; i < games.size(); ++i) {
        const auto exit = games[i]->program().Wait(kMatchLimit);
        ASSERT_TRUE(exit) << kPlayers[i].name << ":\n" << games[i]->program().Err();
        EXPECT_EQ(*exit, 0) << games[i]->program().Err();
    }
    std::map<std::string, int32_t> serials;
    for (int m = 0; m < 2; ++m) {
        const std::optional<MatchStartLine> start = FindMatchStart(matches_[m]->Log());
        ASSERT_TRUE(start) << matches_[m]->Log();
        for (const std::string& name : start->names)
            serials[name] = start->SerialOf(name);
        EXPECT_TRUE(matches_[m]->WaitForLog("] match 1 ended:", 10s)) << matches_[m]->Log();
    }
    ASSERT_EQ(serials.size(), 4u);
    // Every player's record, asked of both lobby servers: the same, and positions 1 to 4 without a gap.
    std::map<int32_t, int> positions;
    for (const auto& [name, serial] : serials) {
        const std::optional<RankRecord> first = AskRank(lobbies_[0]->lobby_port(), serial);
        const std::optional<RankRecord> second = AskRank(lobbies_[1]->lobby_port(), serial);
        ASSERT_TRUE(first && second) << name;
        EXPECT_EQ(first->ranking, second->ranking) << name;
        EXPECT_EQ(first->points, second->points) << name;
        EXPECT_EQ(first->played, 1) << name;
        EXPECT_EQ(second->played, 1) << name;
        EXPECT_TRUE(first->points == 25 || first->points == -10) << name << " " << first->points;
        ++positions[first->ranking];
    }
    EXPECT_EQ(positions, (std::map<int32_t, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    const std::string db = url_.substr(14, url_.find('?') - 14);  // postgresql:///NAME?...
    EXPECT_EQ(cluster_.Number(db, "SELECT COUNT(*) FROM matches"), 2);
    const long long points_before = cluster_.Number(db, "SELECT SUM(points) FROM players");
    EXPECT_EQ(points_before, 2 * (25 - 10));

    // Round two: the first match server dies in the middle of its match while the database restarts.
    games.clear();
    for (const Player& player : kPlayers)
        games.push_back(Play(player));
    for (int m = 0; m < 2; ++m)
        ASSERT_TRUE(matches_[m]->WaitForLog("] match 2 started:", 60s)) << matches_[m]->Log();
    ASSERT_TRUE(cluster_.Stop()) << cluster_.error();
    matches_[0]->Kill();
    // What the games of the killed server do next (they try to take their seats back, then report the
    // unfinished match as a defeat from the lobby) is not this test's matter: they go with it.
    for (int i = 0; i < 2; ++i)
        games[i]->program().Kill();
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(cluster_.Start()) << cluster_.error();

    // The other match is unaffected: both of its games end normally, one winner.
    const auto cara = games[2]->program().Wait(kMatchLimit);
    const auto dan = games[3]->program().Wait(kMatchLimit);
    ASSERT_TRUE(cara && dan) << matches_[1]->Log();
    EXPECT_EQ(*cara, 0) << games[2]->program().Err();
    EXPECT_EQ(*dan, 0) << games[3]->program().Err();
    const std::vector<MatchReport> cara_reports = MatchReports(games[2]->program().Out());
    const std::vector<MatchReport> dan_reports = MatchReports(games[3]->program().Out());
    ASSERT_EQ(cara_reports.size(), 1u) << games[2]->program().Out();
    ASSERT_EQ(dan_reports.size(), 1u) << games[3]->program().Out();
    EXPECT_NE(cara_reports[0].win, dan_reports[0].win);

    // Stored once the database was back: the two matches of round one untouched, the surviving one of
    // round two added with its points; nothing of the killed server's match.
    EXPECT_EQ(matches_[1]->Stop(), 0) << matches_[1]->Log();
    EXPECT_NE(matches_[1]->Log().find("match records stored: 2, lost: 0"), std::string::npos)
        << matches_[1]->Log();
    EXPECT_EQ(cluster_.Number(db, "SELECT COUNT(*) FROM matches"), 3);
    EXPECT_EQ(cluster_.Number(db, "SELECT SUM(points) FROM players"), points_before + 25 - 10);
    for (const char* name : {"Cara", "Dan"}) {
        const std::optional<RankRecord> first = AskRank(lobbies_[0]->lobby_port(), serials[name]);
        const std::optional<RankRecord> second = AskRank(lobbies_[1]->lobby_port(), serials[name]);
        ASSERT_TRUE(first && second) << name;
        EXPECT_EQ(first->played, 2) << name;
        EXPECT_EQ(first->points, second->points) << name;
        EXPECT_EQ(first->ranking, second->ranking) << name;
    }
    for (const char* name : {"Alice", "Bob"}) {
        const std::optional<RankRecord> record = AskRank(lobbies_[1]->lobby_port(), serials[name]);
        ASSERT_TRUE(record) << name;
        EXPECT_EQ(record->played, 1) << name;
    }
    for (auto& lobby : lobbies_)
        EXPECT_EQ(lobby->Stop(), 0) << lobby->Log();
}

}  // namespace
}  // namespace testing_support
