#pragma once

#include <memory>

#include "battle/rules/ReplayFile.h"

namespace engine {
class Engine;
}

// Sets the next battle scene up to play `replay` again: the match's mode, its draws and roster (solo and
// story) or its history (online). The replay's player undoes it when the scene goes.
void PrepareReplay(engine::Engine& engine, std::shared_ptr<const replay::Replay> replay);

// The next battle is a match played again no more.
void ClearReplay(engine::Engine& engine);
