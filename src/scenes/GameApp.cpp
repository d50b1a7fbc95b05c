#include "scenes/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/log.h"
#include "battle/BattleLaunch.h"
#include "battle/ReplayRecorder.h"
#include "content/RegisterGeneratedArt.h"
#include "content/audio/SoundArt.h"
#include "content/icons/IconArt.h"
#include "content/scenery/SceneryAssets.h"
#include "content/ui/UiSkin.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "heroes/BattleLog.h"
#include "net/NetSettings.h"
#include "scenes/BattleScene.h"
#include "scenes/GamePlatform.h"
#include "scenes/LobbyScene.h"
#include "scenes/StartScene.h"
#include "scenes/WindowOpener.h"
#include "scenes/autoplay/AutoplayPlan.h"
#include "scenes/autoplay/MatchSession.h"
#include "scenes/replay/ReplayLaunch.h"
#include "shell/ReplayFolder.h"

#ifdef NINEFOLD_WITH_WEB
#include "engine/platform/web/WebPlatform.h"
#include "scenes/web/PageProbe.h"
#endif

namespace {

void RegisterScenes(engine::Engine& engine, const GameOptions& options,
                    std::shared_ptr<const replay::Replay> replay = nullptr) {
    engine.scenes().Register(std::string(kStartSceneName), BuildStartScene);
    // With --autoplay and no --solo/--story, the run plays through the game's own screens.
    const bool through_screens = options.autoplay && !options.solo && !options.story;
    LobbySceneOptions lobby;
    lobby.autoplay = through_screens;
    const OpenableWindow* open = FindOpenableWindow(options.open_window);
    if (open && open->scene == OpenedIn::Lobby) {
        lobby.open_window = options.open_window;
        lobby.name = options.name;
    }
    engine.scenes().Register(std::string(kLobbySceneName),
                             [lobby](engine::Scene& scene) { BuildLobbyScene(scene, lobby); });
    BattleSceneOptions battle;
    battle.autoplay = options.autoplay;
    battle.shell_autoplay = through_screens;
    if (open && open->scene != OpenedIn::Lobby) battle.open_window = options.open_window;
    // A screenshot keeps the scene as it is at its time, result window included.
    battle.headless_runner = (options.solo || options.story) && options.screenshot.empty();
#ifdef NINEFOLD_WITH_WEB
    // A page has no program to end: its result window stays and leads back to the lobby.
    battle.headless_runner = false;
#endif
    // Headless, a replay's program ends with the match.
    if (replay) battle.headless_runner = options.headless;
    engine.scenes().Register(std::string(kBattleSceneName),
                             [battle](engine::Scene& scene) { BuildBattleScene(scene, battle); });
}

}  // namespace

void PrepareAssets(engine::Engine& engine) {
    engine::Resources& resources = engine.Service<engine::Resources>();
    RegisterGeneratedArt(resources);
    // Without a device nothing is heard: sounds only have to last as long as they would.
    if (!engine.Service<engine::AudioSystem>().device().Audible()) RegisterSilentSoundArt(resources);
    // Nor is anything seen: pictures only have to have their sizes.
    if (engine.platform().headless()) {
        RegisterSizeOnlyIconArt(resources);
        skin::RegisterSizeOnlyScreenBackdrop(resources);
    }
    RegisterSceneryAssets(resources);
    // Files under the assets folder replace what the code makes: NINEFOLD_ASSETS, else
    // the assets folder of the source tree the program was built from.
    const char* setting = std::getenv("NINEFOLD_ASSETS");
#ifdef NINEFOLD_SOURCE_DIR
    const std::filesystem::path built_from = NINEFOLD_SOURCE_DIR;
#else
    const std::filesystem::path built_from = ".";
#endif
    std::filesystem::path root = setting && *setting ? std::filesystem::path(setting) : built_from / "assets";
    std::error_code error;
    if (std::filesystem::is_directory(root, error)) resources.SetAssetRoot(root);
}

// Default options leave the autoplay and runner switches off.
void RegisterGameScenes(engine::Engine& engine) {
    RegisterScenes(engine, GameOptions{});
}

int RunGame(const GameOptions& options) {
    std::shared_ptr<replay::Replay> replay;
    if (!options.replay.empty()) {
        replay = std::make_shared<replay::Replay>();
        std::string error;
        if (!replays::Load(options.replay, *replay, error)) {
            std::fprintf(stderr, "ninefold: --replay %s\n", error.c_str());
            return 2;
        }
    }
    engine::EngineConfig config;
    // Online the server's waits are real seconds, so a headless client keeps to the clock.
    config.realtime = options.realtime || options.online;
    config.rate = options.rate;
    config.seed = replay ? replay->seed : options.seed.value_or(0);
    config.language = options.language;
    config.profile_dir = options.profile_dir;
    config.skip_draw_only_work = options.headless;
#ifdef NINEFOLD_WITH_WEB
    if (config.profile_dir.empty()) config.profile_dir = engine::kBrowserProfileFolder;
#endif
    std::unique_ptr<engine::Platform> platform;
    if (!options.headless) {
        std::string why;
        platform = MakeWindowPlatform(options, why);
        if (!platform) {
            std::fprintf(stderr, "ninefold: %s; run with --headless to play without a window\n", why.c_str());
            return 1;
        }
    }
    // On the heap: in a browser the page's frame loop keeps it after this returns.
    auto owned_engine = std::make_unique<engine::Engine>(config, std::move(platform));
    engine::Engine& engine = *owned_engine;
    engine.log().AddSink(std::make_shared<base::StderrSink>());
    PrepareAssets(engine);

    std::string error;
    if (!engine.Service<NetSettings>().Configure(options.lobby, options.match, error)) {
        std::fprintf(stderr, "ninefold: %s\n", error.c_str());
        return 2;
    }
    if (!options.log_file.empty() && !engine.Service<BattleLog>().Open(options.log_file)) {
        std::fprintf(stderr, "ninefold: the battle log %s cannot be written\n", options.log_file.c_str());
        return 1;
    }
    engine.Service<MatchSession>().matches_wanted = options.matches;
    AutoplayPlan& plan = engine.Service<AutoplayPlan>();
    plan.enabled = options.autoplay;
    plan.online = options.online;
    plan.name = options.name;
    plan.invite_name = options.invite;
    plan.watch_name = options.watch;
    RegisterScenes(engine, options, replay);
    if (!options.scene.empty() && !engine.scenes().Has(options.scene)) {
        std::fprintf(stderr, "ninefold: there is no scene named %s\n", options.scene.c_str());
        return 2;
    }

    if (replay) {
        engine.Service<MatchSession>().matches_wanted = 1;
        PrepareReplay(engine, replay);
        engine.scenes().LoadImmediately(kBattleSceneName);
        engine.Run(options.frames);
        return 0;
    }
    // Every match played is kept as a replay in the profile.
    engine.Service<ReplayRecorder>().autoplay = options.autoplay;
    if (options.solo || options.story) {
        // Straight into battle: the profile's match choice says solo for this run.
        engine.Service<engine::Preferences>().secure().SetInt("IsSolo", 0);
        engine.Service<BattleLaunch>().story_stage = options.story;
        engine.scenes().LoadImmediately(options.scene.empty() ? kBattleSceneName : options.scene);
    } else if (const OpenableWindow* open = FindOpenableWindow(options.open_window);
               open && open->scene == OpenedIn::OnlineBattle && !options.autoplay) {
        // The matchmaking lobby's windows: straight to the battle scene's connection, online.
        engine.Service<engine::Preferences>().secure().SetInt("IsSolo", 1);
        engine.scenes().LoadImmediately(options.scene.empty() ? kBattleSceneName : options.scene);
    } else {
        engine.scenes().LoadImmediately(options.scene.empty() ? kStartSceneName : options.scene);
    }
#ifdef NINEFOLD_WITH_WEB
    PublishProbeToPage(engine);
    // The page's frame loop runs the game from here; main returns and the page lives on.
    engine::RunInBrowser(std::move(owned_engine));
    return 0;
#else
    engine.Run(options.frames);
    return ScreenshotExitCode(engine, options);
#endif
}
