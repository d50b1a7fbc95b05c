/*
 * Computes the waveforms, noise, filtering and envelopes the sounds are built from. Oscillators
 * and envelopes keep no state, so callers advance phase and time themselves. Noise and Filter
 * change with each sample, so separate voices need their own objects, fed in sample order.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Rounding down also wraps negative phases: -0.25 becomes 0.75.
double Frac(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

float Sine(double phase) {
    return static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * Frac(phase)));
}

float FastSine(double phase) {
    // Odd polynomial on a quarter wave, mirrored to the full cycle.
    double x = Frac(phase) * 4.0;  // 0..4 quarters
    double sign = 1.0;
    if (x >= 2.0) {
        x -= 2.0;
        sign = -1.0;
    }
    // Phase 0.4 gives x = 1.6, mirrored to 0.4, and a result near 0.588.
    if (x > 1.0) x = 2.0 - x;
    const double t = x * 1.5707963267948966;  // 0..pi/2
    const double t2 = t * t;
    return static_cast<float>(sign * t *
                              (1.0 + t2 * (-1.0 / 6.0 + t2 * (1.0 / 120.0 + t2 * (-1.0 / 5040.0)))));
}

float Saw(double phase) {
    return static_cast<float>(2.0 * Frac(phase) - 1.0);
}

float Square(double phase, float duty) {
    return Frac(phase) < duty ? 1.0f : -1.0f;
}

float Triangle(double phase) {
    const double f = Frac(phase);
    return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}

float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Noise::Next() {
    // These shifts would leave a zero state at zero for good, which is why the constructor
    // replaces seed 0.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, giving -1 up to just below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Filter::Filter(float rate, float cutoff_hz, float resonance) : rate_(rate) {
    Set(cutoff_hz, resonance);
}

void Filter::Set(float cutoff_hz, float resonance) {
    // The tangent grows without bound towards half the sample rate, so the cutoff stops at 0.45 of
    // it, 19845 Hz at 44100.
    const float fc = std::clamp(cutoff_hz, 10.0f, rate_ * 0.45f);
    g_ = std::tan(kPi * fc / rate_);
    k_ = 1.0f / std::max(resonance, 0.1f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Filter::Out Filter::Process(float in) {
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Set leaves these two memories alone, so moving the cutoff does not restart the filter.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, in - k_ * v1 - v2};
}

float Adsr(float t, float attack, float decay, float sustain, float release, float held) {
    if (t < 0.0f) return 0.0f;
    auto level_at = [&](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < held) return level_at(t);
    // The release falls from the level actually reached: a note let go halfway through a linear
    // attack fades from 0.5, not from the sustain level.
    const float from = level_at(held);
    const float r = t - held;
    return r < release ? from * (1.0f - r / release) : 0.0f;
}

float Decay(float t, float tau, float attack) {
    if (t < 0.0f) return 0.0f;
    const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    return rise * std::exp(-t / tau);
}

float Glide(float t, float from, float to, float seconds) {
    const float u = std::clamp(t / seconds, 0.0f, 1.0f);
    // Equal times give equal ratios: halfway from 110 to 440 Hz is 220. Outside the time range the
    // clamp holds the end values.
    return from * std::pow(to / from, u);
}

// A negative length gives an empty signal, and a fraction of a sample is dropped.
Signal::Signal(int rate_hz, float seconds)
    : rate(rate_hz),
      samples(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_hz)), 0.0f) {}

}  // namespace synth
