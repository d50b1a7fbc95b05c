/*
 * Arithmetic for a hero's hit points: direct damage, effects over time, a changed maximum and the
 * rounded 16-bit value. The functions keep no state; the caller stores the result.
 */
#include "battle/rules/HeroHp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers.h"

namespace rules {

float OnDamageHp(float hp, float max_hp, float amount) {
    if (std::isnan(amount)) return hp;
    float result = hp - amount;
    if (result < 0) result = 0;
    if (result > max_hp) result = max_hp;
    return result;
}

bool IsDeadHp(float hp) {
    // Written as a negation so that NaN counts as dead too.
    return !(hp > 0);
}

float BuffDamageHp(float hp, float max_hp, float damage) {
    if (std::isnan(damage)) return hp;
    const float result = std::min(hp - damage, max_hp);
    // Damage over time never kills: even a tick that lands exactly on 0 leaves
    // the hero standing with 1.
    return result <= 0 ? 1.0f : result;
}

float SetMaxHpScaled(float hp, float old_max_hp, float new_max_hp) {
    if (!(old_max_hp > 0)) return std::min(hp, new_max_hp);
    // 50 of 100 becomes 75 when the maximum rises to 150.
    return hp / old_max_hp * new_max_hp;
}

int16_t GetHptoShort(float hp) {
    const int rounded = base::RoundHalfEven(hp);
    // Clamping comes before the narrowing cast, so 40000 gives 32767 instead of wrapping to a
    // negative number.
    return static_cast<int16_t>(std::clamp(rounded, static_cast<int>(std::numeric_limits<int16_t>::min()),
                                           static_cast<int>(std::numeric_limits<int16_t>::max())));
}

}  // namespace rules
