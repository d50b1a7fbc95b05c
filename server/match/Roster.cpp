#include "server/match/Roster.h"

#include <array>

#include "battle/rules/BoardGeometry.h"

namespace server {

std::string CheckRoster(const Roster& roster) {
    if (roster.empty() || roster.size() > kMaxRosterSize)
        return "a roster of " + std::to_string(roster.size()) + " heroes (1 to 5 allowed)";
    std::array<bool, rules::kFloorCount> taken{};
    for (const HeroTypeSaveData& hero : roster) {
        const int kind = ToInt(hero.herotype);
        if (kind < ToInt(HEROTYPE::HUMAN_WARRIOR) || kind > ToInt(HEROTYPE::CREEP_MELEE))
            return "hero kind " + std::to_string(kind) + " (1 to 17 allowed)";
        if (!rules::IsFloorIndex(hero.slotIndex))
            return "floor " + std::to_string(hero.slotIndex) + " (0 to 8 allowed)";
        // The range check above keeps this index inside the array. Heroes on floors 4, 2 and 4
        // fail at the third one.
        if (taken[hero.slotIndex]) return "two heroes on floor " + std::to_string(hero.slotIndex);
        taken[hero.slotIndex] = true;
    }
    return {};
}

}  // namespace server
