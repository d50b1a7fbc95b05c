#pragma once

#include "engine/core/component.h"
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
