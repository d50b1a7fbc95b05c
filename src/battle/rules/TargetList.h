#pragma once

#include <cstddef>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/HeroOnBoard.h"

namespace rules {

// The heroes a chosen pattern hits (TargetListSetting): for each floor in list
// order, the first living hero of the list that stands on that floor of the
// board, at most one per floor. Returns positions in the hero list.
std::vector<size_t> TargetHeroIndices(const std::vector<HeroOnBoard>& heroes, TeamIndex board,
                                      const std::vector<int>& floors);

}  // namespace rules
