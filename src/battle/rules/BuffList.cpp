/*
 * Keeps a hero's buff list. AddBuff searches before it appends, which holds the list to one entry
 * per kind, and BuffTurnCountDown ages the entries.
 */
#include "battle/rules/BuffList.h"

#include <algorithm>

namespace rules {
namespace {

// Turn counts wrap instead of overflowing, like the game's other integer sums.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void AddBuff(BuffList& buffs, HEROBUFF buff_index, int32_t turn_count, float buff_power) {
    auto same_kind = std::find_if(buffs.begin(), buffs.end(),
                                  [&](const HeroActorStateBuff& b) { return b.BUFFINDEX == buff_index; });
    if (same_kind == buffs.end()) {
        buffs.emplace_back(buff_index, turn_count, buff_power);
        return;
    }
    // Turns add up but power does not: 2 turns at power 8 plus 3 turns at power 5 give 5 turns at
    // power 5.
    same_kind->TurnCount = WrappingAdd(same_kind->TurnCount, turn_count);
    same_kind->power = buff_power;
}

void AllBuffClear(BuffList& buffs) {
    buffs.clear();
}

void BuffTurnCountDown(BuffList& buffs) {
    for (HeroActorStateBuff& buff : buffs)
        buff.TurnCount = WrappingAdd(buff.TurnCount, -1);
    std::erase_if(buffs, [](const HeroActorStateBuff& b) { return b.TurnCount <= 0; });
}

}  // namespace rules
