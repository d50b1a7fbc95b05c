#include "scenes/GameApp.h"

#include <cstdio>
#include <memory>
#include <string>

#include "battle/BattleLaunch.h"
#include "battle/BattleLog.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/Preferences.h"
#include "net/NetSettings.h"
#include "scenes/BattleScene.h"
#include "scenes/StartScene.h"
#include "scenes/autoplay/MatchSession.h"

namespace {

void RegisterScenes(engine::Engine& engine, const GameOptions& options) {
    engine.scenes().Register(std::string(kStartSceneName), BuildStartScene);
    BattleSceneOptions battle;
    battle.autoplay = options.autoplay;
    battle.headless_runner = options.solo || options.story;
    engine.scenes().Register(std::string(kBattleSceneName),
                             [battle](engine::Scene& scene) { BuildBattleScene(scene, battle); });
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
    RegisterScenes(engine, GameOptions{});
}

int RunGame(const GameOptions& options) {
    engine::EngineConfig config;
    config.realtime = options.realtime;
    config.seed = options.seed.value_or(0);
    config.language = options.language;
    config.profile_dir = options.profile_dir;
    engine::Engine engine(config);
    engine.log().AddSink(std::make_shared<engine::StderrSink>());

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
    RegisterScenes(engine, options);

    if (options.solo || options.story) {
        // Straight into battle: the profile's match choice says solo for this run.
        engine.Service<engine::Preferences>().secure().SetInt("IsSolo", 0);
        engine.Service<BattleLaunch>().story_stage = options.story;
        engine.scenes().LoadImmediately(kBattleSceneName);
    } else {
        engine.scenes().LoadImmediately(kStartSceneName);
    }
    engine.Run(options.frames);
    return 0;
}
