/*
 * Checks the base stats each hero kind starts with, and the message number of its name. The
 * expected values are kept here as a separate table and compared with GetHeroData record by
 * record. Further tests cover numbers that are no hero kind and the independence of two queries
 * for the same kind. No test changes shared state, so their order does not matter.
 */
#include "heroes/tables/HeroDataTable.h"

#include <gtest/gtest.h>

namespace {

using A = HEROATTACKTYPE;
using D = HERODEFFENCETYPE;
using rules::GetHeroData;

// One line of the expected table. Maximum SP has no column because every kind has the same 150,
// which the test fills in itself.
struct StatRow {
    HEROTYPE kind;
    float max_hp, p_damage, m_damage, p_deffence, m_deffence;
    A attack;
    D armour;
};

// Written down from the hero stats table, row by row.
const StatRow kExpected[] = {
    {HEROTYPE::HUMAN_WARRIOR, 100, 15.4f, 0, 15, 15, A::NORMAL, D::HEAVY},
    {HEROTYPE::HUMAN_CLERIC, 85, 0, 20, 0, 10, A::MAGIC, D::UNARMORED},
    {HEROTYPE::HUMAN_ARCHER, 65, 26, 0, 10, 10, A::PIERCING, D::HEAVY},
    {HEROTYPE::HUMAN_WIZARD, 75, 0, 24, 0, 10, A::MAGIC, D::UNARMORED},
    {HEROTYPE::ORC_WARRIOR, 120, 14, 0, 15, 0, A::NORMAL, D::MEDIUM},
    {HEROTYPE::ORC_SHAMAN, 90, 0, 20, 7, 0, A::MAGIC, D::LIGHT},
    {HEROTYPE::ORC_SCOUT, 80, 22, 0, 13, 0, A::SIEGE, D::LIGHT},
    {HEROTYPE::ORC_WIZARD, 85, 0, 20, 0, 15, A::MAGIC, D::LIGHT},
    {HEROTYPE::ORC_GLADIATOR, 80, 24, 0, 5, 0, A::SIEGE, D::MEDIUM},
    {HEROTYPE::ORC_ASSASSIN, 80, 24, 0, 5, 0, A::PIERCING, D::MEDIUM},
    {HEROTYPE::DWARF_WARRIOR, 95, 8, 8, 0, 30, A::NORMAL, D::MEDIUM},
    {HEROTYPE::DWARF_ENGINEER, 70, 26, 0, 0, 10, A::SIEGE, D::MEDIUM},
    {HEROTYPE::DWARF_ARCHER, 90, 18, 0, 13, 13, A::PIERCING, D::MEDIUM},
    {HEROTYPE::UNDEAD_WARRIOR, 120, 16, 0, 0, 0, A::NORMAL, D::HEAVY},
    {HEROTYPE::UNDEAD_NECRO, 65, 0, 30, 0, 0, A::MAGIC, D::UNARMORED},
    {HEROTYPE::UNDEAD_ARCHER, 65, 30, 0, 0, 0, A::PIERCING, D::UNARMORED},
    {HEROTYPE::CREEP_MELEE, 80, 10, 10, 10, 10, A::NORMAL, D::LIGHT},
};

TEST(HeroDataTable, EveryKindHasItsBaseStats) {
    for (const StatRow& row : kExpected) {
        HeroData expected;
        expected.MaxHp = row.max_hp;
        expected.MaxSp = 150;
        expected.PDamage = row.p_damage;
        expected.MDamage = row.m_damage;
        expected.PDeffence = row.p_deffence;
        expected.MDeffence = row.m_deffence;
        expected.ATTACKYTYPE = row.attack;
        expected.DEFFENCETYPE = row.armour;
        // The whole record is compared, so a field that is not set above must still hold its
        // default.
        EXPECT_EQ(GetHeroData(row.kind), expected) << "kind " << ToInt(row.kind);
    }
}

TEST(HeroDataTable, KindsOutsideTheTableOnlyHaveMaxSp) {
    HeroData only_sp;
    only_sp.MaxSp = 150;
    // The listed kinds run from 1 to 17, so 0 and 18 are the nearest numbers outside on either
    // side. The far and negative ones must take the same path and not index past the table.
    for (int kind : {0, 18, 19, 255, -5, -1, 1000000}) {
        EXPECT_EQ(GetHeroData(FromInt<HEROTYPE>(kind)), only_sp) << kind;
    }
    const HeroData none = GetHeroData(HEROTYPE::NONE);
    EXPECT_EQ(none.MaxHp, 0);
    EXPECT_EQ(none.ATTACKYTYPE, A::NORMAL);
    EXPECT_EQ(none.DEFFENCETYPE, D::LIGHT);
}

// Changes to one result must stay in it: `first` ends with 1 hit point and 14 + 50 = 64 damage,
// and the next query still gives 120 and 14.
TEST(HeroDataTable, EachQueryIsANewRecord) {
    HeroData first = GetHeroData(HEROTYPE::ORC_WARRIOR);
    first.MaxHp = 1;
    first.PDamage += 50;
    const HeroData second = GetHeroData(HEROTYPE::ORC_WARRIOR);
    EXPECT_EQ(second.MaxHp, 120);
    EXPECT_EQ(second.PDamage, 14);
}

// Kind 1 gives 8 and kind 17 gives 24. A number outside that range gives -1 and not a message that
// belongs to something else.
TEST(HeroDataTable, NameMessagesAreKindPlusSeven) {
    EXPECT_EQ(rules::HeroNameMessage(HEROTYPE::HUMAN_WARRIOR), 8);
    EXPECT_EQ(rules::HeroNameMessage(HEROTYPE::ORC_GLADIATOR), 16);
    EXPECT_EQ(rules::HeroNameMessage(HEROTYPE::CREEP_MELEE), 24);
    for (int kind : {0, 18, 255, -5})
        EXPECT_EQ(rules::HeroNameMessage(FromInt<HEROTYPE>(kind)), -1) << kind;
}

}  // namespace
