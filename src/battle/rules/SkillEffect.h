#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/rules/BattleTypes.h"

namespace rules {

enum class DamageTextKind : int32_t {
    Empty,    // a text is created but shows nothing (Move and unknown skill types)
    Number,   // a hit or a heal number
    Message,  // the skill's name
};

// What the floating text over the target shows.
struct DamageTextHint {
    DamageTextKind kind = DamageTextKind::Empty;
    int number = 0;       // rounded amount, halves to even; a heal is negative
    float colors = 0;     // counter factor of a hit; 0 for a heal
    std::string message;  // skill name
    int icon = 0;
};

// A buff put on with its turns and its rounded power.
struct BuffGrant {
    HEROBUFF kind = HEROBUFF::NONE;
    int32_t turns = 0;
    float power = 0;

    friend bool operator==(const BuffGrant&, const BuffGrant&) = default;
};

// Everything one strike of a skill does to one target. A caller applies it in
// field order: show the text, heal the attacker by life_steal (an immediate HEAL
// at stack index 0) when it is above 0, put on the buff or clear the target's
// buffs, credit the attacker's tallies, then change the target's hit points by
// amount.
struct SkillEffect {
    float amount = 0;  // positive: hit point loss; negative: gain; 0: no change
    DamageTextHint text;
    float life_steal = 0;
    std::optional<BuffGrant> buff;
    bool clear_buffs = false;
    float print_damage = 0;                    // for AddPrintDamage (only positive values count)
    float print_heal = 0;                      // for AddPrintHeal
    std::optional<BuffGrant> print_buff_calc;  // for AddPrintBuffCalc
};

// The acting hero's skill applied to one target. attacker and target are total
// stats, attacker_none_buff the attacker's totals without buffs (what its buffs
// other than damage over time are cast from).
SkillEffect GetTotalDamage(const HeroData& attacker, const HeroData& attacker_none_buff,
                           const HeroData& target, const Skilldata& skill);

}  // namespace rules
