/*
 * Scales float sample buffers into 16-bit clips and ramps the ends of raw buffers.
 */
#include "content/audio/ClipMaker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace synth {

engine::AudioClipPtr MakeClip(std::string name, int rate, int channels, const std::vector<float>& samples,
                              float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // A silent or empty buffer gets zero gain instead of a division by zero. With peak 0.89 and a
    // loudest sample of 2.0 the gain is 0.445, and that sample is stored as 29163.
    const float gain = loudest > 1e-9f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sample_rate = rate;
    clip->channels = channels;
    clip->samples.reserve(samples.size());
    for (float s : samples)
        clip->samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

void FadeEdges(std::vector<float>& samples, int rate, float fade_in_s, float fade_out_s) {
    const size_t n = samples.size();
    // Limiting both fades to the buffer length keeps very short sounds in bounds; the fades may
    // then overlap, and their factors multiply.
    const size_t in = std::min(n, static_cast<size_t>(fade_in_s * static_cast<float>(rate)));
    const size_t out = std::min(n, static_cast<size_t>(fade_out_s * static_cast<float>(rate)));
    for (size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the end, so the final sample becomes exactly zero.
    for (size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace synth
