#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of one run of the game.
struct GameOptions {
    bool headless = false;
    bool realtime = false;
    int64_t frames = -1;  // -1: until the game quits
    std::optional<uint64_t> seed;
    std::string profile_dir;  // "" = NINEFOLD_PROFILE, else the XDG data folder
    std::string language;     // "" = from the locale
};
