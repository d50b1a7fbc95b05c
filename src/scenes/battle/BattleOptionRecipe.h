#pragma once

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine
class OptionWindow;

// The in-battle option window (continue 163, back to the lobby 164, quit 165) and the
// small button at the top right corner that opens it.
struct BattleOptions {
    engine::GameObject* window = nullptr;  // hidden
    OptionWindow* option = nullptr;
    engine::Button* open = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* lobby = nullptr;
    engine::Button* quit = nullptr;
};

// Above the connecting screen, so it can also be left from the matchmaking lobby.
inline constexpr int kBattleOptionCanvasOrder = 70;

BattleOptions BuildBattleOptions(engine::Scene& scene);
