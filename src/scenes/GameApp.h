#pragma once

#include "scenes/GameOptions.h"

namespace engine {
class Engine;
}

// Registers the art made by code and the assets folder that may replace it.
void PrepareAssets(engine::Engine& engine);

// Registers the game's scenes on an engine, in build order.
void RegisterGameScenes(engine::Engine& engine);

// Runs the game as the options say; returns the process exit code.
int RunGame(const GameOptions& options);
