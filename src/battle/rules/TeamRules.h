#pragma once

#include "battle/rules/BattleTypes.h"

namespace rules {

// TEAM1 <-> TEAM2; END (no team) has no other side and stays END.
constexpr TeamIndex OtherTeam(TeamIndex team) {
    if (team == TeamIndex::TEAM1) return TeamIndex::TEAM2;
    if (team == TeamIndex::TEAM2) return TeamIndex::TEAM1;
    return team;
}

// The board a skill aims at: the other team's for ENEMY_FLOOR, else the acting
// hero's own.
constexpr TeamIndex AimedBoard(TeamIndex acting_team, TARGET_FLOOR target_floor) {
    return target_floor == TARGET_FLOOR::ENEMY_FLOOR ? OtherTeam(acting_team) : acting_team;
}

}  // namespace rules
