/*
 * Checks the turn order built from each hero's SP, which the functions read through a callback so
 * that any hero type fits. SortBySp puts the highest first and keeps the order of equals;
 * FirstReadyHero then returns the index of the first hero with at least 100, or nothing.
 */
#include "battle/rules/TurnOrder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

struct Hero {
    std::string name;
    float sp;
};

float SpOf(const Hero& h) {
    return h.sp;
}

std::string Names(const std::vector<Hero>& heroes) {
    std::string names;
    for (const Hero& h : heroes)
        names += h.name;
    return names;
}

TEST(TurnOrder, HighestSpFirstEqualSpKeepsOrder) {
    std::vector<Hero> heroes = {{"a", 50}, {"b", 120}, {"c", 50}, {"d", 120}, {"e", -20}, {"f", 50}};
    rules::SortBySp(heroes, SpOf);
    EXPECT_EQ(Names(heroes), "bdacfe");
}

TEST(TurnOrder, NaNSortsLastWithoutBreakingTheOrder) {
    // NaN compares false with everything, so a plain comparison would break the ordering the sort
    // relies on.
    std::vector<Hero> heroes = {{"a", std::numeric_limits<float>::quiet_NaN()}, {"b", 10}, {"c", 30}};
    rules::SortBySp(heroes, SpOf);
    EXPECT_EQ(Names(heroes), "cba");
}

TEST(TurnOrder, FirstReadyHeroInListOrder) {
    const std::vector<Hero> heroes = {{"a", 99.9f}, {"b", 100}, {"c", 150}};
    // The answer is b with exactly 100, not c with 150: list order counts, not the highest value.
    EXPECT_EQ(rules::FirstReadyHero(heroes, SpOf), 1u);
    EXPECT_FALSE(rules::FirstReadyHero(std::vector<Hero>{{"a", 99.99f}}, SpOf));
    EXPECT_FALSE(rules::FirstReadyHero(std::vector<Hero>{}, SpOf));
}

TEST(TurnOrder, TenHeroesFromZeroActInShuffledOrder) {
    // All gain the same SP each frame; after the frame that takes them past 100
    // the first of the list acts, then the next one without gauge time passing.
    std::vector<Hero> heroes;
    for (int i = 0; i < 10; ++i)
        heroes.push_back({std::string(1, static_cast<char>('a' + i)), 0});
    int frames = 0;
    // Four steps of 25 reach exactly 100, and the sorting in between must leave the equal heroes
    // in place.
    while (!rules::FirstReadyHero(heroes, SpOf)) {
        for (Hero& h : heroes)
            h.sp += 25;
        rules::SortBySp(heroes, SpOf);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(*rules::FirstReadyHero(heroes, SpOf), 0u);
    // The first hero drops to 50 while nine stay at 100, so it goes to the end and b moves up.
    heroes[0].sp -= 50;  // a skill of cost 50
    rules::SortBySp(heroes, SpOf);
    EXPECT_EQ(heroes[0].name, "b");
    EXPECT_EQ(*rules::FirstReadyHero(heroes, SpOf), 0u);
    EXPECT_EQ(heroes.back().name, "a");
}

}  // namespace
