#pragma once

#include <string>

// What a headless autoplay run does on the game's own screens: solo or online, the name
// a new player types, and online whom to invite (empty: a random search). An engine
// service, set from the command line.
struct AutoplayPlan {
    bool enabled = false;
    bool online = false;
    std::string name;         // typed when the name window asks; empty: one from the name list
    std::string invite_name;  // online: invite this player from the lobby list
    std::string watch_name;   // online: watch this player's running match from the lobby list
};
