#pragma once

#include <cstdint>
#include <vector>

namespace server {

// Size of the top list of a ranking reply.
constexpr int kTopListSize = 10;
// Most neighbours sent around the player's own entry.
constexpr int kMaxNeighbours = 3;

// World positions (0-based) of the neighbours sent with a player at position k, in the order the game
// reads them: it numbers neighbour j as 10 - j when k <= 9 and as k - j otherwise, so they are the
// entries ranked 10, 9, 8 (positions 9, 8, 7) or ranked k, k - 1, k - 2 (positions k - 1, k - 2, k - 3).
// Only positions below `player_count` are kept, and the list stops at the first missing one so that no
// later entry takes a wrong number.
std::vector<int64_t> NeighbourPositions(int64_t k, int64_t player_count);

}  // namespace server
