#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// The rank progress bar of the result window: where the player stands within the
// current step of 100 rank points, and the bar moving by this match's points.
class RankExpPrint : public engine::Component {
  public:
    static constexpr float kMoveSeconds = 3.0f;
    // Colours of this match's points: a gain, a loss, none.
    static constexpr engine::Vec4 kGainColour{0.45f, 0.95f, 0.5f, 1.0f};
    static constexpr engine::Vec4 kLossColour{1.0f, 0.38f, 0.32f, 1.0f};
    static constexpr engine::Vec4 kEvenColour{0.85f, 0.85f, 0.85f, 1.0f};

    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Image> RankImage;
    engine::Ref<engine::Slider> ExpSlider;
    engine::Ref<engine::Text> ExpText;
    engine::Ref<engine::Text> AddRankText;  // optional
    float TargetPos = 0.0f;

    void OnEnable() override;

  private:
    engine::Routine ExpUp();
};
