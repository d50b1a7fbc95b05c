#pragma once

#include <cstdint>
#include <span>

#include "audio/SOUNDNAME.h"
#include "content/audio/Synth.h"

// Layers that effect recipes add into a mono signal, and the recipe tables.
namespace synth {

enum class Wave { Sine, Triangle, Saw, Square };
float Osc(Wave wave, double phase);

// A tone from f0 to f1 (exponential glide over its length) with an exponential decay.
void AddTone(Signal& s, float start, float seconds, float f0, float f1, float gain, float tau,
             Wave wave = Wave::Sine);
// Filtered noise with an exponential decay; the band-pass centre glides from c0 to c1.
void AddNoise(Signal& s, float start, float seconds, float c0, float c1, float gain, float tau,
              float resonance = 0.8f, uint32_t seed = 1);
// The same through a low-pass filter.
void AddRumble(Signal& s, float start, float seconds, float c0, float c1, float gain, float tau,
               uint32_t seed = 2);
// A struck bar or bell: a few inharmonic partials of `freq`.
void AddBell(Signal& s, float start, float freq, float gain, float tau);
// Sparse clicks, `per_second` on average, band-passed about `centre`.
void AddCrackle(Signal& s, float start, float seconds, float per_second, float centre, float gain,
                uint32_t seed = 3);
// A knock on a resonant body (wood, stone).
void AddKnock(Signal& s, float start, float freq, float gain, float tau);
// A water bubble: a short sine whose pitch rises.
void AddBubble(Signal& s, float start, float freq, float gain);

struct EffectRecipe {
    SOUNDNAME sound;
    float seconds;
    void (*render)(Signal&);
    float peak = 0.89f;  // loudest sample, of full scale
};

std::span<const EffectRecipe> ImpactRecipes();
std::span<const EffectRecipe> MagicRecipes();
std::span<const EffectRecipe> InterfaceRecipes();

}  // namespace synth
