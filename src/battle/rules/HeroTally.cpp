/*
 * Accumulates a hero's running totals. A buff becomes a single product that goes through the same
 * adders as direct heals and damage, so their sign rules apply to it as well.
 */
#include "battle/rules/HeroTally.h"

#include <cmath>

namespace rules {

void HeroTally::AddPrintHeal(float damage) {
    TotalHeal += std::fabs(damage);
}

void HeroTally::AddPrintDamage(float damage) {
    if (damage > 0) TotalDamage += damage;
}

void HeroTally::AddPrintHit(float damage) {
    if (damage > 0) TotalHit += damage;
}

void HeroTally::AddPrintBuffCalc(HEROBUFF buff_index, int32_t turn_count, float buff_power) {
    const float product = static_cast<float>(turn_count) * buff_power;
    if (buff_index == HEROBUFF::HEAL) {
        AddPrintHeal(product);
    } else if (buff_index == HEROBUFF::DAMAGE) {
        AddPrintDamage(product);
    }
}

}  // namespace rules
