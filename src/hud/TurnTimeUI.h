#pragma once

#include <string>
#include <vector>

#include "battle/HudPorts.h"
#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/resources/assets.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

// The turn timer: a fill that drains in about 16.7 seconds, the seconds left and
// whose turn it is. When it runs out it asks the battle controller to end the turn.
class TurnTimeUI : public engine::Component, public HudTurnTimer {
  public:
    engine::Ref<engine::Image> TimeFillSlider;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> TurnNameText;
    engine::Ref<engine::Animator> TurnWindow;
    std::vector<engine::SpritePtr> RedSprite;
    std::vector<engine::SpritePtr> BlueSprite;
    std::vector<engine::Ref<engine::Image>> ColorUIImage;
    bool TimeGoing = false;

    void Awake() override;
    void Update() override;
    void TimerStart(TeamIndex team) override;
    void TimerStop() override;
    void TimerLeft(float share) override;
    void SendTurnTime();

    float GetFill() const { return m_Fill; }
    // The value last given to the window's "State" parameter.
    bool GetWindowState() const { return m_WindowOpen; }

  private:
    void SetFill(float fill);
    void ShowSeconds();
    void SetWindowState(bool open);

    float m_Fill = 0.0f;
    // The whole seconds last written and their text: the text is made again only when
    // they change, not every frame.
    int shown_seconds_ = -1;
    std::string shown_text_;
    bool m_WindowOpen = false;
};
