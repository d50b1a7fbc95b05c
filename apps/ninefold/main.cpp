// The game's entry point: read the flags, then hand over.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "scenes/GameApp.h"

int main(int argc, char** argv) {
    CLI::App app{"Ninefold: a turn-based tactics game on two boards of 3x3 floors.", "ninefold"};
    GameOptions options;
    uint64_t seed = 0;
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
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "ninefold: %s (see --help)\n", e.what());
        return 2;
    }
    if (*seed_option) options.seed = seed;
    if (!options.headless) {
        std::fprintf(stderr, "ninefold: this build has no window backend yet; run with --headless\n");
        return 1;
    }
    return RunGame(options);
}
