#pragma once

#include <cstdint>
#include <vector>

#include "battle/rules/BattleTypes.h"

namespace rules {

// A hero's active buffs, at most one entry per kind, in the order they were
// first put on.
using BuffList = std::vector<HeroActorStateBuff>;

// Puts a buff on: an entry of the same kind gets the turns added and its power
// replaced; otherwise a new entry is appended.
void AddBuff(BuffList& buffs, HEROBUFF buff_index, int32_t turn_count, float buff_power);

// Removes every entry (a debuff skill).
void AllBuffClear(BuffList& buffs);

// The first half of a turn update: every entry's TurnCount goes down by one and
// the entries left at 0 or less are removed; the rest keep their order.
void BuffTurnCountDown(BuffList& buffs);

}  // namespace rules
