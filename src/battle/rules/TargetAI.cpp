#include "battle/rules/TargetAI.h"

#include "battle/rules/BoardGeometry.h"
#include "battle/rules/FloorTypeList.h"
#include "battle/rules/TeamRules.h"
#include "heroes/tables/SkillTable.h"

namespace rules {
namespace {

constexpr int kAttempts = 4;
constexpr int kFixedSlotAttempt = 3;
constexpr int kFixedSlot = 1;
constexpr int kMoveChanceLimit = 10;  // r above this never draws the Move slot

int DrawSlot(base::RandomStream& random) {
    const int r = random.Int(0, 99);
    return r > kMoveChanceLimit ? random.Int(1, 3) : random.Int(0, 3);
}

Skilldata SkillFor(const SkillSource& skills, HEROTYPE kind, int slot) {
    if (skills) return skills(kind, slot);
    return GetSkillData(kind, slot, MessageLookup{});
}

// Floors of the map a skill can be cast on, ascending.
std::vector<int> CandidateFloors(const FloorTypeList& map, const Skilldata& skill,
                                 const std::vector<const HeroOnBoard*>& candidates) {
    std::vector<int> floors;
    for (int floor = 0; floor < kFloorCount; ++floor) {
        if (map[static_cast<size_t>(floor)] != FLOORTYPE::SELECT) continue;
        bool usable = skill.Animtype == ANIM_TYPE::MOVE;
        for (const HeroOnBoard* hero : candidates)
            usable = usable || hero->pos == floor;
        if (usable) floors.push_back(floor);
    }
    return floors;
}

int ChooseFloor(const std::vector<int>& floors, const std::vector<const HeroOnBoard*>& candidates,
                base::RandomStream& random) {
    std::optional<int> best_floor;
    int best_hp = 0;
    for (int floor : floors) {
        for (const HeroOnBoard* hero : candidates) {
            // Strictly more hit points: a tie keeps the lower floor found first.
            if (hero->pos == floor && hero->hp > 0 && (!best_floor || hero->hp > best_hp)) {
                best_floor = floor;
                best_hp = hero->hp;
            }
        }
    }
    if (best_floor) return *best_floor;
    return floors[static_cast<size_t>(random.Int(0, static_cast<int>(floors.size()) - 1))];
}

}  // namespace

std::optional<AiChoice> FindTargetAI(const AiActor& actor, const std::vector<HeroOnBoard>& heroes,
                                     base::RandomStream& random, const SkillSource& skills,
                                     std::optional<int32_t> current_skill_index) {
    // Kept as a flag and a value rather than an optional, which GCC's
    // uninitialised-use analysis misreads at -O3.
    bool has_current = current_skill_index.has_value();
    int32_t current = current_skill_index.value_or(0);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const int slot = attempt == kFixedSlotAttempt ? kFixedSlot : DrawSlot(random);
        const Skilldata skill = SkillFor(skills, actor.kind, slot);

        // Choosing the skill that is already current toggles it off; the map
        // stays the previous attempt's, which had no choice.
        if (has_current && current == skill.SkillIndex) {
            has_current = false;
            continue;
        }
        has_current = true;
        current = skill.SkillIndex;

        const TeamIndex candidate_team =
            skill.TargetFloor == TARGET_FLOOR::MY_FLOOR ? actor.team : OtherTeam(actor.team);
        std::vector<const HeroOnBoard*> candidates;
        for (const HeroOnBoard& hero : heroes) {
            if (hero.alive && hero.team == candidate_team) candidates.push_back(&hero);
        }

        const TeamIndex board = AimedBoard(actor.team, skill.TargetFloor);
        const FloorTypeList map = SetSelectTeam(OccupiedFloorsOf(heroes, board), skill, actor.pos);
        const std::vector<int> floors = CandidateFloors(map, skill, candidates);
        if (floors.empty()) continue;
        return AiChoice{slot, board, ChooseFloor(floors, candidates, random)};
    }
    return std::nullopt;
}

}  // namespace rules
