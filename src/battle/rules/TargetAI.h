#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/random.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/HeroOnBoard.h"

namespace rules {

// The computer's acting hero.
struct AiActor {
    HEROTYPE kind = HEROTYPE::NONE;
    TeamIndex team = TeamIndex::TEAM2;
    int pos = 0;
};

// The computer's choice: the skill slot, the board it aims at and the floor.
struct AiChoice {
    int slot = 0;
    TeamIndex board = TeamIndex::TEAM1;
    int floor = 0;

    friend bool operator==(const AiChoice&, const AiChoice&) = default;
};

// Where the computer's skills come from: the fixed skill table by default.
using SkillSource = std::function<Skilldata(HEROTYPE kind, int slot)>;

// The computer's choice of skill and floor (FindTargetAI): up to four attempts,
// attempt 3 with slot 1 and the others with a drawn slot (r in 0..99, then 1..3
// when r > 10, else 0..3). An attempt whose skill has the SkillIndex of the skill
// left current by the previous attempt toggles it off and finds nothing. Among
// the candidate floors the one holding the candidate hero with the most hit
// points (above 0) wins, the lower floor on ties; with no such hero a candidate
// floor is drawn. No value when all four attempts find nothing.
//
// current_skill_index is the SkillIndex of the skill already current when the
// choice starts (none at the start of a turn).
std::optional<AiChoice> FindTargetAI(const AiActor& actor, const std::vector<HeroOnBoard>& heroes,
                                     base::RandomStream& random, const SkillSource& skills = {},
                                     std::optional<int32_t> current_skill_index = std::nullopt);

}  // namespace rules
