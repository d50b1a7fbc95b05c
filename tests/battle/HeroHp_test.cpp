#include "battle/rules/HeroHp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(HeroHp, SkillAmountsStayWithinZeroAndTheMaximum) {
    struct Case {
        float hp, max, amount, out;
        bool dead;
    };
    const Case cases[] = {
        {80, 100, -30, 100, false},  // heal capped at the maximum
        {30, 100, 50, 0, true},      // damage beyond the remaining hit points leaves exactly 0
        {30, 100, 30, 0, true},        {30, 100, 0, 30, false},  // a buff or debuff skill
        {30, 100, 29.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        const float hp = rules::OnDamageHp(c.hp, c.max, c.amount);
        EXPECT_EQ(hp, c.out) << c.hp << " " << c.amount;
        EXPECT_EQ(rules::IsDeadHp(hp), c.dead) << c.hp << " " << c.amount;
    }
    EXPECT_EQ(rules::OnDamageHp(30, 100, std::numeric_limits<float>::quiet_NaN()), 30);
}

TEST(HeroHp, DamageOverTimeNeverKills) {
    struct Case {
        float hp, max, damage, out;
    };
    const Case cases[] = {
        {5, 100, 12, 1},                                 // below 0 becomes 1
        {10, 100, 10, 1},                                // exactly 0 also leaves the hero standing
        {50, 100, 10, 40},         {95, 100, -30, 100},  // heals are capped
        {0.5f, 100, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::BuffDamageHp(c.hp, c.max, c.damage), c.out) << c.hp << " " << c.damage;
}

TEST(HeroHp, NewMaximumKeepsTheShareOfHealth) {
    EXPECT_FLOAT_EQ(rules::SetMaxHpScaled(60, 100, 150), 90);
    EXPECT_FLOAT_EQ(rules::SetMaxHpScaled(100, 100, 180), 180);
    EXPECT_FLOAT_EQ(rules::SetMaxHpScaled(50, 100, 50), 25);
    // No old maximum: nothing to scale, the hit points stay within the new one.
    EXPECT_EQ(rules::SetMaxHpScaled(0, 0, 150), 0);
    EXPECT_EQ(rules::SetMaxHpScaled(200, 0, 150), 150);
    EXPECT_TRUE(std::isfinite(rules::SetMaxHpScaled(10, -5, 150)));
}

TEST(HeroHp, ShownHitPointsRoundHalvesToEvenWithinShortRange) {
    EXPECT_EQ(rules::GetHptoShort(80.5f), 80);
    EXPECT_EQ(rules::GetHptoShort(81.5f), 82);
    EXPECT_EQ(rules::GetHptoShort(0.4f), 0);
    EXPECT_EQ(rules::GetHptoShort(1e9f), 32767);
    EXPECT_EQ(rules::GetHptoShort(-1e9f), -32768);
}

}  // namespace
