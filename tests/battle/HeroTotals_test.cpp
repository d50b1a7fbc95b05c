/*
 * Checks how a hero's totals are built from the base values of its kind, then its buffs, then its
 * items, with negative attacks raised to 0 at the very end.
 */
#include "battle/rules/HeroTotals.h"

#include <gtest/gtest.h>

namespace {

using rules::GetTotalHeroNoneBuffState;
using rules::GetTotalHeroState;

TEST(HeroTotals, BaseThenBuffsThenItems) {
    // HUMAN_WARRIOR: 100 HP, 15.4 / 0 attack, 15 / 15 defence.
    const HeroData total = GetTotalHeroState(
        HEROTYPE::HUMAN_WARRIOR,
        {HeroActorStateBuff(HEROBUFF::ALLDEFFENCEUP, 3, 10), HeroActorStateBuff(HEROBUFF::PATTACKUP, 2, 4)},
        {0, 3, 17});
    EXPECT_EQ(total.MaxHp, 150);
    EXPECT_EQ(total.MaxSp, 150);
    EXPECT_FLOAT_EQ(total.PDamage, 15.4f + 4 + 12);
    EXPECT_EQ(total.PDeffence, 30);
    EXPECT_EQ(total.MDeffence, 30);
    EXPECT_FLOAT_EQ(total.PPen, 0.3f);
    EXPECT_EQ(total.ATTACKYTYPE, HEROATTACKTYPE::NORMAL);
    EXPECT_EQ(total.DEFFENCETYPE, HERODEFFENCETYPE::HEAVY);
}

TEST(HeroTotals, NegativeAttacksBecomeZeroButDefencesStayNegative) {
    // HUMAN_CLERIC: 0 / 20 attack, 0 / 10 defence.
    const HeroData total = GetTotalHeroState(HEROTYPE::HUMAN_CLERIC,
                                             {HeroActorStateBuff(HEROBUFF::ALLATTACKDOWN, 3, 30),
                                              HeroActorStateBuff(HEROBUFF::MDFDOWN_ATTACKUP, 3, 14)},
                                             {});
    // Both buffs here move the values by one more than the power passed in: 30 takes away 31, and
    // 14 gives 15 attack and takes 15 defence.
    EXPECT_EQ(total.PDamage, 0);     // 0 - 31
    EXPECT_EQ(total.MDamage, 4);     // 20 - 31 + 15
    EXPECT_EQ(total.MDeffence, -5);  // 10 - 15
    const HeroData below =
        GetTotalHeroState(HEROTYPE::HUMAN_CLERIC, {HeroActorStateBuff(HEROBUFF::MATTACKDOWN, 3, 25)}, {4});
    // Clamping before the items would give 0 + 7 = 7 instead of 2.
    EXPECT_EQ(below.MDamage, 2);  // the clamp comes after the items: 20 - 25 + 7
}

TEST(HeroTotals, WithoutBuffs) {
    const HeroData total = GetTotalHeroNoneBuffState(HEROTYPE::ORC_GLADIATOR, {3, 3});
    EXPECT_EQ(total.PDamage, 48);
    EXPECT_EQ(total.PDeffence, 5);
    // Even the kind that stands for no hero gets the maximum SP of 150.
    EXPECT_EQ(GetTotalHeroNoneBuffState(HEROTYPE::NONE, {}).MaxSp, 150);
}

}  // namespace
