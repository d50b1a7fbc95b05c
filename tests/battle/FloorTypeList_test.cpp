/*
 * Checks which of the nine floors of a board a skill may pick. Each table row builds an occupancy
 * map and a skill from plain ints, passes both to SetSelectTeam with the acting hero's floor, and
 * compares the floors marked SELECT as a set. The animation type gives the starting choice,
 * occupied or free floors, and the skill's codes then change it in list order, so some rows differ
 * in order alone. The last test covers OccupiedFloorsOf, which makes the same kind of map from a
 * list of heroes.
 */
#include "battle/rules/FloorTypeList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

using A = ANIM_TYPE;
using rules::OccupiedFloors;

// A floor not listed stays false, that is, free. Floors must not be negative, because the cast
// would turn -1 into a huge index.
OccupiedFloors Occupied(std::initializer_list<int> floors) {
    OccupiedFloors occupied{};
    for (int f : floors)
        occupied[static_cast<size_t>(f)] = true;
    return occupied;
}

// Codes are narrowed to a byte, so 255 is the largest that keeps its value; 256 would arrive as 0
// and name floor 0.
Skilldata Skill(ANIM_TYPE anim, std::initializer_list<int> codes) {
    Skilldata skill;
    skill.Animtype = anim;
    for (int code : codes)
        skill.DisablefloorList.push_back(static_cast<uint8_t>(code));
    return skill;
}

// The selectable floors of a map, as a set.
std::set<int> Selectable(const rules::FloorTypeList& map) {
    std::set<int> floors;
    for (int i = 0; i < 9; ++i) {
        if (map[static_cast<size_t>(i)] == FLOORTYPE::SELECT) floors.insert(i);
    }
    return floors;
}

// Floors 0-2 are the front, 3-5 the middle and 6-8 the back, and a line is the floors with equal
// remainder by 3. kFront keeps the lowest occupied floor of each line: 1, 3, 6, 8 becomes 1, 3, 8,
// as 3 hides 6. kSame keeps the acting hero's line, so from 5 it leaves 2, 5, 8.
constexpr int kFront = 100, kSame = 42, kFrontFloor = 101, kMid = 102, kBack = 103, kSelf = 105;

TEST(FloorTypeList, SelectableFloorsByRule) {
    struct Case {
        std::string name;
        ANIM_TYPE anim;
        std::initializer_list<int> occupied;
        std::initializer_list<int> codes;
        int acting;
        std::set<int> selectable;
    };
    // Copying this list into a row copies no numbers, only a view of them, so it has to live as
    // long as the table.
    const std::initializer_list<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const Case cases[] = {
        {"strike takes occupied floors", A::THROW, {0, 4, 8}, {}, 0, {0, 4, 8}},
        {"move takes free floors", A::MOVE, {0, 4, 8}, {}, 0, {1, 2, 3, 5, 6, 7}},
        {"front attack, heroes at 1 and 7", A::DIRECTLY, {1, 7}, {kFront}, 0, {1}},
        {"front attack, heroes at 1, 4 and 7", A::DIRECTLY, {1, 4, 7}, {kFront}, 0, {1}},
        {"front attack keeps each row's front", A::DIRECTLY, {3, 6, 1, 8}, {kFront}, 0, {3, 1, 8}},
        {"same line from 5", A::THROW, all, {kSame}, 5, {2, 5, 8}},
        {"same line from 5 minus the first step", A::THROW, {0, 2, 5}, {kSame}, 5, {2, 5}},
        {"same line from 0", A::THROW, all, {kSame}, 0, {0, 3, 6}},
        {"same line from 7", A::THROW, all, {kSame}, 7, {1, 4, 7}},
        {"same line from 9 does nothing", A::THROW, all, {kSame}, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"same line from a negative floor does nothing", A::THROW, {4}, {kSame}, -1, {4}},
        {"front floor", A::THROW, all, {kFrontFloor}, 0, {0, 1, 2}},
        {"mid floor", A::THROW, all, {kMid}, 0, {3, 4, 5}},
        {"back floor", A::THROW, all, {kBack}, 0, {6, 7, 8}},
        {"self floor", A::THROW, {0, 4}, {kSelf}, 4, {4}},
        {"self floor even on a move map", A::MOVE, {4}, {kSelf}, 4, {4}},
        {"self floor off the board leaves nothing", A::THROW, all, {kSelf}, 9, {}},
        {"code then plain floors, in list order", A::THROW, all, {kFrontFloor, 1}, 0, {0, 2}},
        {"self floor replaces earlier exclusions", A::THROW, all, {3, kSelf}, 3, {3}},
        {"plain floor after self floor excludes it", A::THROW, all, {kSelf, 3}, 3, {}},
        {"front attack then same line", A::THROW, {0, 3, 4, 5}, {kFront, kSame}, 4, {4}},
        {"front attack then same line from 1", A::THROW, {1, 3, 4, 5}, {kFront, kSame}, 1, {1}},
        {"unknown bytes name no floor",
         A::THROW,
         all,
         {9, 41, 104, 106, 255},
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"empty board for a strike", A::THROW, {}, {kFront}, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Selectable(rules::SetSelectTeam(Occupied(c.occupied), Skill(c.anim, c.codes), c.acting)),
                  c.selectable)
            << c.name;
    }
}

TEST(FloorTypeList, MapHoldsOnlyDisableOrSelect) {
    const auto map = rules::SetSelectTeam(Occupied({1, 2}), Skill(ANIM_TYPE::THROW, {kFront}), 0);
    for (FLOORTYPE type : map)
        EXPECT_NE(type, FLOORTYPE::ACTION);
}

// TEAM1 is left with 0 and 8: floor 1 is on the other board, the hero on 4 is dead, and 12 lies
// outside the nine floors and is skipped.
TEST(FloorTypeList, OccupiedFloorsOfOneBoardAndOnlyTheLiving) {
    const std::vector<rules::HeroOnBoard> heroes = {
        {TeamIndex::TEAM1, 0, HEROTYPE::HUMAN_WARRIOR, 100, true},
        {TeamIndex::TEAM2, 1, HEROTYPE::HUMAN_WARRIOR, 100, true},
        {TeamIndex::TEAM1, 4, HEROTYPE::HUMAN_WARRIOR, 0, false},
        {TeamIndex::TEAM1, 8, HEROTYPE::HUMAN_WARRIOR, 5, true},
        {TeamIndex::TEAM1, 12, HEROTYPE::HUMAN_WARRIOR, 5, true},
    };
    EXPECT_EQ(rules::OccupiedFloorsOf(heroes, TeamIndex::TEAM1), Occupied({0, 8}));
    EXPECT_EQ(rules::OccupiedFloorsOf(heroes, TeamIndex::TEAM2), Occupied({1}));
}

}  // namespace
