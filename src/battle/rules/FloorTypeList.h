#pragma once

#include <array>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/HeroOnBoard.h"

namespace rules {

using FloorTypeList = std::array<FLOORTYPE, 9>;
using OccupiedFloors = std::array<bool, 9>;

// Floors of the board on which a living hero of that board stands.
OccupiedFloors OccupiedFloorsOf(const std::vector<HeroOnBoard>& heroes, TeamIndex board);

// Which floors of the aimed-at board may be chosen for the skill (SetSelectTeam):
// the occupied floors for a striking skill, the free ones for Move, then each
// restriction byte of the skill in list order. acting_floor is the acting hero's
// own floor index; bytes and floors outside the board are ignored where they
// would name a floor.
FloorTypeList SetSelectTeam(const OccupiedFloors& occupied, const Skilldata& skill, int acting_floor);

}  // namespace rules
