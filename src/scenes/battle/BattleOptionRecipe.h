#pragma once

#include "scenes/SettingsControlsRecipe.h"
#include "scenes/lobby/QuitWindowRecipe.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine
class OptionWindow;
class SoloPause;

// The in-battle option window and the small button at the top right corner that
// opens it: the graphics and sound settings, then continue (163), back to the lobby
// (164) and quit (165), which asks first. A solo match holds still while the window
// or its question is open.
struct BattleOptions {
    engine::GameObject* window = nullptr;  // hidden
    OptionWindow* option = nullptr;
    engine::Button* open = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* lobby = nullptr;
    engine::Button* quit = nullptr;
    SettingsControls settings;
    QuitWindow quit_question;  // above the option window, hidden
    SoloPause* pause = nullptr;
};

// Above the connecting screen, so it can also be left from the matchmaking lobby.
inline constexpr int kBattleOptionCanvasOrder = 70;

BattleOptions BuildBattleOptions(engine::Scene& scene);
