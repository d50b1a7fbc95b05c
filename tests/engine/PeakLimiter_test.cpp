/*
 * Runs stereo sine mixes through the limiter, which rewrites the buffer in place, and checks both
 * the samples and the gain left afterwards. One limiter keeps its gain from one Process call to
 * the next, so the loud block must come before the quiet one that shows the recovery.
 */
#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 1000;

// A stereo sine of `amplitude` (16-bit units) for `frames` frames.
std::vector<int16_t> Sine(float amplitude, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(0.3 * static_cast<double>(f))));
        out[2 * f] = v;
        out[2 * f + 1] = static_cast<int16_t>(-v);
    }
    return out;
}

int Peak(const std::vector<int16_t>& samples, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST(PeakLimiter, AQuietMixComesBackAtItsFullLevelUntouched) {
    engine::PeakLimiter limiter(2.0f, 0.95f, kRate);
    // Doubled, the peak is 12000, far below the ceiling of 0.95 * 32767, about 31128, so the
    // limiter has no reason to act.
    std::vector<int16_t> mix = Sine(6000.0f, 200);
    const std::vector<int16_t> before = mix;
    limiter.Process(mix.data(), 200, 2);
    for (size_t i = 0; i < mix.size(); ++i)
        ASSERT_EQ(mix[i], 2 * before[i]) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, ALoudMixIsHeldUnderTheCeilingAndTheGainRecoversAfterwards) {
    engine::PeakLimiter limiter(2.0f, 0.95f, kRate, 0.05f);
    // Several loud voices summed at half level: twice that would be far past full scale.
    std::vector<int16_t> loud = Sine(30000.0f, 300);
    limiter.Process(loud.data(), 300, 2);
    EXPECT_LE(Peak(loud), static_cast<int>(0.95f * 32767.0f) + 1);
    EXPECT_GT(Peak(loud), static_cast<int>(0.9f * 32767.0f)) << "limited, not muted";
    // Doubling 30000 gives 60000, and 31128 / 60000 is about 0.52.
    EXPECT_LT(limiter.gain(), 0.6f);

    std::vector<int16_t> quiet = Sine(3000.0f, 1000);  // a second at 20 release times
    limiter.Process(quiet.data(), 1000, 2);
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
    // Sample 1800 is frame 900, late enough for the gain to have recovered, so the peak is 3000 *
    // 2 within one percent.
    EXPECT_NEAR(Peak(quiet, 1800), 6000, 60);
}

}  // namespace
