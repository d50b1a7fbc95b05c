#include "battle/rules/DefenceDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using rules::CalcDeffenceDamage;

TEST(DefenceDamage, DefenceAndPenetration) {
    struct Case {
        float a, d, pen, cpen, out;
    };
    const Case cases[] = {
        {30, 100, 0, 0, 15},      // defence 100 halves
        {30, 0, 0, 0, 30},        // no defence: factor exactly 1
        {40, 20, 0, 30, 40},      // flat penetration above the defence: passes unreduced
        {60, 50, 0.5f, 10, 50},   // (50 - 10) x 0.5 = 20 -> 60 x 100 / 120
        {40, 30, 0, 30, 40},      // exactly used up
        {80, -20, 0, 0, 60},      // negative defence: 2 - 100/80 = 0.75
        {80, -20, 0.5f, 30, 60},  // penetration is not applied to a defence of 0 or less
        {10, 300, 0, 0, 2.5f},   {0, 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CalcDeffenceDamage(c.a, c.d, c.pen, c.cpen), c.out)
            << c.a << " " << c.d << " " << c.pen << " " << c.cpen;
    }
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(30, 100), 15);  // defaults: no penetration
}

TEST(DefenceDamage, PenetrationAboveOneTurnsDefenceNegative) {
    // (40 - 0) x (1 - 1.2) = -8: the low-defence branch with D = -8.
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(92, 40, 1.2f, 0), 92 * (2 - 100.0f / 92));
}

TEST(DefenceDamage, VeryLowDefenceNeverHealsAndMinusOneHundredHasAValue) {
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(30, -50), 0);  // factor 2 - 100/50 = 0
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(30, -73), 0);  // the formula's -1.7 would heal
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(30, -99.9f), 0);
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(30, -100), 0);    // no value there: the floor
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(30, -150), 120);  // 2 - 100/(-50) = 4, as the formula says
    EXPECT_TRUE(std::isfinite(CalcDeffenceDamage(30, -std::numeric_limits<float>::infinity())));
    // A positive defence pushed to exactly -100 by penetration above 1.
    EXPECT_FLOAT_EQ(CalcDeffenceDamage(30, 50, 3, 0), 0);
}

TEST(DefenceDamage, ResultIsAlwaysFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float max = std::numeric_limits<float>::max();
    const float just_above = std::nextafter(-100.0f, 0.0f);
    const float inputs[][4] = {
        {max, just_above, 0, 0}, {-max, just_above, 0, 0}, {max, 0, 0, 0},   {max, 1e-30f, 0, 0},
        {nan, 10, 0, 0},         {10, nan, 0, 0},          {10, 10, nan, 0}, {10, 10, 0, nan},
        {inf, 10, 0, 0},         {inf, -50, 0, 0},         {10, inf, 0, 0},  {10, 50, inf, 0},
        {30, -99.5f, 0, 0},
    };
    for (const auto& in : inputs) {
        const float out = CalcDeffenceDamage(in[0], in[1], in[2], in[3]);
        EXPECT_TRUE(std::isfinite(out))
            << in[0] << " " << in[1] << " " << in[2] << " " << in[3] << " -> " << out;
    }
}

}  // namespace
