#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One value bar over a hero (hit points or SP): a fill and "HP:60/100".
class UISliderBar : public engine::Component {
  public:
    static constexpr int kHpBar = 0;
    static constexpr int kSpBar = 1;

    engine::Ref<engine::Text> SliderText;
    engine::Ref<engine::Image> SliderBar;
    std::string BaseText;
    float m_MaxHp = 1.0f;

    // Kind 0 is the hit point bar ("HP"), kind 1 the SP bar ("SP"); the bar starts full.
    void InitSliderSetting(int kind, float max);
    // A negative value shows as 0.
    void SetSliderValue(float value);

  private:
    void ShowText(float value);
};
