#pragma once

#include <cstdint>
#include <vector>

#include "battle/rules/BattleTypes.h"

// What a match reports as it goes: the moves and skips this device answers a turn with, the heroes
// that die, each hero's tally and the end. The battle and the heroes call it; the side that carries
// those on (the match server's connection, the result window) implements it, and the scene that
// builds the battle hands it in, so the battle never reaches up to the network.
class MatchListener {
  public:
    virtual ~MatchListener() = default;

    // The player chose a skill and a floor in an online turn.
    virtual void OnMoveMade(uint8_t skill, uint8_t team, uint8_t floor) = 0;
    // The player's time for an online turn ran out.
    virtual void OnTurnSkipped() = 0;
    // A hero of an online match died at this position.
    virtual void OnHeroDied(uint8_t team, uint8_t position) = 0;
    // A hero's share of the match, once it died or the match ended.
    virtual void OnHeroTally(HEROTYPE type, float damage, float hit, float heal, TeamIndex team,
                             const std::vector<uint8_t>& items) = 0;
    virtual void OnMatchEnded(bool win) = 0;
};
