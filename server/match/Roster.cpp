/*
 * Turns the count and byte pairs of a search message into a roster and judges it. ReadRoster
 * handles the wire form, then hands over to CheckRoster, whose first broken rule becomes the
 * returned text.
 */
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

std::string ReadRoster(Korvid::CPacket& packet, Roster& roster) {
    roster.clear();
    uint8_t count = 0;
    if (!packet.pop_fields(count)) return "malformed: the roster size is missing";
    // Checked before the loop, so a count byte of 200 is refused without reading a single pair.
    if (count == 0 || count > kMaxRosterSize)
        return "a roster of " + std::to_string(count) + " heroes (1 to 5 allowed)";
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        uint8_t floor = 0;
        if (!packet.pop_fields(kind, floor)) return "malformed: the roster is cut short";
        roster.emplace_back(FromInt<HEROTYPE>(kind), floor);
    }
    // After a refusal the roster may still hold the entries read so far.
    return CheckRoster(roster);
}

}  // namespace server
