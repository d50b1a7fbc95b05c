#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The small pieces every generated sound is made of: oscillators, noise, filters and
// envelopes. Phases are in cycles (0..1), times in seconds, signals around -1..1.
namespace synth {

inline constexpr float kPi = 3.14159265358979f;

float Sine(double phase);
float Saw(double phase);
float Square(double phase, float duty = 0.5f);
float Triangle(double phase);
// A sine close enough for a voice (within 0.1 %), several times cheaper than std::sin.
float FastSine(double phase);

// Equal temperament, A4 (MIDI 69) at 440 Hz.
float MidiToHz(float note);

// White noise from a seeded generator, so every run makes the same sound.
class Noise {
  public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    float Next();  // -1..1
    float Uniform01() { return (Next() + 1.0f) * 0.5f; }

  private:
    uint32_t state_;
};

// A state-variable filter (trapezoidal form: stable while its cutoff moves).
class Filter {
  public:
    Filter(float rate, float cutoff_hz, float resonance = 0.7f);
    void Set(float cutoff_hz, float resonance = 0.7f);
    struct Out {
        float low, band, high;
    };
    Out Process(float in);
    float Low(float in) { return Process(in).low; }
    float Band(float in) { return Process(in).band; }
    float High(float in) { return Process(in).high; }

  private:
    float rate_;
    float g_ = 0.0f, k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Attack, decay to a sustain level while held, release after `held` seconds.
float Adsr(float t, float attack, float decay, float sustain, float release, float held);
// 1 falling to 1/e after `tau` seconds, with a short attack ramp so nothing clicks.
float Decay(float t, float tau, float attack = 0.002f);
// From `from` to `to` over `seconds`, exponentially (both must be above 0).
float Glide(float t, float from, float to, float seconds);

// A mono signal of `seconds` at `rate`, with its time for each sample.
struct Signal {
    int rate;
    std::vector<float> samples;
    Signal(int rate_hz, float seconds);
    size_t size() const { return samples.size(); }
    float Time(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
};

}  // namespace synth
