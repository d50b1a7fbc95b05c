#pragma once

#include <vector>

#include "battle/rules/BattleTypes.h"

namespace rules {

// The floors a skill of this pattern covers around the centre (SelectFloor):
// the centre first, then its neighbours in the pattern's order, only those on
// the board. A centre off the board covers nothing.
std::vector<int> SelectFloor(int centre, TARGET_TYPE pattern);

}  // namespace rules
