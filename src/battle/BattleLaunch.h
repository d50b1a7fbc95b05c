#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/ReplayFile.h"

// How the next battle scene starts: an engine service the shell (or the command
// line) sets before loading the scene. The story stage is a solo match on fixed teams.
struct BattleLaunch {
    bool story_stage = false;
    // A solo match on exactly these heroes, in this turn order, with no draws (practice
    // set-ups and tests). Empty: the usual random or story match.
    struct Hero {
        HEROTYPE kind = HEROTYPE::NONE;
        TeamIndex team = TeamIndex::TEAM1;
        int floor = 0;
    };
    std::vector<Hero> fixed_teams;
    // A recorded solo or story match played again: its gameplay draws continue from this state and the
    // player's team is this roster instead of the profile's.
    std::optional<std::array<uint64_t, 4>> random_state;
    std::optional<std::vector<HeroTypeSaveData>> roster;
    // The saved match the next battle scene plays again (none: a match is played).
    std::shared_ptr<const replay::Replay> replay;
};
