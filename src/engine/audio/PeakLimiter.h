#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Brings a mix that was summed with headroom back to its loudness without letting
// its peaks pass a ceiling: every sample is multiplied by `makeup`, and where that
// would pass the ceiling the gain drops at once to meet it and recovers over
// `release_seconds`. Works on interleaved 16-bit frames, in place.
class PeakLimiter {
  public:
    PeakLimiter(float makeup, float ceiling, int sample_rate, float release_seconds = 0.08f);

    void Process(int16_t* samples, size_t frames, int channels);
    float gain() const { return gain_; }

  private:
    float makeup_;
    float ceiling_;
    float release_;  // share of the way back to full gain per frame
    float gain_ = 1.0f;
};

}  // namespace engine
