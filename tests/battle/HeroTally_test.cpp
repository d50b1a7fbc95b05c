/*
 * Checks that heals count by size whatever their sign, 12 + 3 = 15, that negative damage and hits
 * add nothing, and that heal and damage buffs add turns times power while a defence buff adds
 * nothing.
 */
#include "battle/rules/HeroTally.h"

#include <gtest/gtest.h>

namespace {

TEST(HeroTally, CreditsBySign) {
    rules::HeroTally tally;
    tally.AddPrintHeal(-12);
    tally.AddPrintHeal(3);
    tally.AddPrintDamage(30);
    tally.AddPrintDamage(-10);
    tally.AddPrintHit(7);
    tally.AddPrintHit(-7);
    EXPECT_EQ(tally, (rules::HeroTally{30, 7, 15}));
}

TEST(HeroTally, BuffsCountTurnsTimesPower) {
    rules::HeroTally tally;
    tally.AddPrintBuffCalc(HEROBUFF::HEAL, 10, 3);
    tally.AddPrintBuffCalc(HEROBUFF::DAMAGE, 10, 2);
    tally.AddPrintBuffCalc(HEROBUFF::DAMAGE, 10, -2);  // not above 0
    tally.AddPrintBuffCalc(HEROBUFF::ALLDEFFENCEUP, 10, 31);
    EXPECT_EQ(tally, (rules::HeroTally{20, 0, 30}));
}

}  // namespace
