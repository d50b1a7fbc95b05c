#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/rules/BattleTypes.h"

// How the next battle scene starts: an engine service the shell (or the command
// line) sets before loading the scene. The story stage is a solo match on fixed teams.
struct BattleLaunch {
    bool story_stage = false;
    // A solo match on exactly these heroes, in this turn order, with no draws (practice
    // set-ups and tests). Empty: the usual random or story match.
    struct Hero {
        HEROTYPE kind = HEROTYPE::NONE;
        TeamIndex team = TeamIndex::TEAM1;
        int floor = 0;
    };
    std::vector<Hero> fixed_teams;
};
