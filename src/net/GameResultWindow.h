#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The result window: victory or defeat, one box per hero, the rank progress bar.
class GameResultWindow : public engine::Component {
  public:
    // Rank points a match is worth.
    static constexpr int kVictoryPoints = 25;
    static constexpr int kDefeatPoints = -10;

    static inline engine::Ref<GameResultWindow> current;

    engine::Ref<engine::GameObject> ResultWindow;
    engine::Ref<engine::Text> WinloseText;
    engine::Ref<engine::GameObject> RedHeroParant;
    engine::Ref<engine::GameObject> BlueHeroParant;
    engine::PrefabRef HeroBoxTemplate;
    // Leaves for a scene behind the loading screen; false when there is none to show. The scene that
    // builds the window sets it (the loading screen belongs to the shell, above this folder).
    std::function<bool(const std::string&)> changeScene;

    void Awake() override;
    void ActiveWindow(bool victory);
    void AddHeroData(HEROTYPE type, float damage, float hit, float heal, TeamIndex team,
                     const std::vector<uint8_t>& items);
    void OnGotoLobby();
};
