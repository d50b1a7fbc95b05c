#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// What the page's tests read of the running game, as a person would see it: the scene,
// every shown control a finger could tap (its name and box), the floors a chosen skill may
// aim at, and whether the result window is up. Places are CSS pixels from the page's top
// left (the engine's screen points with y turned over).
nlohmann::json ProbePage(engine::Engine& engine);

// In the browser: from the next frame on, the game writes ProbePage into the page's
// `ninefoldPage.probed` while the page's `ninefoldPage.probe` is set (a test sets it).
void PublishProbeToPage(engine::Engine& engine);
