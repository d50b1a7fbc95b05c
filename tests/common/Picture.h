#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace testing_support {

// A decoded PNG as RGB, rows from the top; empty when the file cannot be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    static Picture Load(const std::string& path);
    bool empty() const { return rgb.empty(); }
    // 0..255 per channel; (x, y) from the top left.
    engine::Vec3 At(int x, int y) const;
    float MeanBrightness() const;
};

}  // namespace testing_support
