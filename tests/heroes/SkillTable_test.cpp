/*
 * Checks the skill rules against a table written out by hand, with three skills for each of 17
 * hero kinds. GetSkillData builds a record from kind, slot and a message lookup, while GetSkillSP
 * and SkillNameMessage answer single questions and must agree with it. Slot 0 is the move shared
 * by all kinds tested, and pairs without a skill give a nameless record costing 200 SP. Further
 * tests cover extreme slot numbers, independence of the returned records and the moment at which
 * names are looked up.
 */
#include "heroes/tables/SkillTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = TILE_OPTION_TYPE;
using H = HEROTYPE;
using AN = ANIM_TYPE;
using TT = TARGET_TYPE;
using TF = TARGET_FLOOR;
using ST = SKILL_TYPE;
using BF = HEROBUFF;
using rules::GetSkillData;

// Expected contents of one skill record. The animation index is not listed, because the test
// derives it from the slot.
struct SkillRow {
    HEROTYPE kind;
    // Runs from 1 to 3 here; slot 0 has a test of its own.
    int slot;
    // Numbers, not texts, identify names: several kinds share 35 for "Attack", while "defense Up"
    // appears under both 37 and 48. Comparing numbers shows which message was really used.
    int name_message;
    ANIM_TYPE anim;
    TARGET_TYPE target;
    TARGET_FLOOR floor;
    // The meaning depends on type: attacks hold values such as 0.5, defense buffs 1 or 2, and
    // DEBUFF rows leave both at zero.
    float p_damage, m_damage;
    SKILL_TYPE type;
    float spend_sp;
    // Set in the BUFF rows only. Rows of the other types, DEBUFF included, have NONE here and 0
    // turns.
    HEROBUFF buff;
    int buff_turn;
    // Order counts, since the lists are compared element by element: FRONTATTACK before
    // SAMELINEATTACK is not the same as the reverse. An empty list means the skill carries no
    // codes.
    std::vector<C> codes;
    int icon;
};

// The skill table, row by row, in its own order.
// clang-format off
const std::vector<SkillRow> kExpected = {
    {H::HUMAN_WARRIOR, 1, 35, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0.5f, 0, ST::DAMAGE, 50, BF::NONE, 0, {C::FRONTATTACK}, 41},
    {H::HUMAN_WARRIOR, 2, 36, AN::THROW, TT::ONETARGET, TF::MY_FLOOR,  // "My defense Up"
     2, 2, ST::BUFF, 80, BF::ALLDEFFENCEUP, 10, {C::SELFLOOR}, 13},
    {H::HUMAN_WARRIOR, 3, 37, AN::THROW, TT::VERTICAL, TF::MY_FLOOR,  // "defense Up"
     1, 1, ST::BUFF, 50, BF::ALLDEFFENCEUP, 10, {C::SELFLOOR}, 43},
    {H::HUMAN_CLERIC, 1, 38, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "MagicBall"
     0, 0.4f, ST::DAMAGE, 50, BF::NONE, 0, {}, 16},
    {H::HUMAN_CLERIC, 2, 39, AN::THROW, TT::VERTICAL, TF::MY_FLOOR,  // "Healing"
     0, 0.5f, ST::HEALING, 80, BF::NONE, 0, {}, 11},
    {H::HUMAN_CLERIC, 3, 40, AN::THROW, TT::ONETARGET, TF::MY_FLOOR,  // "HealingBuff"
     0, 0.5f, ST::BUFF, 80, BF::HEAL, 10, {}, 11},
    {H::HUMAN_ARCHER, 1, 41, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "OneShot"
     0.4f, 0, ST::DAMAGE, 50, BF::NONE, 0, {C::FRONTATTACK}, 47},
    {H::HUMAN_ARCHER, 2, 42, AN::THROW, TT::M_R, TF::ENEMY_FLOOR,  // "PenetratingShot"
     0.3f, 0, ST::DAMAGE, 60, BF::NONE, 0, {C::FRONTATTACK, C::FRONTFLOOR}, 48},
    {H::HUMAN_ARCHER, 3, 43, AN::THROW, TT::M_R, TF::ENEMY_FLOOR,  // "DoubleShot"
     0.3f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::FRONTATTACK, C::SAMELINEATTACK}, 49},
    {H::HUMAN_WIZARD, 1, 44, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "FireBall"
     0, 0.4f, ST::DAMAGE, 80, BF::NONE, 0, {}, 2},
    {H::HUMAN_WIZARD, 2, 45, AN::THROW, TT::ONETARGET, TF::MY_FLOOR,  // "MagicDamage Up"
     0, 2, ST::BUFF, 80, BF::MATTACKUP, 10, {}, 5},
    {H::HUMAN_WIZARD, 3, 46, AN::THROW, TT::CROSS, TF::ENEMY_FLOOR,  // "HellFire"
     0, 0.3f, ST::DAMAGE, 150, BF::NONE, 0, {C::MIDFLOOR}, 17},
    {H::ORC_WARRIOR, 1, 35, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0.5f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 6},
    {H::ORC_WARRIOR, 2, 47, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "DoubleAttack"
     0.5f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::SAMELINEATTACK, C::FRONTATTACK}, 2},
    {H::ORC_WARRIOR, 3, 48, AN::THROW, TT::HORIZONTAL, TF::MY_FLOOR,  // "defense Up"
     1, 1, ST::BUFF, 100, BF::ALLDEFFENCEUP, 10, {C::SAMELINEATTACK}, 13},
    {H::ORC_SHAMAN, 1, 35, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0, 0.4f, ST::DAMAGE, 80, BF::NONE, 0, {}, 1},
    {H::ORC_SHAMAN, 2, 49, AN::THROW, TT::M_R, TF::MY_FLOOR,  // "Berserk mode"
     0.5f, 0.5f, ST::BUFF, 100, BF::ALLDFDOWN_ATTACKUP, 8, {}, 26},
    {H::ORC_SHAMAN, 3, 50, AN::THROW, TT::VERTICAL, TF::MY_FLOOR,  // "Debuff"
     0, 0, ST::DEBUFF, 100, BF::NONE, 0, {}, 12},
    {H::ORC_SCOUT, 1, 35, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0.5f, 0, ST::DAMAGE, 80, BF::NONE, 0, {}, 1},
    {H::ORC_SCOUT, 2, 51, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Precision"
     1, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::SAMELINEATTACK}, 10},
    {H::ORC_SCOUT, 3, 52, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Poisoning"
     0.8f, 0, ST::BUFF, 100, BF::DAMAGE, 10, {}, 14},
    {H::ORC_WIZARD, 1, 53, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Electric shock"
     0, 0.3f, ST::DAMAGE, 80, BF::NONE, 0, {}, 44},
    {H::ORC_WIZARD, 2, 54, AN::THROW, TT::VERTICAL, TF::ENEMY_FLOOR,  // "MagicDamage Down"
     0, 0.5f, ST::BUFF, 100, BF::MATTACKDOWN, 7, {}, 25},
    {H::ORC_WIZARD, 3, 55, AN::THROW, TT::VERTICAL, TF::ENEMY_FLOOR,  // "Lightning"
     0, 0.5f, ST::DAMAGE, 100, BF::NONE, 0, {C::FRONTATTACK}, 16},
    {H::ORC_GLADIATOR, 1, 35, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0.5f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 18},
    {H::ORC_GLADIATOR, 2, 49, AN::THROW, TT::ONETARGET, TF::MY_FLOOR,  // "Berserk mode"
     1, 0, ST::BUFF, 50, BF::ALLDFDOWN_ATTACKUP, 8, {C::SELFLOOR}, 28},
    {H::ORC_GLADIATOR, 3, 56, AN::DIRECTLY, TT::VERTICAL, TF::ENEMY_FLOOR,  // "Wielding"
     0.5f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::SAMELINEATTACK, C::FRONTATTACK}, 42},
    {H::ORC_ASSASSIN, 1, 35, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0.5f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 36},
    {H::ORC_ASSASSIN, 2, 47, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "DoubleAttack"
     0.5f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::SAMELINEATTACK, C::FRONTATTACK}, 32},
    {H::ORC_ASSASSIN, 3, 57, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Back Attack"
     1.2f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::BACKFLOOR}, 27},
    {H::DWARF_WARRIOR, 1, 59, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Physical Attack"
     0.5f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 12},
    {H::DWARF_WARRIOR, 2, 60, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Magic Attack"
     0, 0.5f, ST::DAMAGE, 100, BF::NONE, 0, {C::FRONTATTACK}, 1},
    {H::DWARF_WARRIOR, 3, 40, AN::THROW, TT::VERTICAL, TF::MY_FLOOR,  // "HealingBuff"
     0, 0.5f, ST::BUFF, 100, BF::HEAL, 10, {C::SELFLOOR}, 11},
    {H::DWARF_ENGINEER, 1, 61, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Bomb"
     0.4f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 12},
    {H::DWARF_ENGINEER, 2, 62, AN::THROW, TT::VERTICAL, TF::ENEMY_FLOOR,  // "Multiple bombs"
     0.3f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::FRONTATTACK}, 46},
    {H::DWARF_ENGINEER, 3, 63, AN::THROW, TT::CROSS, TF::ENEMY_FLOOR,  // "SuperBomb"
     0.3f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::FRONTATTACK, C::SAMELINEATTACK}, 45},
    {H::DWARF_ARCHER, 1, 41, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "OneShot"
     0.4f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 10},
    {H::DWARF_ARCHER, 2, 42, AN::THROW, TT::HORIZONTAL, TF::ENEMY_FLOOR,  // "PenetratingShot"
     0.3f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::SAMELINEATTACK}, 39},
    {H::DWARF_ARCHER, 3, 64, AN::THROW, TT::VERTICAL, TF::ENEMY_FLOOR,  // "Multi Shot"
     0.3f, 0, ST::DAMAGE, 100, BF::NONE, 0, {C::SAMELINEATTACK, C::FRONTFLOOR}, 40},
    {H::UNDEAD_WARRIOR, 1, 35, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0.5f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 42},
    {H::UNDEAD_WARRIOR, 2, 65, AN::DIRECTLY, TT::M_R, TF::ENEMY_FLOOR,  // "Poisoning"
     0.4f, 0, ST::BUFF, 100, BF::DAMAGE, 10, {C::FRONTATTACK, C::SAMELINEATTACK}, 50},
    {H::UNDEAD_WARRIOR, 3, 37, AN::THROW, TT::CROSS, TF::MY_FLOOR,  // "defense Up"
     1, 1, ST::BUFF, 100, BF::ALLDEFFENCEUP, 10, {C::SELFLOOR}, 43},
    {H::UNDEAD_NECRO, 1, 35, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0, 0.4f, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 44},
    {H::UNDEAD_NECRO, 2, 50, AN::THROW, TT::VERTICAL, TF::ENEMY_FLOOR,  // "Debuff"
     0, 0, ST::DEBUFF, 100, BF::NONE, 0, {}, 21},
    {H::UNDEAD_NECRO, 3, 40, AN::THROW, TT::HORIZONTAL, TF::MY_FLOOR,  // "HealingBuff"
     0, 0.5f, ST::BUFF, 100, BF::HEAL, 11, {C::SELFLOOR}, 11},
    {H::UNDEAD_ARCHER, 1, 41, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "OneShot"
     0.4f, 0, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 10},
    {H::UNDEAD_ARCHER, 2, 65, AN::THROW, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Poisoning"
     0.4f, 0, ST::BUFF, 100, BF::DAMAGE, 10, {}, 14},
    {H::UNDEAD_ARCHER, 3, 66, AN::THROW, TT::VERTICAL, TF::ENEMY_FLOOR,  // "Back row Poisoning"
     0.4f, 0, ST::BUFF, 100, BF::DAMAGE, 10, {C::BACKFLOOR}, 15},
    {H::CREEP_MELEE, 1, 35, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "Attack"
     0.25f, 0.25f, ST::DAMAGE, 80, BF::NONE, 0, {C::FRONTATTACK}, 6},
    {H::CREEP_MELEE, 2, 47, AN::DIRECTLY, TT::ONETARGET, TF::ENEMY_FLOOR,  // "DoubleAttack"
     0.2f, 0.2f, ST::DAMAGE, 100, BF::NONE, 0, {C::FRONTFLOOR}, 2},
    {H::CREEP_MELEE, 3, 48, AN::THROW, TT::ONETARGET, TF::MY_FLOOR,  // "defense Up"
     1, 1, ST::BUFF, 100, BF::ALLDEFFENCEUP, 10, {}, 13},
};
// clang-format on

// The lookup tags each text with its number, so a test sees which message was used.
std::string Msg(int id) {
    return "msg" + std::to_string(id);
}

TEST(SkillTable, EveryRowOfEveryKind) {
    // 17 kinds with three skills each make 51 rows, so a row dropped by accident fails here.
    ASSERT_EQ(kExpected.size(), 51u);
    for (const SkillRow& row : kExpected) {
        // Names the row in each failure message, since all rows run through the same checks.
        SCOPED_TRACE("kind " + std::to_string(ToInt(row.kind)) + " slot " + std::to_string(row.slot));
        const Skilldata s = GetSkillData(row.kind, row.slot, Msg);
        EXPECT_EQ(s.Name, Msg(row.name_message));
        EXPECT_EQ(s.Animtype, row.anim);
        EXPECT_EQ(s.Targettype, row.target);
        EXPECT_EQ(s.PDamage, row.p_damage);
        EXPECT_EQ(s.MDamage, row.m_damage);
        EXPECT_EQ(s.TargetFloor, row.floor);
        // Animations of the skills follow the slot with an offset of 3, so slots 1 to 3 use 4 to
        // 6.
        EXPECT_EQ(s.AnimIndex, row.slot + 3);
        // The record stores the codes as bytes, so the row's enum values are converted before
        // comparing. FRONTATTACK, for example, becomes 100.
        std::vector<uint8_t> codes;
        for (C code : row.codes)
            codes.push_back(static_cast<uint8_t>(ToInt(code)));
        EXPECT_EQ(s.DisablefloorList, codes);
        EXPECT_EQ(s.SkillType, row.type);
        EXPECT_EQ(s.SkillIndex, row.slot);
        EXPECT_EQ(s.SpendSP, row.spend_sp);
        // The cost can be asked for without building a record, and both ways have to give the same
        // number.
        EXPECT_EQ(rules::GetSkillSP(row.kind, row.slot), row.spend_sp);
        EXPECT_EQ(s.BuffType, row.buff);
        EXPECT_EQ(s.BuffTurn, row.buff_turn);
        EXPECT_EQ(s.skillicon, row.icon);
        // The same agreement for names: this returns the bare message number whose text the record
        // holds.
        EXPECT_EQ(rules::SkillNameMessage(row.kind, row.slot), row.name_message);
    }
}

TEST(SkillTable, SlotZeroIsTheSameMoveForEveryKind) {
    // Only name and cost are set, so all other fields of the move must equal those of a default
    // record.
    Skilldata move;
    move.Name = Msg(34);
    move.SpendSP = 30;
    // Kinds 0, 18, 255 and -5 have no skills, yet they get the move as well.
    for (int kind : {0, 1, 9, 17, 18, 255, -5}) {
        EXPECT_EQ(GetSkillData(FromInt<HEROTYPE>(kind), 0, Msg), move) << kind;
        EXPECT_EQ(rules::SkillNameMessage(FromInt<HEROTYPE>(kind), 0), 34);
    }
}

TEST(SkillTable, SlotsWithoutASkillGiveANamelessRecord) {
    struct Case {
        int kind;
        int slot;
    };
    // Covers three ways to miss: a real kind with a slot past 3, a kind without skills, and a
    // negative slot.
    const Case cases[] = {{1, 4}, {17, 4}, {0, 1}, {18, 2}, {255, 3}, {-5, 1}, {3, -1}, {0, 4}, {5, 100}};
    // Counts the lookups made while building the records. It must end at 0: there is no message
    // for a missing skill, so the lookup may not be called with a number such as -1.
    int calls = 0;
    const rules::MessageLookup counting = [&](int id) {
        ++calls;
        return Msg(id);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " slot " + std::to_string(c.slot));
        Skilldata expected;
        // The record still reflects the slot asked for. Slot 4 gives animation 7, slot -1 gives 2
        // and slot 100 gives 103, each at a cost of 200.
        expected.SkillIndex = c.slot;
        expected.AnimIndex = c.slot + 3;
        expected.SpendSP = 200;
        EXPECT_EQ(GetSkillData(FromInt<HEROTYPE>(c.kind), c.slot, counting), expected);
        EXPECT_EQ(rules::SkillNameMessage(FromInt<HEROTYPE>(c.kind), c.slot), -1);
    }
    EXPECT_EQ(calls, 0);
}

TEST(SkillTable, ExtremeSlotsAreSafe) {
    // Adding 3 to the largest int passes its end and continues from the smallest: -2147483648 + 2
    // is -2147483646. Plain signed addition would be undefined behaviour in C++, so the rule has
    // to wrap explicitly.
    const Skilldata high = GetSkillData(HEROTYPE::HUMAN_WARRIOR, 2147483647, Msg);
    EXPECT_EQ(high.SkillIndex, 2147483647);
    EXPECT_EQ(high.AnimIndex, -2147483646);  // wraps like 32-bit integer arithmetic
    EXPECT_EQ(high.SpendSP, 200);
    // Written as a subtraction because 2147483648 does not fit an int literal. Adding 3 here stays
    // in range and gives -2147483645.
    const Skilldata low = GetSkillData(HEROTYPE::HUMAN_WARRIOR, -2147483647 - 1, Msg);
    EXPECT_EQ(low.AnimIndex, -2147483645);
}

TEST(SkillTable, SpCostsByKindAndSlot) {
    // Costs are indexed by slot, so the first entry is the move.
    struct Row {
        HEROTYPE kind;
        float costs[4];
    };
    // A second listing of some costs, including slot 0, which the big table leaves out. NONE and
    // END show that a kind without skills still pays 30 for the move and 200 for the rest.
    const Row rows[] = {
        {HEROTYPE::HUMAN_WARRIOR, {30, 50, 80, 50}},  {HEROTYPE::HUMAN_CLERIC, {30, 50, 80, 80}},
        {HEROTYPE::HUMAN_ARCHER, {30, 50, 60, 100}},  {HEROTYPE::HUMAN_WIZARD, {30, 80, 80, 150}},
        {HEROTYPE::ORC_GLADIATOR, {30, 80, 50, 100}}, {HEROTYPE::ORC_WARRIOR, {30, 80, 100, 100}},
        {HEROTYPE::UNDEAD_NECRO, {30, 80, 100, 100}}, {HEROTYPE::CREEP_MELEE, {30, 80, 100, 100}},
        {HEROTYPE::NONE, {30, 200, 200, 200}},        {HEROTYPE::END, {30, 200, 200, 200}},
    };
    for (const Row& row : rows) {
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(rules::GetSkillSP(row.kind, slot), row.costs[slot]) << ToInt(row.kind) << "/" << slot;
        }
        // One step past either end of the slots costs 200, for real kinds as for the others.
        EXPECT_EQ(rules::GetSkillSP(row.kind, 4), 200);
        EXPECT_EQ(rules::GetSkillSP(row.kind, -1), 200);
    }
}

TEST(SkillTable, EveryKindHasFourSlots) {
    // The count includes the move in slot 0. It is 4 even for kinds without skills, so a slot
    // below the count does not prove that a skill exists.
    for (int kind : {0, 1, 17, 18, -5})
        EXPECT_EQ(rules::GetSkillMaxCount(FromInt<HEROTYPE>(kind)), 4);
}

TEST(SkillTable, RecordsDoNotShareTheirRestrictionLists) {
    // Changes one record and builds the same skill again. If the list were shared, the added 4
    // would appear as a third code in the second record.
    Skilldata first = GetSkillData(HEROTYPE::HUMAN_ARCHER, 2, Msg);
    first.DisablefloorList.push_back(4);
    first.Name += " (row)";
    const Skilldata second = GetSkillData(HEROTYPE::HUMAN_ARCHER, 2, Msg);
    // FRONTATTACK and FRONTFLOOR as bytes, in the order of the table row.
    EXPECT_EQ(second.DisablefloorList, (std::vector<uint8_t>{100, 101}));
    EXPECT_EQ(second.Name, Msg(42));
}

TEST(SkillTable, NamesAreLookedUpWhenTheRecordIsBuilt) {
    std::string language = "en";
    // Captures language by reference, so the same lookup gives other texts once the variable
    // changes. That makes it visible when the lookup was called.
    const rules::MessageLookup lookup = [&](int id) { return language + std::to_string(id); };
    const Skilldata english = GetSkillData(HEROTYPE::ORC_SCOUT, 3, lookup);
    language = "ko";
    const Skilldata korean = GetSkillData(HEROTYPE::ORC_SCOUT, 3, lookup);
    // The first record keeps its English text after the switch. A record is therefore not
    // translated later and has to be built again when the language changes.
    EXPECT_EQ(english.Name, "en52");
    EXPECT_EQ(korean.Name, "ko52");
}

// Holds for all 17 real kinds: the first skill always aims at the enemy side and is never a move.
TEST(SkillTable, SkillOneOfEveryKindAttacksTheEnemyWithAtMostFrontAttack) {
    for (int kind = 1; kind <= 17; ++kind) {
        const Skilldata s = GetSkillData(FromInt<HEROTYPE>(kind), 1, Msg);
        EXPECT_EQ(s.TargetFloor, TARGET_FLOOR::ENEMY_FLOOR) << kind;
        EXPECT_NE(s.Animtype, ANIM_TYPE::MOVE) << kind;
        // The list may be empty or hold the single code 100, which is FRONTATTACK; any other or
        // additional code fails.
        EXPECT_TRUE(s.DisablefloorList.empty() || s.DisablefloorList == std::vector<uint8_t>{100}) << kind;
    }
}

}  // namespace
