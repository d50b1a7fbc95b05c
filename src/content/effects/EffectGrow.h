#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// Swells its object from `from` to `peak` size over `grow` seconds (after `delay`),
// then shrinks it to nothing over `fade` seconds, drifting by `rise` units a second:
// how the flashes, rings and clouds of a strike appear and go (their materials are
// shared, so they shrink away rather than fade).
class EffectGrow : public engine::Component {
  public:
    static constexpr bool kOnlyDraws = true;
    struct Timing {
        float from = 0.3f;
        float peak = 1.0f;
        float grow = 0.15f;
        float fade = 0.3f;
        float delay = 0.0f;
        engine::Vec3 rise{0.0f};
    };
    explicit EffectGrow(Timing timing) : timing_(timing) {}
    void Start() override;
    void Update() override;

    // The size at `seconds` after the start.
    float SizeAt(float seconds) const;

  private:
    void Show(float seconds);

    Timing timing_;
    engine::Vec3 rest_scale_{1.0f};
    float age_ = 0.0f;
};
