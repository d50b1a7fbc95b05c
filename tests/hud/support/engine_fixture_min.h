#pragma once

#include <memory>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace hud_tests {

// Just an engine with a capture log, for components that need no managers.
struct MiniWorld {
    MiniWorld() {
        capture = std::make_shared<base::CaptureSink>();
        engine.log().AddSink(capture);
    }
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
};

}  // namespace hud_tests
