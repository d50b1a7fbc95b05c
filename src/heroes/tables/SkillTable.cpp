/*
 * Holds the three skills of each hero kind as constant rows and answers for a kind and slot with
 * an SP cost, a name message number or a complete skill record. The record and the name number
 * share one bounds-checked row lookup, while costs sit in a small table of their own that the
 * record builder reads through GetSkillSP. Slot 0, the Move skill, has no row and is handled ahead
 * of the lookup in all three. The tables never change at run time; the text of a name comes from
 * the caller's lookup at the moment the record is built.
 */
#include "heroes/tables/SkillTable.h"

#include <array>
#include <cstdint>

namespace rules {
namespace {

// The same range of kinds as in the hero stat table. A kind added at the end needs kLastKind moved
// and a row added in both places.
constexpr int kFirstKind = ToInt(HEROTYPE::HUMAN_WARRIOR);
constexpr int kLastKind = ToInt(HEROTYPE::CREEP_MELEE);
constexpr int kMoveMessage = 34;
constexpr float kMoveSP = 30.0f;
// Higher than the 150 that GetHeroData gives as MaxSp, so a hero with that maximum cannot afford a
// slot without a skill.
constexpr float kMissingSkillSP = 200.0f;
constexpr int32_t kAnimIndexOffset = 3;

using AN = ANIM_TYPE;
using TT = TARGET_TYPE;
using TF = TARGET_FLOOR;
using ST = SKILL_TYPE;
using BF = HEROBUFF;

constexpr TF kEnemy = TF::ENEMY_FLOOR;
constexpr TF kMine = TF::MY_FLOOR;

// The restriction codes are kept as bytes because that is how they go into DisablefloorList. Each
// must differ from 0, which a row uses for an unused place and GetSkillData drops.
constexpr uint8_t kFront = static_cast<uint8_t>(TILE_OPTION_TYPE::FRONTATTACK);
constexpr uint8_t kSame = static_cast<uint8_t>(TILE_OPTION_TYPE::SAMELINEATTACK);
constexpr uint8_t kFrontFloor = static_cast<uint8_t>(TILE_OPTION_TYPE::FRONTFLOOR);
constexpr uint8_t kMidFloor = static_cast<uint8_t>(TILE_OPTION_TYPE::MIDFLOOR);
constexpr uint8_t kBackFloor = static_cast<uint8_t>(TILE_OPTION_TYPE::BACKFLOOR);
constexpr uint8_t kSelf = static_cast<uint8_t>(TILE_OPTION_TYPE::SELFLOOR);

// At most two restriction codes per skill; 0 marks an unused place (floor 0 is
// never excluded by the table).
struct SkillRow {
    // Rows are filled by position. The two damage numbers stand side by side with the same type,
    // so swapping them compiles and turns a physical skill into a magic one.
    int name_message;
    AN anim;
    TT target;
    TF floor;
    float p_damage;
    float m_damage;
    ST type;
    // NONE in every row whose type is not BUFF; such rows also have 0 turns. Keep type, buff and
    // turns in step when editing a row.
    BF buff;
    int32_t buff_turn;
    std::array<uint8_t, 2> codes;
    int32_t icon;
};

// Indexed by [kind - 1][slot - 1].
// clang-format off
constexpr std::array<std::array<SkillRow, 3>, 17> kRows{{
    {{// HUMAN_WARRIOR
      {35, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 41},
      {36, AN::THROW, TT::ONETARGET, kMine, 2, 2, ST::BUFF, BF::ALLDEFFENCEUP, 10, {kSelf, 0}, 13},
      {37, AN::THROW, TT::VERTICAL, kMine, 1, 1, ST::BUFF, BF::ALLDEFFENCEUP, 10, {kSelf, 0}, 43}}},
    {{// HUMAN_CLERIC
      {38, AN::THROW, TT::ONETARGET, kEnemy, 0, 0.4f, ST::DAMAGE, BF::NONE, 0, {0, 0}, 16},
      {39, AN::THROW, TT::VERTICAL, kMine, 0, 0.5f, ST::HEALING, BF::NONE, 0, {0, 0}, 11},
      {40, AN::THROW, TT::ONETARGET, kMine, 0, 0.5f, ST::BUFF, BF::HEAL, 10, {0, 0}, 11}}},
    {{// HUMAN_ARCHER
      {41, AN::THROW, TT::ONETARGET, kEnemy, 0.4f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 47},
      {42, AN::THROW, TT::M_R, kEnemy, 0.3f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, kFrontFloor}, 48},
      {43, AN::THROW, TT::M_R, kEnemy, 0.3f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, kSame}, 49}}},
    {{// HUMAN_WIZARD
      {44, AN::THROW, TT::ONETARGET, kEnemy, 0, 0.4f, ST::DAMAGE, BF::NONE, 0, {0, 0}, 2},
      {45, AN::THROW, TT::ONETARGET, kMine, 0, 2, ST::BUFF, BF::MATTACKUP, 10, {0, 0}, 5},
      {46, AN::THROW, TT::CROSS, kEnemy, 0, 0.3f, ST::DAMAGE, BF::NONE, 0, {kMidFloor, 0}, 17}}},
    {{// ORC_WARRIOR
      {35, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 6},
      {47, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kSame, kFront}, 2},
      {48, AN::THROW, TT::HORIZONTAL, kMine, 1, 1, ST::BUFF, BF::ALLDEFFENCEUP, 10, {kSame, 0}, 13}}},
    {{// ORC_SHAMAN
      {35, AN::THROW, TT::ONETARGET, kEnemy, 0, 0.4f, ST::DAMAGE, BF::NONE, 0, {0, 0}, 1},
      {49, AN::THROW, TT::M_R, kMine, 0.5f, 0.5f, ST::BUFF, BF::ALLDFDOWN_ATTACKUP, 8, {0, 0}, 26},
      {50, AN::THROW, TT::VERTICAL, kMine, 0, 0, ST::DEBUFF, BF::NONE, 0, {0, 0}, 12}}},
    {{// ORC_SCOUT
      {35, AN::THROW, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {0, 0}, 1},
      {51, AN::THROW, TT::ONETARGET, kEnemy, 1, 0, ST::DAMAGE, BF::NONE, 0, {kSame, 0}, 10},
      {52, AN::THROW, TT::ONETARGET, kEnemy, 0.8f, 0, ST::BUFF, BF::DAMAGE, 10, {0, 0}, 14}}},
    {{// ORC_WIZARD
      {53, AN::THROW, TT::ONETARGET, kEnemy, 0, 0.3f, ST::DAMAGE, BF::NONE, 0, {0, 0}, 44},
      {54, AN::THROW, TT::VERTICAL, kEnemy, 0, 0.5f, ST::BUFF, BF::MATTACKDOWN, 7, {0, 0}, 25},
      {55, AN::THROW, TT::VERTICAL, kEnemy, 0, 0.5f, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 16}}},
    {{// ORC_GLADIATOR
      {35, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 18},
      {49, AN::THROW, TT::ONETARGET, kMine, 1, 0, ST::BUFF, BF::ALLDFDOWN_ATTACKUP, 8, {kSelf, 0}, 28},
      {56, AN::DIRECTLY, TT::VERTICAL, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kSame, kFront}, 42}}},
    {{// ORC_ASSASSIN
      {35, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 36},
      {47, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kSame, kFront}, 32},
      {57, AN::DIRECTLY, TT::ONETARGET, kEnemy, 1.2f, 0, ST::DAMAGE, BF::NONE, 0, {kBackFloor, 0}, 27}}},
    {{// DWARF_WARRIOR
      {59, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 12},
      {60, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0, 0.5f, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 1},
      {40, AN::THROW, TT::VERTICAL, kMine, 0, 0.5f, ST::BUFF, BF::HEAL, 10, {kSelf, 0}, 11}}},
    {{// DWARF_ENGINEER
      {61, AN::THROW, TT::ONETARGET, kEnemy, 0.4f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 12},
      {62, AN::THROW, TT::VERTICAL, kEnemy, 0.3f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 46},
      {63, AN::THROW, TT::CROSS, kEnemy, 0.3f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, kSame}, 45}}},
    {{// DWARF_ARCHER
      {41, AN::THROW, TT::ONETARGET, kEnemy, 0.4f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 10},
      {42, AN::THROW, TT::HORIZONTAL, kEnemy, 0.3f, 0, ST::DAMAGE, BF::NONE, 0, {kSame, 0}, 39},
      {64, AN::THROW, TT::VERTICAL, kEnemy, 0.3f, 0, ST::DAMAGE, BF::NONE, 0, {kSame, kFrontFloor}, 40}}},
    {{// UNDEAD_WARRIOR
      {35, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.5f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 42},
      {65, AN::DIRECTLY, TT::M_R, kEnemy, 0.4f, 0, ST::BUFF, BF::DAMAGE, 10, {kFront, kSame}, 50},
      {37, AN::THROW, TT::CROSS, kMine, 1, 1, ST::BUFF, BF::ALLDEFFENCEUP, 10, {kSelf, 0}, 43}}},
    {{// UNDEAD_NECRO
      {35, AN::THROW, TT::ONETARGET, kEnemy, 0, 0.4f, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 44},
      {50, AN::THROW, TT::VERTICAL, kEnemy, 0, 0, ST::DEBUFF, BF::NONE, 0, {0, 0}, 21},
      {40, AN::THROW, TT::HORIZONTAL, kMine, 0, 0.5f, ST::BUFF, BF::HEAL, 11, {kSelf, 0}, 11}}},
    {{// UNDEAD_ARCHER
      {41, AN::THROW, TT::ONETARGET, kEnemy, 0.4f, 0, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 10},
      {65, AN::THROW, TT::ONETARGET, kEnemy, 0.4f, 0, ST::BUFF, BF::DAMAGE, 10, {0, 0}, 14},
      {66, AN::THROW, TT::VERTICAL, kEnemy, 0.4f, 0, ST::BUFF, BF::DAMAGE, 10, {kBackFloor, 0}, 15}}},
    {{// CREEP_MELEE
      {35, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.25f, 0.25f, ST::DAMAGE, BF::NONE, 0, {kFront, 0}, 6},
      {47, AN::DIRECTLY, TT::ONETARGET, kEnemy, 0.2f, 0.2f, ST::DAMAGE, BF::NONE, 0, {kFrontFloor, 0}, 2},
      {48, AN::THROW, TT::ONETARGET, kMine, 1, 1, ST::BUFF, BF::ALLDEFFENCEUP, 10, {0, 0}, 13}}},
}};
// clang-format on

const SkillRow* FindRow(HEROTYPE type, int slot) {
    // Returns null instead of indexing outside the table when the kind or the slot has no row.
    // Slot 0 is refused too, so callers must deal with Move first.
    const int kind = ToInt(type);
    if (kind < kFirstKind || kind > kLastKind || slot < 1 || slot > 3) return nullptr;
    // HUMAN_WARRIOR slot 1 is kRows[0][0] and CREEP_MELEE slot 3 is kRows[16][2]. The row is
    // constant static data, so the pointer stays valid and must not be freed.
    return &kRows[static_cast<size_t>(kind - kFirstKind)][static_cast<size_t>(slot - 1)];
}

bool IsHeroKind(HEROTYPE type) {
    return ToInt(type) >= kFirstKind && ToInt(type) <= kLastKind;
}

// Slot + 3 wraps like the rest of the game's integer arithmetic instead of
// overflowing for slots near the int range's end.
int32_t AnimIndexOf(int slot) {
    // Slots 1, 2 and 3 give 4, 5 and 6. The sum is done unsigned because signed overflow is
    // undefined in C++; the largest int, 2147483647, wraps to -2147483646.
    return static_cast<int32_t>(static_cast<uint32_t>(slot) + static_cast<uint32_t>(kAnimIndexOffset));
}

}  // namespace

// ORC_GLADIATOR slot 2 is found among the special costs and gives 50; ORC_WARRIOR slot 2 is not
// listed there and gives the usual 100; slot 4 of either gives 200.
float GetSkillSP(HEROTYPE HeroType, int SkillIndex) {
    // Tested before the kind, so even NONE or an unknown kind pays 30 for Move.
    if (SkillIndex == 0) return kMoveSP;
    // Also guards the SkillIndex - 1 indexing below, which needs a slot of 1..3.
    if (!IsHeroKind(HeroType) || SkillIndex < 1 || SkillIndex > 3) return kMissingSkillSP;
    struct CostRow {
        HEROTYPE kind;
        std::array<float, 3> costs;
    };
    // Searched by kind, so the order of these rows does not matter, unlike kRows. A kind belongs
    // here only if its costs differ from the usual ones.
    static constexpr std::array<CostRow, 5> kSpecialCosts{{
        {HEROTYPE::HUMAN_WARRIOR, {50, 80, 50}},
        {HEROTYPE::HUMAN_CLERIC, {50, 80, 80}},
        {HEROTYPE::HUMAN_ARCHER, {50, 60, 100}},
        {HEROTYPE::HUMAN_WIZARD, {80, 80, 150}},
        {HEROTYPE::ORC_GLADIATOR, {80, 50, 100}},
    }};
    static constexpr std::array<float, 3> kUsualCosts{80, 100, 100};
    for (const CostRow& row : kSpecialCosts) {
        if (row.kind == HeroType) return row.costs[static_cast<size_t>(SkillIndex - 1)];
    }
    return kUsualCosts[static_cast<size_t>(SkillIndex - 1)];
}

// The kind is ignored because each has the same number of slots; Move is counted, so valid slots
// run from 0 to 3.
int GetSkillMaxCount(HEROTYPE /*HeroType*/) {
    return kSkillSlotCount;
}

// Slot 0 gives 34 for any kind, known or not; HUMAN_WIZARD slot 3 gives 46 from its row.
int SkillNameMessage(HEROTYPE HeroType, int SkillIndex) {
    if (SkillIndex == 0) return kMoveMessage;
    const SkillRow* row = FindRow(HeroType, SkillIndex);
    return row != nullptr ? row->name_message : -1;
}

// Has three ways out: Move, a slot without a skill, and a full row. Cost and slot number are
// filled in first so that all three carry them, and the list of excluded floors starts empty for
// each.
Skilldata GetSkillData(HEROTYPE HeroType, int SkillIndex, const MessageLookup& msg) {
    Skilldata data;
    data.SpendSP = GetSkillSP(HeroType, SkillIndex);
    data.SkillIndex = SkillIndex;
    data.DisablefloorList.clear();
    if (SkillIndex == 0) {
        // The Move skill of every kind: every other field keeps its zero value.
        data.Name = msg ? msg(kMoveMessage) : std::string();
        return data;
    }
    // Set before the row is looked up, so a slot without a skill still gets its number: slot 7
    // returns AnimIndex 10, cost 200 and no name.
    data.AnimIndex = AnimIndexOf(SkillIndex);
    const SkillRow* row = FindRow(HeroType, SkillIndex);
    if (row == nullptr) return data;
    // An empty lookup leaves the name blank instead of throwing; the rest of the record is filled
    // as usual.
    data.Name = msg ? msg(row->name_message) : std::string();
    data.Animtype = row->anim;
    data.Targettype = row->target;
    data.PDamage = row->p_damage;
    data.MDamage = row->m_damage;
    data.TargetFloor = row->floor;
    // Copies only the places in use, keeping their order: HUMAN_ARCHER slot 2 yields front attack
    // then front floor, and HUMAN_CLERIC slot 1 yields an empty list.
    for (uint8_t code : row->codes) {
        if (code != 0) data.DisablefloorList.push_back(code);
    }
    data.SkillType = row->type;
    data.BuffType = row->buff;
    data.BuffTurn = row->buff_turn;
    data.skillicon = row->icon;
    return data;
}

}  // namespace rules
