/*
 * Supplies the starting stats of each hero kind from a constant table, and the message number of
 * its display name. Both functions use the same range check on the kind, so a kind has a name
 * number exactly when it has a row of stats.
 */
#include "heroes/tables/HeroDataTable.h"

#include <array>

namespace rules {
namespace {

constexpr float kMaxSp = 150.0f;
constexpr int kFirstKind = ToInt(HEROTYPE::HUMAN_WARRIOR);
constexpr int kLastKind = ToInt(HEROTYPE::CREEP_MELEE);
constexpr int kNameMessageOffset = 7;

// The rows are filled by position, so the field order here must match the columns of the table;
// two swapped numbers would still compile.
struct BaseRow {
    float max_hp;
    float p_damage;
    float m_damage;
    float p_deffence;
    float m_deffence;
    HEROATTACKTYPE attack;
    HERODEFFENCETYPE armour;
};

using A = HEROATTACKTYPE;
using D = HERODEFFENCETYPE;

// Indexed by kind - 1.
constexpr std::array<BaseRow, 17> kBaseRows{{
    {100, 15.4f, 0, 15, 15, A::NORMAL, D::HEAVY},  // HUMAN_WARRIOR
    {85, 0, 20, 0, 10, A::MAGIC, D::UNARMORED},    // HUMAN_CLERIC
    {65, 26, 0, 10, 10, A::PIERCING, D::HEAVY},    // HUMAN_ARCHER
    {75, 0, 24, 0, 10, A::MAGIC, D::UNARMORED},    // HUMAN_WIZARD
    {120, 14, 0, 15, 0, A::NORMAL, D::MEDIUM},     // ORC_WARRIOR
    {90, 0, 20, 7, 0, A::MAGIC, D::LIGHT},         // ORC_SHAMAN
    {80, 22, 0, 13, 0, A::SIEGE, D::LIGHT},        // ORC_SCOUT
    {85, 0, 20, 0, 15, A::MAGIC, D::LIGHT},        // ORC_WIZARD
    {80, 24, 0, 5, 0, A::SIEGE, D::MEDIUM},        // ORC_GLADIATOR
    {80, 24, 0, 5, 0, A::PIERCING, D::MEDIUM},     // ORC_ASSASSIN
    {95, 8, 8, 0, 30, A::NORMAL, D::MEDIUM},       // DWARF_WARRIOR
    {70, 26, 0, 0, 10, A::SIEGE, D::MEDIUM},       // DWARF_ENGINEER
    {90, 18, 0, 13, 13, A::PIERCING, D::MEDIUM},   // DWARF_ARCHER
    {120, 16, 0, 0, 0, A::NORMAL, D::HEAVY},       // UNDEAD_WARRIOR
    {65, 0, 30, 0, 0, A::MAGIC, D::UNARMORED},     // UNDEAD_NECRO
    {65, 30, 0, 0, 0, A::PIERCING, D::UNARMORED},  // UNDEAD_ARCHER
    {80, 10, 10, 10, 10, A::NORMAL, D::LIGHT},     // CREEP_MELEE
}};

// Must hold before the table is indexed, since kind - 1 is in range for 1..17 only.
bool IsHeroKind(HEROTYPE type) {
    const int kind = ToInt(type);
    return kind >= kFirstKind && kind <= kLastKind;
}

}  // namespace

HeroData GetHeroData(HEROTYPE type) {
    HeroData data;
    data.MaxSp = kMaxSp;
    // MaxSp is set before this exit, so a kind without a row still gets it.
    if (!IsHeroKind(type)) return data;
    // HUMAN_WARRIOR (1) reads row 0 and CREEP_MELEE (17) reads row 16, the last.
    const BaseRow& row = kBaseRows[static_cast<size_t>(ToInt(type) - kFirstKind)];
    data.MaxHp = row.max_hp;
    data.PDamage = row.p_damage;
    data.MDamage = row.m_damage;
    data.PDeffence = row.p_deffence;
    data.MDeffence = row.m_deffence;
    data.ATTACKYTYPE = row.attack;
    data.DEFFENCETYPE = row.armour;
    return data;
}

// HUMAN_WARRIOR gives 1 + 7 = 8 and CREEP_MELEE gives 17 + 7 = 24.
int HeroNameMessage(HEROTYPE type) {
    return IsHeroKind(type) ? ToInt(type) + kNameMessageOffset : -1;
}

}  // namespace rules
