#pragma once

#include <cstdint>

namespace rules {

// Rank tier emblem index from a world ranking position and rank points: 11 for
// the top ranks (below 2, also the "none yet" -1), 10 below 6, points div 100
// below 900 points, else 9. Negative quotients wrap as a byte (-150 -> 255).
uint8_t GetRankResultPoint(int ranking, int point);

}  // namespace rules
