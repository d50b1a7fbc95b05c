#include "scenes/GameApp.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "scenes/StartScene.h"

void RegisterGameScenes(engine::Engine& engine) {
    engine.scenes().Register(std::string(kStartSceneName), BuildStartScene);
}

int RunGame(const GameOptions& options) {
    engine::EngineConfig config;
    config.realtime = options.realtime;
    config.seed = options.seed.value_or(0);
    config.language = options.language;
    engine::Engine engine(config);
    engine.log().AddSink(std::make_shared<engine::StderrSink>());
    RegisterGameScenes(engine);
    engine.scenes().LoadImmediately(kStartSceneName);
    engine.Run(options.frames);
    return 0;
}
