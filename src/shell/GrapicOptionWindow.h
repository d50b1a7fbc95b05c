#pragma once

#include <array>

#include "engine/core/component.h"

namespace engine {
class Button;
}

// The five graphics presets of the options window.
class GrapicOptionWindow : public engine::Component {
  public:
    std::array<engine::Ref<engine::Button>, 5> btn;  // presets 0 to 4

    void OnEnable() override;
    void OnClickOption(int level);
    // Every preset button is enabled except the current one.
    void UiRefresh();
};
