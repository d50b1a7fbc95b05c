#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace scenery {

// Fixed pseudo-random numbers for laying out scenery: the same seed gives the same
// backdrop on every run, and no draw is taken from the game's own streams.
class PropRandom {
  public:
    explicit PropRandom(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    // In [0, 1).
    float Next();
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    uint32_t state_;
};

// Smooth value noise in [0, 1] over the ground plane; `scale` is the feature size.
float ValueNoise(engine::Vec2 p, float scale, uint32_t seed);

}  // namespace scenery
