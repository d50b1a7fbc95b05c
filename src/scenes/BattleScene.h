#pragma once

#include <memory>
#include <string>

#include <string_view>
#include "battle/rules/ReplayFile.h"

namespace engine {
class Scene;
}

inline constexpr std::string_view kBattleSceneName = "2.MainScene";

// What the battle scene holds besides the match itself.
struct BattleSceneOptions {
    bool autoplay = false;         // the player's turns are played by the computer's logic
    bool headless_runner = false;  // count matches and replay (or quit) after each result
    bool shell_autoplay = false;   // play the battle's own screens too (search, result, lobby)
    std::string open_window;       // a window to open once the battle is under way (--open)
    bool playback = false;         // a match played back from its history: no match server connection
};

// Builds the battle scene: data managers, sound, the camera rig, both boards with the
// floor template, the hero templates, the selection marker, the HUD, the result window,
// and the battle controller wired to all of them.
void BuildBattleScene(engine::Scene& scene, const BattleSceneOptions& options);
