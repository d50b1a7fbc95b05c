#pragma once

#include "scenes/GameOptions.h"

namespace engine {
class Engine;
}

// Registers the game's scenes on an engine, in build order.
void RegisterGameScenes(engine::Engine& engine);

// Runs the game as the options say; returns the process exit code.
int RunGame(const GameOptions& options);
