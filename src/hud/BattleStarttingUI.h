#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/HudPorts.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The start banner: both players' names and rank pictures, shown for 3 seconds.
class BattleStarttingUI : public engine::Component, public HudStartBanner {
  public:
    std::array<engine::Ref<engine::Text>, 2> MyText;
    std::array<engine::Ref<engine::Image>, 2> MyImage;
    std::array<engine::Ref<engine::Text>, 2> EnemyText;
    std::array<engine::Ref<engine::Image>, 2> EnemyImage;
    engine::Ref<engine::GameObject> StartingObj;

    void Awake() override;
    void OnSetting(uint8_t rank, const std::string& name) override;
    void DisableStartingUI();
    bool IsShowing() const override;
};
