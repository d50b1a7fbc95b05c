#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// RGBA8 pixels, rows from the top. A renderer uploads it once and keys its GPU copy by `id`.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t id = 0;
};

// A picture: a rectangle of a texture (in pixels, origin at the top left).
// `border` (left, bottom, right, top, in the picture's pixels) marks the frame that a
// sliced image keeps at its size while the edges and the centre stretch.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    int x = 0, y = 0, width = 0, height = 0;
    Vec4 border{0.0f};

    bool hasBorder() const {
        return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f;
    }
};

// Sound as 16-bit interleaved samples.
struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;
    // A clip without samples stands in, with this length, for a sound that no device
    // will play (a run without audio), so that it need not be made.
    float silent_seconds = 0.0f;
    float length() const {
        if (samples.empty()) return silent_seconds;
        return sample_rate > 0 && channels > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(sample_rate * channels)
                   : 0.0f;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
