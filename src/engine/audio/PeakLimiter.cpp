/*
 * Scales interleaved 16-bit audio by a fixed makeup and a gain shared by all channels of a frame,
 * which keeps the balance between them. The gain carries over between calls, so consecutive blocks
 * of one stream need the same instance.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(float makeup, float ceiling, int sample_rate, float release_seconds)
    : makeup_(makeup),
      ceiling_(std::clamp(ceiling, 0.0f, 1.0f) * 32767.0f),
      release_(1.0f - std::exp(-1.0f / (std::max(release_seconds, 1e-4f) *
                                        static_cast<float>(std::max(sample_rate, 1))))) {}

void PeakLimiter::Process(int16_t* samples, size_t frames, int channels) {
    if (!samples || channels <= 0) return;
    const auto width = static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * width;
        float peak = 0.0f;
        for (size_t c = 0; c < width; ++c)
            peak = std::max(peak, std::abs(static_cast<float>(frame[c])) * makeup_);
        const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // Rising covers only a share of the gap, so the gain stays at or below wanted: from 0.5
        // towards 1 with release_ 0.01 it becomes 0.505.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        const float scale = makeup_ * gain_;
        for (size_t c = 0; c < width; ++c)
            frame[c] = static_cast<int16_t>(
                std::clamp(std::lround(static_cast<float>(frame[c]) * scale), -32767L, 32767L));
    }
}

}  // namespace engine
