// The lobby's record of running matches: which watch id opens which match, what the lobby lists, and
// what a late or made-up id is told.
#include "server/match/RunningMatches.h"

#include <gtest/gtest.h>

#include <set>

namespace server {
namespace {

using State = RunningMatches::State;

TEST(RunningMatches, AWatchIdOpensItsMatchUntilItEndsAndIsThenToldFinished) {
    RunningMatches running;
    const int32_t first = running.Add(2, 7, {"Ari", "Bo"}, {1, 2});
    const int32_t second = running.Add(0, 8, {"Cy", "Di"}, {3, 4});
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    running.SetWatchers(7, 5);
    const auto found = running.Find(first);
    EXPECT_EQ(found.state, State::Running);
    EXPECT_EQ(found.lane, 2);
    EXPECT_EQ(found.match_id, 7u);
    EXPECT_EQ(found.watchers, 5u);

    const uint64_t before = running.changes();
    running.Finished(7);
    running.Finished(7);  // a second end changes nothing
    EXPECT_EQ(running.changes(), before + 1);
    EXPECT_EQ(running.Find(first).state, State::Finished);
    EXPECT_EQ(running.Find(second).state, State::Running);
    // Ids no match of this server ever had (another server's, or made up): ids are positive.
    for (int32_t made_up : {0, -5})
        EXPECT_EQ(running.Find(made_up).state, State::Unknown);
    running.SetWatchers(7, 3);  // the ended match's count goes nowhere
    EXPECT_EQ(running.running(), 1u);
}

TEST(RunningMatches, TheLobbyListsTheNewestMatchesFirstAndAsManyAsAsked) {
    RunningMatches running;
    std::vector<int32_t> ids;
    for (uint64_t match = 1; match <= 5; ++match)
        ids.push_back(
            running.Add(0, match, {"a" + std::to_string(match), "b" + std::to_string(match)}, {0, 0}));
    running.Finished(5);
    const auto listed = running.Newest(3);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].watch_id, ids[3]);
    EXPECT_EQ(listed[0].names[1], "b4");
    EXPECT_EQ(listed[1].watch_id, ids[2]);
    EXPECT_EQ(listed[2].watch_id, ids[1]);
    EXPECT_EQ(running.Newest(10).size(), 4u);
}

// Ended matches are remembered only so long: the record never grows with the server's age.
TEST(RunningMatches, OnlyTheLatestEndedMatchesAreRemembered) {
    RunningMatches running;
    const std::size_t kMany = RunningMatches::kRememberedFinished + 10;
    std::vector<int32_t> ids;
    std::set<int32_t> distinct;
    for (uint64_t match = 0; match < kMany; ++match) {
        ids.push_back(running.Add(0, match, {"a", "b"}, {0, 0}));
        distinct.insert(ids.back());
        running.Finished(match);
    }
    EXPECT_EQ(distinct.size(), kMany) << "no id is handed out twice while remembered";
    EXPECT_EQ(running.running(), 0u);
    EXPECT_EQ(running.Find(ids.front()).state, State::Unknown);
    EXPECT_EQ(running.Find(ids[9]).state, State::Unknown);
    EXPECT_EQ(running.Find(ids[10]).state, State::Finished);
    EXPECT_EQ(running.Find(ids.back()).state, State::Finished);
}

}  // namespace
}  // namespace server
