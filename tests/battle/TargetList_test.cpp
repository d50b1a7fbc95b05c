/*
 * Checks how a list of floors becomes a list of heroes hit, and which board a skill aims at.
 * SelectFloor supplies the floors in the first test; TargetHeroIndices then returns positions in
 * the hero list, in floor order rather than list order.
 */
#include "battle/rules/TargetList.h"

#include <gtest/gtest.h>

#include "battle/rules/PatternFloors.h"
#include "battle/rules/TeamRules.h"

namespace {

using rules::HeroOnBoard;

HeroOnBoard At(TeamIndex team, int pos, bool alive = true) {
    return {team, pos, HEROTYPE::ORC_WARRIOR, 50, alive};
}

TEST(TargetList, HorizontalOnFourHitsFourThenOne) {
    const std::vector<HeroOnBoard> heroes = {At(TeamIndex::TEAM2, 1), At(TeamIndex::TEAM1, 4),
                                             At(TeamIndex::TEAM2, 4), At(TeamIndex::TEAM2, 5)};
    // The floors are 4, 7, 1: index 2 stands on 4, nobody on 7, index 0 on 1. Index 1 is on the
    // other team's board.
    EXPECT_EQ(
        rules::TargetHeroIndices(heroes, TeamIndex::TEAM2, rules::SelectFloor(4, TARGET_TYPE::HORIZONTAL)),
        (std::vector<size_t>{2, 0}));
}

TEST(TargetList, FirstLivingHeroOfTheListPerFloor) {
    const std::vector<HeroOnBoard> heroes = {At(TeamIndex::TEAM1, 3, false), At(TeamIndex::TEAM1, 3),
                                             At(TeamIndex::TEAM1, 3), At(TeamIndex::TEAM1, 0)};
    // Index 0 is dead, so index 1 takes floor 3 and index 2 is passed over.
    EXPECT_EQ(rules::TargetHeroIndices(heroes, TeamIndex::TEAM1, {3, 6, 0}), (std::vector<size_t>{1, 3}));
    EXPECT_TRUE(rules::TargetHeroIndices(heroes, TeamIndex::TEAM2, {3, 0}).empty());
    EXPECT_TRUE(rules::TargetHeroIndices(heroes, TeamIndex::TEAM1, {}).empty());
}

TEST(TeamRules, AimedBoardAndOtherTeam) {
    EXPECT_EQ(rules::OtherTeam(TeamIndex::TEAM1), TeamIndex::TEAM2);
    EXPECT_EQ(rules::OtherTeam(TeamIndex::TEAM2), TeamIndex::TEAM1);
    // END has no opponent and comes back unchanged.
    EXPECT_EQ(rules::OtherTeam(TeamIndex::END), TeamIndex::END);
    EXPECT_EQ(rules::AimedBoard(TeamIndex::TEAM2, TARGET_FLOOR::ENEMY_FLOOR), TeamIndex::TEAM1);
    EXPECT_EQ(rules::AimedBoard(TeamIndex::TEAM2, TARGET_FLOOR::MY_FLOOR), TeamIndex::TEAM2);
    EXPECT_EQ(rules::AimedBoard(TeamIndex::TEAM1, TARGET_FLOOR::END), TeamIndex::TEAM1);
}

}  // namespace
