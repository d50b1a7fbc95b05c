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

void HeroTally::AddPrintBuffCalc(HEROBUFF _BUFFINDEX, int32_t _TurnCount, float _power) {
    const float product = static_cast<float>(_TurnCount) * _power;
    if (_BUFFINDEX == HEROBUFF::HEAL) {
        AddPrintHeal(product);
    } else if (_BUFFINDEX == HEROBUFF::DAMAGE) {
        AddPrintDamage(product);
    }
}

}  // namespace rules
