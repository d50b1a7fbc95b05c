#include "battle/rules/RankTier.h"

namespace rules {

uint8_t GetRankResultPoint(int ranking, int point) {
    if (ranking < 2) return 11;
    if (ranking < 6) return 10;
    // Integer division truncates toward zero; the byte keeps the low 8 bits.
    if (point < 900) return static_cast<uint8_t>(point / 100);
    return 9;
}

}  // namespace rules
