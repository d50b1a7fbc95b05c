#pragma once

#include <cstdint>
#include <optional>

// How the next battle scene starts: an engine service the shell (or the command
// line) sets before loading the scene. The story stage is a solo match on fixed teams.
struct BattleLaunch {
    bool story_stage = false;
    std::optional<uint64_t> seed;  // reseed the gameplay draws when the scene starts
};
