#pragma once

#include <cstdint>

#include "battle/rules/BattleTypes.h"

namespace rules {

// What the targeting rules need to know of one hero in play, in the battle
// controller's order. Heroes that are not alive are left out by every rule, as
// the controller drops them from its list before a turn starts.
struct HeroOnBoard {
    TeamIndex team = TeamIndex::TEAM1;
    int pos = 0;
    HEROTYPE kind = HEROTYPE::NONE;
    int16_t hp = 0;  // rounded hit points
    bool alive = true;
};

}  // namespace rules
