/*
 * Scans the whole hero list again for each floor, so a floor listed twice yields its hero twice.
 * The returned positions hold only while the hero list keeps its order.
 */
#include "battle/rules/TargetList.h"

namespace rules {

std::vector<size_t> TargetHeroIndices(const std::vector<HeroOnBoard>& heroes, TeamIndex board,
                                      const std::vector<int>& floors) {
    std::vector<size_t> targets;
    for (int floor : floors) {
        for (size_t i = 0; i < heroes.size(); ++i) {
            const HeroOnBoard& hero = heroes[i];
            if (hero.alive && hero.team == board && hero.pos == floor) {
                targets.push_back(i);
                break;
            }
        }
    }
    return targets;
}

}  // namespace rules
