#pragma once

namespace rules {

// Picture indices of the floating damage text.
constexpr int kIconPhysical = 0;  // physical part of a hit larger
constexpr int kIconMagical = 1;   // magical part larger
constexpr int kIconEven = 2;      // both parts equal
constexpr int kIconHeal = 3;      // any heal
constexpr int kIconDamageOverTime = 5;
constexpr int kIconSkillName = 6;  // buff and debuff skills show their name

}  // namespace rules
