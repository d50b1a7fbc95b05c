/*
 * Picks up to three consecutive descending positions for a ranking reply; with k = 2 and 5
 * players, position 9 already fails, leaving none.
 */
#include "server/lobby/RankListRule.h"

namespace server {

std::vector<int64_t> NeighbourPositions(int64_t k, int64_t player_count) {
    std::vector<int64_t> positions;
    for (int j = 0; j < kMaxNeighbours; ++j) {
        const int64_t position = k <= kTopListSize - 1 ? (kTopListSize - 1) - j : k - 1 - j;
        if (position < 0 || position >= player_count) break;
        positions.push_back(position);
    }
    return positions;
}

}  // namespace server
