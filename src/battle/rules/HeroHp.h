#pragma once

#include <cstdint>

namespace rules {

// Hit points after a skill's amount (positive hurts, negative heals), kept
// within 0 and the maximum. The hero dies when the result is not above 0.
float OnDamageHp(float hp, float max_hp, float amount);
bool IsDeadHp(float hp);

// Hit points after an effect over time (positive hurts, negative heals): capped
// at the maximum and never lethal; a result of 0 or less leaves 1 hit point.
float BuffDamageHp(float hp, float max_hp, float damage);

// Hit points after the maximum changes, keeping the share of health. A hero
// whose old maximum is not above 0 has no share to keep: its hit points stay,
// limited to the new maximum.
float SetMaxHpScaled(float hp, float old_max_hp, float new_max_hp);

// Hit points as shown and compared: nearest integer, halves to even, within the
// signed 16-bit range.
int16_t GetHptoShort(float hp);

}  // namespace rules
