// The game's entry point: read the flags, then hand over.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "scenes/GameApp.h"
#include "scenes/TableDump.h"
#include "scenes/WindowOpener.h"

// After parsing, the steps run in a fixed order: refuse flags that contradict each other, fill in
// what --open and --screenshot imply, then either print the tables or start the game. A refused
// combination prints one line to stderr and returns 2.
int main(int argc, char** argv) {
    CLI::App app{"Ninefold: a turn-based tactics game on two boards of 3x3 floors.", "ninefold"};
    GameOptions options;
    // The seed is read into a local so that options.seed is assigned only when --seed was given; a
    // plain 0 could not tell "not given" from "--seed 0".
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
    app.add_option("--matches", options.matches, "With --solo or --story: matches to play, then exit")
        ->check(CLI::PositiveNumber);
    app.add_option("--log", options.log_file, "Write the battle log (JSON lines) to this file");
    // Kept so that the check after parsing can ask whether --replay was given, whatever its value.
    auto* replay_option =
        app.add_option("--replay", options.replay,
                       "Play a saved match again (a file of the profile's replays folder); with --headless "
                       "and --log it writes the match's battle log again");
    app.add_flag("--online", options.online,
                 "With --autoplay: play online through the lobby instead of solo");
    app.add_option("--name", options.name, "With --autoplay: the name to type when the game asks for one");
    app.add_option("--invite", options.invite,
                   "With --autoplay --online: invite this player from the lobby list");
    app.add_option("--watch", options.watch,
                   "With --autoplay --online: watch the running match of this player from the lobby list");
    app.add_option("--rate", options.rate,
                   "With --realtime, or a window or browser page: game seconds per wall second (tests only)")
        ->check(CLI::PositiveNumber);
    app.add_option("--lobby", options.lobby,
                   "Lobby server as HOST:PORT (default NINEFOLD_LOBBY, else localhost:34201)");
    app.add_option("--match", options.match,
                   "Match server as HOST:PORT (default NINEFOLD_MATCH, else localhost:34200)");
    // An empty string stands for "no screenshot" in the checks below.
    app.add_option("--screenshot", options.screenshot,
                   "Draw the scene once, write it to this PNG file and exit (default scene: a solo "
                   "battle played by the computer on both sides)");
    app.add_option("--scene", options.scene, "Start in this scene (2.MainScene, ...)");
    // The names come from the same function as in the error message for an unknown window, so the
    // help and that message list the same ones.
    app.add_option("--open", options.open_window,
                   "Open this window once its scene is under way: " + OpenableWindowNames() +
                       " (menu is the lobby itself; the lobby's through the start screen, shop and "
                       "battle-options in a solo battle, "
                       "chat and invitation in the matchmaking lobby once the match server answers)");
    app.add_option("--after", options.screenshot_after, "With --screenshot: seconds of game time first")
        ->check(CLI::NonNegativeNumber);
    app.footer(
        "Environment: NINEFOLD_PROFILE, NINEFOLD_LOBBY, NINEFOLD_MATCH as above; NINEFOLD_PREFS_KEY, the "
        "profile's key; NINEFOLD_STORE_URL, the store page where a version the servers refuse can be "
        "updated (opened by the game and shown in its update window; unset: none).");
    // Help is caught before the general parse error it derives from, and ends with status 0
    // instead of 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "ninefold: %s (see --help)\n", e.what());
        return 2;
    }
    if (*seed_option) options.seed = seed;
    // A replay brings its own match, so flags that choose another one are refused rather than
    // silently dropped: --replay with --solo, for instance, ends here with status 2.
    if (*replay_option && (options.solo || options.story || options.online || !options.screenshot.empty())) {
        std::fprintf(stderr,
                     "ninefold: --replay plays a saved match; leave out --solo, --story, --online and "
                     "--screenshot\n");
        return 2;
    }
    // Stays null when --open is not given; the screenshot code below tests for that before it
    // looks at the scene.
    const OpenableWindow* open = nullptr;
    if (!options.open_window.empty()) {
        // The lookup gives the scene the window belongs to, which the checks below compare with
        // the flags that choose where the game starts.
        open = FindOpenableWindow(options.open_window);
        if (!open) {
            std::fprintf(stderr, "ninefold: --open %s: there is no such window (one of %s)\n",
                         options.open_window.c_str(), OpenableWindowNames().c_str());
            return 2;
        }
        // --solo and --story both skip the screens before the battle, so a window that belongs to
        // one of those screens would never have its scene.
        const bool straight_to_battle = options.solo || options.story;
        if (open->scene != OpenedIn::SoloBattle && straight_to_battle) {
            std::fprintf(
                stderr,
                "ninefold: --open %s is not a window of a solo battle; leave out --solo and --story\n",
                options.open_window.c_str());
            return 2;
        }
        // The opposite case: a solo-battle window cannot be combined with the online path. Once
        // both checks have passed, such a window without --autoplay also switches on solo, so
        // --open shop alone is enough to start a battle.
        if (open->scene == OpenedIn::SoloBattle && options.online) {
            std::fprintf(stderr, "ninefold: --open %s is a window of a solo battle; leave out --online\n",
                         options.open_window.c_str());
            return 2;
        }
        // Without --autoplay nobody plays through the lobby: go straight to the solo battle.
        if (open->scene == OpenedIn::SoloBattle && !options.autoplay) options.solo = true;
    }
    // This comes after the checks above, so contradicting flags still return 2 even with
    // --dump-tables, and before anything of the game is started.
    if (dump_tables) {
        std::printf("%s\n", DumpTables().dump(1).c_str());
        return 0;
    }
    if (!options.screenshot.empty()) {
        // Drawing needs the window, which a headless run does not have.
        if (options.headless) {
            std::fprintf(stderr, "ninefold: --screenshot draws with the window; leave out --headless\n");
            return 2;
        }
        // The picture of a battle: a solo match that plays itself, unless --autoplay plays
        // through the screens or a window of the lobby or the matchmaking lobby is asked for.
        const bool elsewhere = open && open->scene != OpenedIn::SoloBattle;
        // Any flag that already names a place to go keeps its meaning. --screenshot alone sets
        // both solo and autoplay; with --story, --scene or a lobby window neither is set here;
        // with --autoplay alone the computer goes through the screens as usual.
        if (options.scene.empty() && !options.story && !elsewhere && !options.autoplay)
            options.solo = options.autoplay = true;
        // Covers the cases the line above skips, such as --solo together with --scene: a solo
        // battle for a picture always plays itself, since nobody is there to take the turns.
        if (options.solo) options.autoplay = true;
    }
    // The options are final here, and the game's result becomes the exit status.
    return RunGame(options);
}
