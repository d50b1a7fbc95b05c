#pragma once

#include <cstdint>

#include "battle/rules/BattleTypes.h"

namespace rules {

// A hero's totals for the result screen.
struct HeroTally {
    float TotalDamage = 0;
    float TotalHit = 0;
    float TotalHeal = 0;

    // Adds the size of a heal, whatever its sign.
    void AddPrintHeal(float damage);
    // Damage dealt; only positive amounts count.
    void AddPrintDamage(float damage);
    // Damage taken; only positive amounts count.
    void AddPrintHit(float damage);
    // A buff this hero cast, credited at cast time as turns x power: healing for
    // HEAL, damage for DAMAGE when positive, nothing for other kinds.
    void AddPrintBuffCalc(HEROBUFF buff_index, int32_t turn_count, float buff_power);

    friend bool operator==(const HeroTally&, const HeroTally&) = default;
};

}  // namespace rules
