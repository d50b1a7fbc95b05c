/*
 * Checks how AddBuffState turns a list of buffs into changes of a hero's stat record. A table with
 * one buff of power 10 per row fixes the rule for each kind, and the other tests cover power zero,
 * several buffs in one list, negative results and an empty list. Each test starts from a fresh
 * record, so the tests share nothing but the constant table.
 */
#include "heroes/tables/BuffState.h"

#include <gtest/gtest.h>

namespace {

using rules::AddBuffState;

// Stat changes of one buff of power 10 on an all-zero record.
struct BuffCase {
    HEROBUFF kind;
    float p_damage, m_damage, p_deffence, m_deffence;
};

// A defence gain is the power plus 5 (10 gives 15), while the all-attack and trade kinds move by
// the power plus 1. The last two rows are numbers cast to kinds, and they must change nothing.
const BuffCase kPower10[] = {
    {HEROBUFF::NONE, 0, 0, 0, 0},
    {HEROBUFF::HEAL, 0, 0, 0, 0},
    {HEROBUFF::SP, 0, 0, 0, 0},
    {HEROBUFF::DAMAGE, 0, 0, 0, 0},
    {HEROBUFF::PATTACKUP, 10, 0, 0, 0},
    {HEROBUFF::MATTACKUP, 0, 10, 0, 0},
    {HEROBUFF::ALLATTACKUP, 11, 11, 0, 0},
    {HEROBUFF::PDEFFENCEUP, 0, 0, 15, 0},
    {HEROBUFF::MDEFFENCEUP, 0, 0, 0, 15},
    {HEROBUFF::ALLDEFFENCEUP, 0, 0, 15, 15},
    {HEROBUFF::PATTACKDOWN, -10, 0, 0, 0},
    {HEROBUFF::MATTACKDOWN, 0, -10, 0, 0},
    {HEROBUFF::ALLATTACKDOWN, -11, -11, 0, 0},
    {HEROBUFF::PDFDOWN_ATTACKUP, 11, 0, -11, 0},
    {HEROBUFF::MDFDOWN_ATTACKUP, 0, 11, 0, -11},
    {HEROBUFF::ALLDFDOWN_ATTACKUP, 11, 11, -11, -11},
    {HEROBUFF::END, 0, 0, 0, 0},
    {FromInt<HEROBUFF>(99), 0, 0, 0, 0},
    {FromInt<HEROBUFF>(-1), 0, 0, 0, 0},
};

TEST(BuffState, EachKindMovesItsStats) {
    for (const BuffCase& c : kPower10) {
        HeroData data;
        AddBuffState(data, {HeroActorStateBuff(c.kind, 3, 10)});
        HeroData expected;
        expected.PDamage = c.p_damage;
        expected.MDamage = c.m_damage;
        expected.PDeffence = c.p_deffence;
        expected.MDeffence = c.m_deffence;
        // Comparing whole records also catches a change to a field the row does not list.
        EXPECT_EQ(data, expected) << "buff " << ToInt(c.kind);
    }
}

TEST(BuffState, TradeOfPowerZeroStillMovesEveryStatByOne) {
    HeroData data;
    data.PDamage = 10;
    AddBuffState(data, {HeroActorStateBuff(HEROBUFF::ALLDFDOWN_ATTACKUP, 1, 0)});
    EXPECT_EQ(data.PDamage, 11);
    EXPECT_EQ(data.MDamage, 1);
    EXPECT_EQ(data.PDeffence, -1);
    EXPECT_EQ(data.MDeffence, -1);
}

// The same kind twice counts twice: 5 - 4 - 4 = -3, with no floor at zero. The fractional power
// survives as well: 2.5 + 5 = 7.5.
TEST(BuffState, EntriesAddUpAndResultsStayUnclamped) {
    HeroData data;
    data.PDamage = 5;
    AddBuffState(data, {HeroActorStateBuff(HEROBUFF::PATTACKDOWN, 2, 4),
                        HeroActorStateBuff(HEROBUFF::PATTACKDOWN, 2, 4),
                        HeroActorStateBuff(HEROBUFF::PDEFFENCEUP, 1, 2.5f)});
    EXPECT_EQ(data.PDamage, -3);
    EXPECT_EQ(data.PDeffence, 7.5f);
}

TEST(BuffState, EmptyListChangesNothing) {
    HeroData data;
    data.MaxHp = 40;
    AddBuffState(data, {});
    HeroData expected;
    expected.MaxHp = 40;
    EXPECT_EQ(data, expected);
}

}  // namespace
