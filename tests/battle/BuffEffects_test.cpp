/*
 * Checks how buffs turn into hit point changes at the end of a turn. An effect stores damage as a
 * positive number and healing as a negative one, while its text shows the opposite sign.
 * EndTurnBuff walks the buff list first and then adds recovery as a heal of its own.
 */
#include "battle/rules/BuffEffects.h"

#include <gtest/gtest.h>

namespace {

using rules::BuffHpEffect;
using rules::EndTurnBuff;
using rules::OnBuffDamage;

TEST(BuffEffects, HealAndDamageShowTheirRoundedPower) {
    struct Case {
        HeroActorStateBuff buff;
        float damage;
        const char* text;
        int icon;
    };
    // Halves round to the even neighbour: 2.5 shows as 2, 3.5 as 4 and 0.5 as 0. The damage field
    // keeps the unrounded value.
    const Case cases[] = {
        {HeroActorStateBuff(HEROBUFF::HEAL, 3, 2.5f), -2.5f, "+2", 3},
        {HeroActorStateBuff(HEROBUFF::HEAL, 3, 3.5f), -3.5f, "+4", 3},
        {HeroActorStateBuff(HEROBUFF::DAMAGE, 3, 12), 12, "-12", 5},
        {HeroActorStateBuff(HEROBUFF::HEAL, 0, 0.5f), -0.5f, "+0", 3},
    };
    for (const Case& c : cases) {
        const auto effect = OnBuffDamage(c.buff, 2);
        ASSERT_TRUE(effect) << c.text;
        EXPECT_EQ(*effect, (BuffHpEffect{c.buff, 2, c.damage, c.text, c.icon}));
    }
}

TEST(BuffEffects, OtherKindsDoNothingOverTime) {
    // 16 is END and 77 has no name; both are ignored like the buffs that only change attack or
    // defence.
    for (int kind : {0, 2, 4, 9, 15, 16, 77}) {
        EXPECT_FALSE(OnBuffDamage(HeroActorStateBuff(FromInt<HEROBUFF>(kind), 3, 5), 0)) << kind;
    }
}

TEST(BuffEffects, EndTurnRunsEachEntryWithItsIndexThenRecovery) {
    const rules::BuffList buffs{HeroActorStateBuff(HEROBUFF::PATTACKUP, 2, 9),
                                HeroActorStateBuff(HEROBUFF::DAMAGE, 2, 10),
                                HeroActorStateBuff(HEROBUFF::HEAL, 2, 4)};
    // 80 of 100: -10 -> 70, +4 -> 74, then (100 - 74) x 0.5 = 13.
    const auto effects = EndTurnBuff(buffs, 80, 100, 0.5f);
    // The attack buff yields no effect, yet the others keep their list positions 1 and 2.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0], (BuffHpEffect{buffs[1], 1, 10, "-10", 5}));
    EXPECT_EQ(effects[1], (BuffHpEffect{buffs[2], 2, -4, "+4", 3}));
    EXPECT_EQ(effects[2], (BuffHpEffect{HeroActorStateBuff(HEROBUFF::HEAL, 0, 13), 0, -13, "+13", 3}));
}

TEST(BuffEffects, RecoveryOfHalfAPointShowsZero) {
    // 10 points are missing, and 10 x 0.05 is 0.5, which rounds to the even 0. The effect is still
    // returned.
    const auto effects = EndTurnBuff({}, 30, 40, 0.05f);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FLOAT_EQ(effects[0].buff.power, 0.5f);
    EXPECT_EQ(effects[0].text, "+0");
}

TEST(BuffEffects, NoRecoveryAtFullHealthOrWithoutRecovery) {
    // The heal over time already brings the hero to full health.
    EXPECT_EQ(EndTurnBuff({HeroActorStateBuff(HEROBUFF::HEAL, 4, 30)}, 80, 100, 0.08f).size(), 1u);
    // With a recovery rate of 0 no effect is made, although 40 points are missing.
    EXPECT_TRUE(EndTurnBuff({}, 60, 100, 0).empty());
    EXPECT_TRUE(EndTurnBuff({}, 100, 100, 0.5f).empty());
}

TEST(BuffEffects, RecoveryCountsFromTheNeverLethalDamageOverTime) {
    // 5 HP with 12 over time leaves 1; recovery then covers (40 - 1) x 0.1.
    const auto effects = EndTurnBuff({HeroActorStateBuff(HEROBUFF::DAMAGE, 3, 12)}, 5, 40, 0.1f);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[1].buff.power, 3.9f);
}

TEST(BuffEffects, DeadHeroGetsNothing) {
    // The final true marks the hero as dead, which suppresses both the heal buff and the recovery.
    EXPECT_TRUE(EndTurnBuff({HeroActorStateBuff(HEROBUFF::HEAL, 3, 5)}, 0, 100, 0.5f, true).empty());
}

TEST(BuffEffects, ImmediateHealIsAHealOfNoTurnsAtIndexZero) {
    EXPECT_EQ(rules::ImmediateHeal(8.4f),
              (BuffHpEffect{HeroActorStateBuff(HEROBUFF::HEAL, 0, 8.4f), 0, -8.4f, "+8", 3}));
}

}  // namespace
