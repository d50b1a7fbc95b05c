/*
 * Checks the damage factor for each pairing of attack and armour class, and the neutral factor 1
 * for classes outside the table.
 */
#include "battle/rules/CounterTable.h"

#include <gtest/gtest.h>

namespace {

using A = HEROATTACKTYPE;
using D = HERODEFFENCETYPE;

TEST(CounterTable, FactorsByAttackAndArmour) {
    struct Row {
        A attack;
        float light, medium, heavy, unarmored;
    };
    const Row rows[] = {
        {A::NORMAL, 1.0f, 2.0f, 1.0f, 1.0f},
        {A::PIERCING, 1.5f, 0.75f, 1.0f, 1.75f},
        {A::MAGIC, 1.25f, 0.75f, 2.0f, 1.0f},
        {A::SIEGE, 1.25f, 1.5f, 1.0f, 1.25f},
    };
    for (const Row& row : rows) {
        // Exact comparison works because all these factors are multiples of a quarter, which a
        // float holds exactly.
        EXPECT_EQ(rules::CalcCounter(row.attack, D::LIGHT), row.light) << ToInt(row.attack);
        EXPECT_EQ(rules::CalcCounter(row.attack, D::MEDIUM), row.medium) << ToInt(row.attack);
        EXPECT_EQ(rules::CalcCounter(row.attack, D::HEAVY), row.heavy) << ToInt(row.attack);
        EXPECT_EQ(rules::CalcCounter(row.attack, D::UNARMORED), row.unarmored) << ToInt(row.attack);
    }
}

TEST(CounterTable, ClassesOutsideTheTableGiveOne) {
    for (int bad : {-1, 4, 100, -2147483647 - 1}) {
        // No attack in the table has 1.0 against medium armour, so a bad class clamped to a real
        // one would fail here.
        EXPECT_EQ(rules::CalcCounter(FromInt<A>(bad), D::MEDIUM), 1.0f) << bad;
        EXPECT_EQ(rules::CalcCounter(A::NORMAL, FromInt<D>(bad)), 1.0f) << bad;
    }
}

}  // namespace
