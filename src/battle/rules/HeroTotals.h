#pragma once

#include <cstdint>
#include <vector>

#include "battle/rules/BattleTypes.h"

namespace rules {

// A hero's total stats: the kind's base record, then its active buffs, then its
// items; negative attacks are raised to 0, defences stay as computed.
HeroData GetTotalHeroState(HEROTYPE kind, const std::vector<HeroActorStateBuff>& buffs,
                           const std::vector<uint8_t>& items);

// The same without the buffs (what a caster's buffs are cast from).
HeroData GetTotalHeroNoneBuffState(HEROTYPE kind, const std::vector<uint8_t>& items);

}  // namespace rules
