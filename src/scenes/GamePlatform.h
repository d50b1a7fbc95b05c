#pragma once

#include <memory>
#include <string>

#include "scenes/GameOptions.h"

namespace engine {
class Engine;
class Platform;
}  // namespace engine

// The window backend a run of the game draws and plays on (a screenshot run draws
// once, without sound); none and a one-line `error` when no window can be opened.
std::unique_ptr<engine::Platform> MakeWindowPlatform(const GameOptions& options, std::string& error);

// The exit code of a finished run: 1 when a screenshot was asked for and not written.
int ScreenshotExitCode(engine::Engine& engine, const GameOptions& options);
