#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"

namespace server {

constexpr std::size_t kMaxRosterSize = 5;

// A player's heroes as the search message carries them: kind and floor of each.
using Roster = std::vector<HeroTypeSaveData>;

// Checks a roster: 1 to 5 heroes, kinds 1 to 17, distinct floors 0 to 8. Empty text when the roster is
// good, else why not.
std::string CheckRoster(const Roster& roster);

}  // namespace server
