/*
 * Builds sound effects in layers: each Add function mixes a decaying tone or noise into the
 * samples already there, so a recipe is a list of calls on one signal. Range cuts a layer off at
 * the signal's end. Bells and bubbles are made from AddTone, and knocks from AddTone and AddNoise.
 * Noise comes from explicit seeds, so an effect renders the same way each time.
 */
#include "content/audio/EffectKit.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// The sample range of [start, start + seconds) within the signal.
struct Span {
    size_t from, to;
};
// Limits both ends to the signal, so a late layer is shortened or empty. At rate 1000 with 500
// samples, start 0.4 and length 0.3 give 400 to 500.
Span Range(const Signal& s, float start, float seconds) {
    const auto clampi = [&](float t) {
        return static_cast<size_t>(
            std::clamp(t * static_cast<float>(s.rate), 0.0f, static_cast<float>(s.size())));
    };
    return {clampi(start), clampi(start + seconds)};
}

}  // namespace

float Osc(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Triangle:
            return Triangle(phase);
        case Wave::Saw:
            return Saw(phase);
        case Wave::Square:
            return Square(phase);
    }
    return 0.0f;
}

void AddTone(Signal& s, float start, float seconds, float f0, float f1, float gain, float tau, Wave wave) {
    const Span r = Range(s, start, seconds);
    double phase = 0.0;
    for (size_t i = r.from; i < r.to; ++i) {
        const float t = s.Time(i) - start;
        const float f = Glide(t, f0, f1, seconds);
        s.samples[i] += gain * Decay(t, tau) * Osc(wave, phase);
        // Phase counts whole cycles and is accumulated, not computed from t, so the wave has no
        // jumps while the pitch glides.
        phase += static_cast<double>(f) / s.rate;
    }
}

void AddNoise(Signal& s, float start, float seconds, float c0, float c1, float gain, float tau,
              float resonance, uint32_t seed) {
    const Span r = Range(s, start, seconds);
    // AddRumble and AddCrackle scramble the seed with other constants, so one seed number starts
    // different noise in each.
    Noise noise(seed * 2654435761u + 17u);
    Filter filter(static_cast<float>(s.rate), c0, resonance);
    for (size_t i = r.from; i < r.to; ++i) {
        const float t = s.Time(i) - start;
        // Retuning every 32 samples spares the cost of doing it per sample; counting from the
        // layer's start makes the first sample retune too.
        if ((i - r.from) % 32 == 0) filter.Set(Glide(t, c0, c1, seconds), resonance);
        s.samples[i] += gain * Decay(t, tau) * filter.Band(noise.Next());
    }
}

void AddRumble(Signal& s, float start, float seconds, float c0, float c1, float gain, float tau,
               uint32_t seed) {
    const Span r = Range(s, start, seconds);
    Noise noise(seed * 2246822519u + 5u);
    Filter filter(static_cast<float>(s.rate), c0, 0.6f);
    for (size_t i = r.from; i < r.to; ++i) {
        const float t = s.Time(i) - start;
        if ((i - r.from) % 32 == 0) filter.Set(Glide(t, c0, c1, seconds), 0.6f);
        s.samples[i] += gain * Decay(t, tau, 0.004f) * filter.Low(noise.Next());
    }
}

void AddBell(Signal& s, float start, float freq, float gain, float tau) {
    constexpr float kRatios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    constexpr float kLevels[] = {1.0f, 0.5f, 0.25f, 0.12f};
    for (int k = 0; k < 4; ++k) {
        const float f = freq * kRatios[k];
        // Stops short of half the sample rate, above which a partial would fold back as a false
        // pitch. The ratios rise, so the remaining partials can be dropped as well.
        if (f > static_cast<float>(s.rate) * 0.45f) break;
        AddTone(s, start, tau * 5.0f, f, f, gain * kLevels[k], tau / (1.0f + static_cast<float>(k)));
    }
}

void AddCrackle(Signal& s, float start, float seconds, float per_second, float centre, float gain,
                uint32_t seed) {
    const Span r = Range(s, start, seconds);
    Noise chance(seed * 747796405u + 3u);
    Filter filter(static_cast<float>(s.rate), centre, 1.5f);
    // Chance of a click at each sample: 180 per second at a rate of 45000 is 0.004.
    const float p = per_second / static_cast<float>(s.rate);
    float env = 0.0f;
    const float fall = std::exp(-1.0f / (0.002f * static_cast<float>(s.rate)));
    float level = 0.0f;
    for (size_t i = r.from; i < r.to; ++i) {
        // A new click restarts the 2 ms envelope at a random level between 0.3 and 1.0, even if
        // the last one is still fading.
        if (chance.Uniform01() < p) {
            env = 1.0f;
            level = 0.3f + 0.7f * chance.Uniform01();
        }
        env *= fall;
        s.samples[i] += gain * filter.Band(env * level * chance.Next());
    }
}

void AddKnock(Signal& s, float start, float freq, float gain, float tau) {
    AddTone(s, start, tau * 6.0f, freq * 1.15f, freq, gain, tau, Wave::Sine);
    AddTone(s, start, tau * 4.0f, freq * 2.4f, freq * 2.3f, gain * 0.4f, tau * 0.6f, Wave::Sine);
    AddNoise(s, start, 0.02f, freq * 3.0f, freq * 3.0f, gain * 0.6f, 0.004f, 1.0f,
             static_cast<uint32_t>(freq));
}

void AddBubble(Signal& s, float start, float freq, float gain) {
    AddTone(s, start, 0.06f, freq, freq * 2.2f, gain, 0.03f, Wave::Sine);
}

}  // namespace synth
