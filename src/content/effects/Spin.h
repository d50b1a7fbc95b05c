#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// Turns its object steadily: degrees per second about each local axis.
class Spin : public engine::Component {
  public:
    static constexpr bool kOnlyDraws = true;
    explicit Spin(engine::Vec3 degrees_per_second) : rate_(degrees_per_second) {}
    void Update() override;

  private:
    engine::Vec3 rate_;
    engine::Vec3 angle_{0.0f};
};
