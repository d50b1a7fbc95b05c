/*
 * Checks how GetRankResultPoint turns a ranking and points into a tier.
 */
#include "battle/rules/RankTier.h"

#include <gtest/gtest.h>

namespace {

TEST(RankTier, TiersByRankingAndPoints) {
    struct Case {
        int ranking;
        int point;
        int tier;
    };
    // From ranking 6 on, the tier is points / 100, capped at 9: 899 gives 8. Division drops the
    // fraction, so -99 gives 0, while -100 gives -1, seen as 255.
    const Case cases[] = {
        {-1, 0, 11},   {1, 5000, 11},  {0, 0, 11},     {-100, -100, 11}, {2, 0, 10},
        {5, 9999, 10}, {3, -500, 10},  {6, 950, 9},    {6, 900, 9},      {6, 899, 8},
        {6, 0, 0},     {6, 99, 0},     {6, 100, 1},    {7, 450, 4},      {1000, 799, 7},
        {6, -99, 0},   {6, -100, 255}, {6, -150, 255}, {6, -250, 254},   {6, 2147483647, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::GetRankResultPoint(c.ranking, c.point), c.tier) << c.ranking << "/" << c.point;
    }
}

}  // namespace
