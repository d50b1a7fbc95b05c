#pragma once

#include <cstdint>

#include "battle/rules/MatchHistory.h"
#include "server/match/Roster.h"

namespace history_support {

// One match refereed by the real match server code, fast (its waits divided by 1000), both players
// choosing at random among what the referee accepts: moves, purchases and now and then a skipped turn.
// `max_moves` > 0 stops it after that many accepted moves and returns the history so far (a match still
// running); 0 plays it to the end. The same seed gives the same choices.
history::MatchHistory RecordMatch(const server::Roster& first, const server::Roster& second, uint64_t seed,
                                  int max_moves = 0);

}  // namespace history_support
