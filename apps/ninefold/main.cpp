// The game's entry point: read the flags, then hand over.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "scenes/GameApp.h"
#include "scenes/TableDump.h"

// Parsing fills options, and three cases end the program before RunGame: help or a bad flag,
// --dump-tables, and --screenshot combined with --headless. Otherwise the exit code is whatever
// RunGame returns; 2 stands for wrong usage.
int main(int argc, char** argv) {
    CLI::App app{"Ninefold: a turn-based tactics game on two boards of 3x3 floors.", "ninefold"};
    GameOptions options;
    // Parsed into a local because options.seed is assigned only when the flag was really given.
    uint64_t seed = 0;
    bool dump_tables = false;
    app.add_flag("--dump-tables", dump_tables,
                 "Print every fixed table of the game as one JSON object and exit");
    app.add_flag("--headless", options.headless,
                 "Run without a window or sound device, with a fixed 1/30 s step");
    app.add_flag("--realtime", options.realtime, "Pace headless frames to the wall clock");
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    auto* seed_option = app.add_option("--seed", seed, "Seed of the gameplay random draws");
    app.add_option("--profile", options.profile_dir,
                   "Folder of the player's profile (default: NINEFOLD_PROFILE, "
                   "else the XDG data folder)");
    app.add_option("--lang", options.language,
                   "Language code (ko, ja, zh_CN, zh_TW, de, fr, en), "
                   "instead of the locale");
    app.add_flag("--solo", options.solo, "Go straight to a solo battle against the computer");
    app.add_flag("--story", options.story, "Go straight to the story battle");
    app.add_flag("--autoplay", options.autoplay, "Let the computer's logic play the player's own turns");
    // The parser refuses 0 and negative numbers here; whether --solo or --story came along is not
    // tested in this function.
    app.add_option("--matches", options.matches, "With --solo or --story: matches to play, then exit")
        ->check(CLI::PositiveNumber);
    app.add_option("--log", options.log_file, "Write the battle log (JSON lines) to this file");
    app.add_flag("--online", options.online, "With --autoplay: play online through the lobby instead of solo");
    app.add_option("--name", options.name, "With --autoplay: the name to type when the game asks for one");
    app.add_option("--invite", options.invite, "With --autoplay --online: invite this player from the lobby list");
    app.add_option("--rate", options.rate, "With --realtime: game seconds per wall second (tests only)")
        ->check(CLI::PositiveNumber);
    app.add_option("--lobby", options.lobby,
                   "Lobby server as HOST:PORT (default NINEFOLD_LOBBY, else localhost:34201)");
    app.add_option("--match", options.match,
                   "Match server as HOST:PORT (default NINEFOLD_MATCH, else localhost:34200)");
    app.add_option("--screenshot", options.screenshot,
                   "Draw the scene once, write it to this PNG file and exit (default scene: a solo "
                   "battle played by the computer on both sides)");
    app.add_option("--scene", options.scene, "Start in this scene (2.MainScene, ...)");
    app.add_option("--after", options.screenshot_after, "With --screenshot: seconds of game time first")
        ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so this handler has to stand first; otherwise
        // asking for help would be reported as an error with code 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "ninefold: %s (see --help)\n", e.what());
        return 2;
    }
    // The option converts to true when it appeared on the command line, so "--seed 0" counts as a
    // chosen seed and a missing flag leaves options.seed untouched.
    if (*seed_option) options.seed = seed;
    // Handled before the screenshot checks and RunGame, so --dump-tables wins over the flags
    // handled below.
    if (dump_tables) {
        std::printf("%s\n", DumpTables().dump(1).c_str());
        return 0;
    }
    // A plain "--screenshot a.png" turns on both solo and autoplay. With --scene or --story the
    // two keep whatever the command line gave them, so "--screenshot a.png --story" draws the
    // story battle without forcing autoplay.
    if (!options.screenshot.empty()) {
        if (options.headless) {
            std::fprintf(stderr, "ninefold: --screenshot draws with the window; leave out --headless\n");
            return 2;
        }
        // The picture of a battle: a solo match that plays itself.
        if (options.scene.empty() && !options.story) options.solo = options.autoplay = true;
    }
    return RunGame(options);
}
