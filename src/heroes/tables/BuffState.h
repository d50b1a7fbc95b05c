#pragma once

#include <vector>

#include "battle/rules/BattleTypes.h"

namespace rules {

// Adds the stat effect of every buff in the list to data, first entry to last.
// Results are not clamped (negative attacks are raised to 0 by the totals).
void AddBuffState(HeroData& data, const std::vector<HeroActorStateBuff>& m_BuffList);

}  // namespace rules
