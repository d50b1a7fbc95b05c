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
    std::string profile_dir;        // "" = NINEFOLD_PROFILE, else the XDG data folder
    std::string language;           // "" = from the locale
    bool solo = false;              // go straight to a solo battle
    bool story = false;             // go straight to the story battle
    bool autoplay = false;          // the player's own turns are played by the computer's logic
    bool online = false;            // with --autoplay: the lobby's online play instead of solo
    std::string name;               // with --autoplay: the name a new player types
    std::string invite;             // with --autoplay --online: invite this player instead of searching
    std::string watch;              // with --autoplay --online: watch this player's match instead of playing
    float rate = 1.0f;              // with --realtime or a real clock: game seconds per wall second
    int matches = 1;                // with --solo/--story: matches to play before the program ends
    std::string log_file;           // battle log (JSON lines)
    std::string lobby;              // HOST:PORT of the lobby server
    std::string match;              // HOST:PORT of the match server
    std::string scene;              // the scene to start in, by name ("" = as the other flags say)
    std::string screenshot;         // draw the scene once with the window backend, write this PNG, exit
    double screenshot_after = 3.0;  // with screenshot: seconds of game time before the picture
    std::string open_window;        // a window to open once its scene is under way ("" = none)
    std::string replay;             // a saved match to play again ("" = none)
};
