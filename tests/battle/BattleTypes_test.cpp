/*
 * Pins the numbers behind the battle enumerations and the field order and starting values of the
 * battle records. Other code exchanges these as plain integers, so renumbering an enumerator or
 * swapping two fields would still compile but change the meaning of the data. ToInt and FromInt do
 * the conversions, and the tables below compare each named value with its number.
 */
#include "battle/rules/BattleTypes.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Every enumeration travels as a 32-bit signed number.
static_assert(std::is_same_v<std::underlying_type_t<HEROTYPE>, int32_t>);
// A fixed underlying type also makes every 32-bit number a legal value of the enumeration, which
// the round trip of an unknown number further down relies on.
static_assert(std::is_same_v<std::underlying_type_t<HEROBUFF>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<TILE_OPTION_TYPE>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<HERODEFFENCETYPE>, int32_t>);

// Callers have to name E themselves, because the compiler cannot deduce it from a nested braced
// list.
template <typename E>
void ExpectValues(const std::vector<std::pair<E, int>>& expected) {
    for (const auto& [value, number] : expected)
        EXPECT_EQ(ToInt(value), number);
}

TEST(BattleTypes, EnumerationsHaveTheirNumbers) {
    // NONE takes 0 and END is one past the last hero, so real heroes are 1 to 17. A new hero has
    // to go before END and moves it, which this table and the kind range checked in the battle log
    // test would both notice.
    ExpectValues<HEROTYPE>({{HEROTYPE::NONE, 0},
                            {HEROTYPE::HUMAN_WARRIOR, 1},
                            {HEROTYPE::HUMAN_CLERIC, 2},
                            {HEROTYPE::HUMAN_ARCHER, 3},
                            {HEROTYPE::HUMAN_WIZARD, 4},
                            {HEROTYPE::ORC_WARRIOR, 5},
                            {HEROTYPE::ORC_SHAMAN, 6},
                            {HEROTYPE::ORC_SCOUT, 7},
                            {HEROTYPE::ORC_WIZARD, 8},
                            {HEROTYPE::ORC_GLADIATOR, 9},
                            {HEROTYPE::ORC_ASSASSIN, 10},
                            {HEROTYPE::DWARF_WARRIOR, 11},
                            {HEROTYPE::DWARF_ENGINEER, 12},
                            {HEROTYPE::DWARF_ARCHER, 13},
                            {HEROTYPE::UNDEAD_WARRIOR, 14},
                            {HEROTYPE::UNDEAD_NECRO, 15},
                            {HEROTYPE::UNDEAD_ARCHER, 16},
                            {HEROTYPE::CREEP_MELEE, 17},
                            {HEROTYPE::END, 18}});
    // Real buffs are 1 to 15, between NONE and END. Tests elsewhere feed 0 and 16 to the rules as
    // kinds that do nothing over time.
    ExpectValues<HEROBUFF>({{HEROBUFF::NONE, 0},
                            {HEROBUFF::HEAL, 1},
                            {HEROBUFF::SP, 2},
                            {HEROBUFF::DAMAGE, 3},
                            {HEROBUFF::PATTACKUP, 4},
                            {HEROBUFF::MATTACKUP, 5},
                            {HEROBUFF::ALLATTACKUP, 6},
                            {HEROBUFF::PDEFFENCEUP, 7},
                            {HEROBUFF::MDEFFENCEUP, 8},
                            {HEROBUFF::ALLDEFFENCEUP, 9},
                            {HEROBUFF::PATTACKDOWN, 10},
                            {HEROBUFF::MATTACKDOWN, 11},
                            {HEROBUFF::ALLATTACKDOWN, 12},
                            {HEROBUFF::PDFDOWN_ATTACKUP, 13},
                            {HEROBUFF::MDFDOWN_ATTACKUP, 14},
                            {HEROBUFF::ALLDFDOWN_ATTACKUP, 15},
                            {HEROBUFF::END, 16}});
    ExpectValues<ANIM_TYPE>(
        {{ANIM_TYPE::MOVE, 0}, {ANIM_TYPE::DIRECTLY, 1}, {ANIM_TYPE::THROW, 2}, {ANIM_TYPE::END, 3}});
    ExpectValues<TARGET_TYPE>({{TARGET_TYPE::ONETARGET, 0},
                               {TARGET_TYPE::HORIZONTAL, 1},
                               {TARGET_TYPE::VERTICAL, 2},
                               {TARGET_TYPE::CROSS, 3},
                               {TARGET_TYPE::M_T, 4},
                               {TARGET_TYPE::M_R, 5},
                               {TARGET_TYPE::M_B, 6},
                               {TARGET_TYPE::END, 7}});
    // The first two numbers count the skill's own side and the enemy's side, not the teams. END is
    // used as a value of its own, as the next test shows.
    ExpectValues<TARGET_FLOOR>(
        {{TARGET_FLOOR::MY_FLOOR, 0}, {TARGET_FLOOR::ENEMY_FLOOR, 1}, {TARGET_FLOOR::END, 2}});
    ExpectValues<SKILL_TYPE>({{SKILL_TYPE::MOVE, 0},
                              {SKILL_TYPE::DAMAGE, 1},
                              {SKILL_TYPE::HEALING, 2},
                              {SKILL_TYPE::BUFF, 3},
                              {SKILL_TYPE::DEBUFF, 4},
                              {SKILL_TYPE::END, 5}});
    // These numbers have gaps: 42 stands alone and nothing listed here has 104. END is therefore
    // not a count, and a loop from 0 up to END would pass through many numbers without a name.
    ExpectValues<TILE_OPTION_TYPE>({{TILE_OPTION_TYPE::SAMELINEATTACK, 42},
                                    {TILE_OPTION_TYPE::FRONTATTACK, 100},
                                    {TILE_OPTION_TYPE::FRONTFLOOR, 101},
                                    {TILE_OPTION_TYPE::MIDFLOOR, 102},
                                    {TILE_OPTION_TYPE::BACKFLOOR, 103},
                                    {TILE_OPTION_TYPE::SELFLOOR, 105},
                                    {TILE_OPTION_TYPE::END, 106}});
    // The numbers double as array positions for the two boards, so TEAM1 has to stay 0 and TEAM2
    // has to stay 1.
    ExpectValues<TeamIndex>({{TeamIndex::TEAM1, 0}, {TeamIndex::TEAM2, 1}, {TeamIndex::END, 2}});
    ExpectValues<FLOORTYPE>({{FLOORTYPE::DISABLE, 0}, {FLOORTYPE::SELECT, 1}, {FLOORTYPE::ACTION, 2}});
    ExpectValues<HEROSTATE>({{HEROSTATE::STAND, 0},
                             {HEROSTATE::MOVE, 1},
                             {HEROSTATE::ATTACK, 2},
                             {HEROSTATE::ATTACKEND, 3},
                             {HEROSTATE::BACKMOVE, 4},
                             {HEROSTATE::END, 5}});
    // The four attack classes and the four armour classes below run from 0 to 3 without an END
    // entry. The counter table test uses 4 as the first number outside them.
    ExpectValues<HEROATTACKTYPE>({{HEROATTACKTYPE::NORMAL, 0},
                                  {HEROATTACKTYPE::PIERCING, 1},
                                  {HEROATTACKTYPE::MAGIC, 2},
                                  {HEROATTACKTYPE::SIEGE, 3}});
    ExpectValues<HERODEFFENCETYPE>({{HERODEFFENCETYPE::LIGHT, 0},
                                    {HERODEFFENCETYPE::MEDIUM, 1},
                                    {HERODEFFENCETYPE::HEAVY, 2},
                                    {HERODEFFENCETYPE::UNARMORED, 3}});
}

// END is 2 while the teams are 0 and 1, so comparing a skill's target floor with a team number can
// never match a board by accident.
TEST(BattleTypes, NoSkillTargetFloorIsNeitherBoard) {
    EXPECT_NE(ToInt(TARGET_FLOOR::END), ToInt(TeamIndex::TEAM1));
    EXPECT_NE(ToInt(TARGET_FLOOR::END), ToInt(TeamIndex::TEAM2));
}

TEST(BattleTypes, ByteValuesConvertBothWays) {
    // An unsigned byte, to show that FromInt also takes a type narrower than the enumeration.
    const uint8_t wire = 17;
    EXPECT_EQ(FromInt<HEROTYPE>(wire), HEROTYPE::CREEP_MELEE);
    // FromInt neither clamps nor rejects, so 200 comes back as 200. Code that uses the result as a
    // real hero has to check the range itself.
    EXPECT_EQ(ToInt(FromInt<HEROTYPE>(200)), 200);  // unknown numbers survive the round trip
    EXPECT_EQ(FromInt<TILE_OPTION_TYPE>(105), TILE_OPTION_TYPE::SELFLOOR);
}

TEST(BattleTypes, RecordsTakeTheirFieldsInOrder) {
    // The order is kind, turns, power. Turns and power are both numbers and convert silently, so
    // swapped arguments would compile; the different values 10 and 4.5 expose a swap.
    const HeroActorStateBuff buff(HEROBUFF::DAMAGE, 10, 4.5f);
    EXPECT_EQ(buff.BUFFINDEX, HEROBUFF::DAMAGE);
    EXPECT_EQ(buff.TurnCount, 10);
    EXPECT_EQ(buff.power, 4.5f);

    const StageData stage(HEROTYPE::UNDEAD_ARCHER, 7);
    EXPECT_EQ(stage.herotype, HEROTYPE::UNDEAD_ARCHER);
    EXPECT_EQ(stage.pos, 7);

    const HeroTypeSaveData slot(HEROTYPE::ORC_WIZARD, 4);
    EXPECT_EQ(slot.herotype, HEROTYPE::ORC_WIZARD);
    EXPECT_EQ(slot.slotIndex, 4);

    // Filled by position, so reordering the members would shift the values without a compile
    // error. Four different numbers make such a shift visible, and the negative sp shows that the
    // field is signed.
    const OnlineHeroData online{1, 9, 8, -30};
    EXPECT_EQ(online.usernum, 1);
    EXPECT_EQ(online.herotype, 9);
    EXPECT_EQ(online.heropos, 8);
    EXPECT_EQ(online.sp, -30);
}

TEST(BattleTypes, NewRecordsStartEmpty) {
    // A const object without an initializer compiles only if its type supplies the starting values
    // itself, so the declaration is part of the check.
    const HeroData data;
    EXPECT_EQ(data.MaxHp, 0);
    EXPECT_EQ(data.MaxSp, 0);
    EXPECT_EQ(data.HpSteal, 0);
    const Skilldata skill;
    EXPECT_TRUE(skill.Name.empty());
    EXPECT_TRUE(skill.DisablefloorList.empty());
    // MOVE is number 0, so a new skill record already counts as a move. There is no separate value
    // for a type that was not set.
    EXPECT_EQ(skill.SkillType, SKILL_TYPE::MOVE);
    const ItemDataInfo info;
    EXPECT_EQ(info.Price, 0);
}

}  // namespace
