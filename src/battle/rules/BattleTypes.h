#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The words every battle rule shares: kinds, buffs, skills, patterns, floor
// states, teams, action steps, attack and armour classes, and the small records
// that carry them. Every enumeration is a 32-bit signed integer; a byte field or
// a message byte that carries one holds the same number.

enum class HEROTYPE : int32_t {
    NONE = 0,
    HUMAN_WARRIOR = 1,
    HUMAN_CLERIC = 2,
    HUMAN_ARCHER = 3,
    HUMAN_WIZARD = 4,
    ORC_WARRIOR = 5,
    ORC_SHAMAN = 6,
    ORC_SCOUT = 7,
    ORC_WIZARD = 8,
    ORC_GLADIATOR = 9,
    ORC_ASSASSIN = 10,
    DWARF_WARRIOR = 11,
    DWARF_ENGINEER = 12,
    DWARF_ARCHER = 13,
    UNDEAD_WARRIOR = 14,
    UNDEAD_NECRO = 15,
    UNDEAD_ARCHER = 16,
    CREEP_MELEE = 17,
    END = 18,
};

enum class HEROBUFF : int32_t {
    NONE = 0,
    HEAL = 1,
    SP = 2,
    DAMAGE = 3,
    PATTACKUP = 4,
    MATTACKUP = 5,
    ALLATTACKUP = 6,
    PDEFFENCEUP = 7,
    MDEFFENCEUP = 8,
    ALLDEFFENCEUP = 9,
    PATTACKDOWN = 10,
    MATTACKDOWN = 11,
    ALLATTACKDOWN = 12,
    PDFDOWN_ATTACKUP = 13,
    MDFDOWN_ATTACKUP = 14,
    ALLDFDOWN_ATTACKUP = 15,
    END = 16,
};

enum class ANIM_TYPE : int32_t {
    MOVE = 0,
    DIRECTLY = 1,
    THROW = 2,
    END = 3,
};

enum class TARGET_TYPE : int32_t {
    ONETARGET = 0,
    HORIZONTAL = 1,
    VERTICAL = 2,
    CROSS = 3,
    M_T = 4,
    M_R = 5,
    M_B = 6,
    END = 7,
};

enum class TARGET_FLOOR : int32_t {
    MY_FLOOR = 0,
    ENEMY_FLOOR = 1,
    END = 2,
};

enum class SKILL_TYPE : int32_t {
    MOVE = 0,
    DAMAGE = 1,
    HEALING = 2,
    BUFF = 3,
    DEBUFF = 4,
    END = 5,
};

// Restriction codes of a skill's DisablefloorList; every other byte there is a
// plain floor index. 104 is unused.
enum class TILE_OPTION_TYPE : int32_t {
    SAMELINEATTACK = 42,
    FRONTATTACK = 100,
    FRONTFLOOR = 101,
    MIDFLOOR = 102,
    BACKFLOOR = 103,
    SELFLOOR = 105,
    END = 106,
};

enum class TeamIndex : int32_t {
    TEAM1 = 0,
    TEAM2 = 1,
    END = 2,
};

enum class FLOORTYPE : int32_t {
    DISABLE = 0,
    SELECT = 1,
    ACTION = 2,
};

enum class HEROSTATE : int32_t {
    STAND = 0,
    MOVE = 1,
    ATTACK = 2,
    ATTACKEND = 3,
    BACKMOVE = 4,
    END = 5,
};

enum class HEROATTACKTYPE : int32_t {
    NORMAL = 0,
    PIERCING = 1,
    MAGIC = 2,
    SIEGE = 3,
};

enum class HERODEFFENCETYPE : int32_t {
    LIGHT = 0,
    MEDIUM = 1,
    HEAVY = 2,
    UNARMORED = 3,
};

// Explicit conversions between the enumerations and their numbers (message
// bytes, stored profile values, table indices).
template <typename E>
requires std::is_enum_v<E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(static_cast<std::underlying_type_t<E>>(value));
}

template <typename E>
requires std::is_enum_v<E>
constexpr E FromInt(int32_t value) {
    return static_cast<E>(value);
}

// A hero's stats: the base values of a kind, or its totals with buffs and items.
struct HeroData {
    float MaxHp = 0;
    float MaxSp = 0;
    float PDamage = 0;
    float MDamage = 0;
    float PDeffence = 0;
    float MDeffence = 0;
    float PPen = 0;
    float MPen = 0;
    float PCPen = 0;
    float MCPen = 0;
    float HpRecovery = 0;
    float HpSteal = 0;
    HEROATTACKTYPE ATTACKYTYPE = HEROATTACKTYPE::NORMAL;
    HERODEFFENCETYPE DEFFENCETYPE = HERODEFFENCETYPE::LIGHT;

    friend bool operator==(const HeroData&, const HeroData&) = default;
};

// One skill of one hero kind. Two skills are the same for the battle controller
// when their SkillIndex values are equal.
struct Skilldata {
    std::string Name;
    ANIM_TYPE Animtype = ANIM_TYPE::MOVE;
    TARGET_TYPE Targettype = TARGET_TYPE::ONETARGET;
    float PDamage = 0;
    float MDamage = 0;
    TARGET_FLOOR TargetFloor = TARGET_FLOOR::MY_FLOOR;
    int32_t AnimIndex = 0;
    std::vector<uint8_t> DisablefloorList;
    SKILL_TYPE SkillType = SKILL_TYPE::MOVE;
    int32_t SkillIndex = 0;
    float SpendSP = 0;
    HEROBUFF BuffType = HEROBUFF::NONE;
    int32_t BuffTurn = 0;
    int32_t skillicon = 0;

    friend bool operator==(const Skilldata&, const Skilldata&) = default;
};

// What the shop and the item slots show of one item. The icon is kept as its
// resource path ("ItemIcon/<n>"); the picture itself belongs to the engine.
struct ItemDataInfo {
    std::string ItemName;
    std::string ItemContenets;
    std::string ItemSprite;
    int32_t Price = 0;

    friend bool operator==(const ItemDataInfo&, const ItemDataInfo&) = default;
};

// One active buff on a hero (or a one-off heal carried as a HEAL of 0 turns).
struct HeroActorStateBuff {
    HEROBUFF BUFFINDEX = HEROBUFF::NONE;
    int32_t TurnCount = 0;
    float power = 0;

    HeroActorStateBuff() = default;
    HeroActorStateBuff(HEROBUFF buff_index, int32_t turn_count, float buff_power)
        : BUFFINDEX(buff_index), TurnCount(turn_count), power(buff_power) {}

    friend bool operator==(const HeroActorStateBuff&, const HeroActorStateBuff&) = default;
};

// One hero of a scripted story stage.
struct StageData {
    HEROTYPE herotype = HEROTYPE::NONE;
    uint8_t pos = 0;

    StageData() = default;
    StageData(HEROTYPE _herotype, uint8_t _pos) : herotype(_herotype), pos(_pos) {}

    friend bool operator==(const StageData&, const StageData&) = default;
};

// One occupied roster slot; the slot index is the hero's floor on its own board.
struct HeroTypeSaveData {
    HEROTYPE herotype = HEROTYPE::NONE;
    uint8_t slotIndex = 0;

    HeroTypeSaveData() = default;
    HeroTypeSaveData(HEROTYPE _herotype, uint8_t _slotIndex) : herotype(_herotype), slotIndex(_slotIndex) {}

    friend bool operator==(const HeroTypeSaveData&, const HeroTypeSaveData&) = default;
};

// One entry of an online turn update.
struct OnlineHeroData {
    uint8_t usernum = 0;
    uint8_t herotype = 0;
    uint8_t heropos = 0;
    int16_t sp = 0;

    friend bool operator==(const OnlineHeroData&, const OnlineHeroData&) = default;
};
