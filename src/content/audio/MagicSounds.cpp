/*
 * Synthesises the spell, element and fly-past effects into a Signal. Some functions only layer the
 * kit's noise, rumble, crackle, bell and tone helpers; others run their own sample loop, where an
 * envelope shapes an oscillator or filtered noise and a running phase carries the pitch.
 * MagicRecipes exposes the table that pairs each function with its sound and buffer length, so
 * timings inside a function have to fit the length given there.
 */
#include <array>
#include <cmath>

#include "content/audio/EffectKit.h"

// Spells, elements and things flying past.
namespace synth {
namespace {

// The pitch rises fourfold while the band-pass centre rises tenfold, so the emphasis climbs from
// near the third harmonic (300 / 110) to near the seventh (3000 / 440). The tremolo swings the
// level between 0.5 and 1 at 18 Hz, and the envelope reaches zero at 0.55 + 0.3 = 0.85 s.
void Energy(Signal& s) {
    Filter filter(static_cast<float>(s.rate), 300.0f, 4.0f);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.Time(i);
        const float f = Glide(t, 110.0f, 440.0f, 0.8f);
        if (i % 32 == 0) filter.Set(Glide(t, 300.0f, 3000.0f, 0.8f), 4.0f);
        const float tremolo = 0.75f + 0.25f * Sine(t * 18.0f);
        s.samples[i] += Adsr(t, 0.05f, 0.2f, 0.7f, 0.3f, 0.55f) * tremolo * filter.Band(Saw(phase));
        // Adding up the frequency sample by sample keeps the wave unbroken while f glides; a phase
        // worked out as f times t would run at the wrong pitch.
        phase += f / static_cast<float>(s.rate);
    }
}

void Fireball(Signal& s) {
    AddNoise(s, 0.0f, 0.95f, 400.0f, 1800.0f, 1.6f, 0.5f, 0.6f, 51);
    AddRumble(s, 0.0f, 0.95f, 600.0f, 250.0f, 1.2f, 0.45f, 52);
    AddCrackle(s, 0.05f, 0.8f, 120.0f, 2500.0f, 1.2f, 53);
}

void FireFx(Signal& s) {
    AddRumble(s, 0.0f, 1.15f, 1400.0f, 900.0f, 0.8f, 0.9f, 61);
    AddCrackle(s, 0.0f, 1.15f, 90.0f, 3000.0f, 2.0f, 62);
    AddCrackle(s, 0.0f, 1.15f, 40.0f, 1200.0f, 1.5f, 63);
}

// A whoosh that swells and fades as the thing passes.
void Whoosh(Signal& s, float seconds, float peak_at, float c_lo, float c_hi, uint32_t seed) {
    Noise noise(seed);
    Filter filter(static_cast<float>(s.rate), c_lo, 1.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.Time(i);
        if (i % 32 == 0) {
            // The cutoff climbs in a straight line to c_hi at peak_at and returns to c_lo at
            // seconds, so peak_at must be below seconds or the divisor is zero. With 0.7 and 0.35
            // s, t = 0.525 gives u = 0.5, and 500..2600 Hz gives 1550 Hz.
            const float u = t < peak_at ? t / peak_at : 1.0f - (t - peak_at) / (seconds - peak_at);
            filter.Set(c_lo + (c_hi - c_lo) * std::max(u, 0.0f), 1.2f);
        }
        // The level is squared below, so the swell follows t squared and the fade is exp(-18 t)
        // past the peak: about 0.17 after 0.1 s.
        const float env = t < peak_at ? t / peak_at : std::exp(-(t - peak_at) * 9.0f);
        s.samples[i] += env * env * filter.Band(noise.Next());
    }
}

void FlyByA(Signal& s) {
    Whoosh(s, 0.7f, 0.35f, 500.0f, 2600.0f, 71);
}

void FlyByB(Signal& s) {
    Whoosh(s, 0.5f, 0.2f, 700.0f, 3200.0f, 81);
    AddTone(s, 0.0f, 0.45f, 950.0f, 520.0f, 0.15f, 0.18f, Wave::Triangle);
}

void Frost(Signal& s) {
    AddNoise(s, 0.0f, 0.95f, 5500.0f, 7000.0f, 0.6f, 0.35f, 1.0f, 91);
    const float chimes[][2] = {
        {0.0f, 2630.0f}, {0.09f, 3520.0f}, {0.2f, 3130.0f}, {0.33f, 4180.0f}, {0.45f, 2960.0f}};
    for (const auto& c : chimes)
        AddBell(s, c[0], c[1], 0.3f, 0.12f);
}

void GlassA(Signal& s) {
    AddNoise(s, 0.0f, 0.2f, 5000.0f, 3000.0f, 1.0f, 0.04f, 0.7f, 101);
    Noise pick(102);
    for (int i = 0; i < 9; ++i) {
        // The random part grows with i, so the pieces start close together and then scatter: i = 0
        // falls at 0.01 s, i = 8 anywhere from 0.17 to 0.57 s.
        const float t =
            0.01f + 0.05f * static_cast<float>(i) * pick.Uniform01() + 0.02f * static_cast<float>(i);
        AddBell(s, t, 2000.0f + 4000.0f * pick.Uniform01(), 0.25f, 0.06f + 0.05f * pick.Uniform01());
    }
}

void GlassB(Signal& s) {
    AddBell(s, 0.0f, 3100.0f, 0.6f, 0.09f);
    AddBell(s, 0.12f, 4650.0f, 0.4f, 0.07f);
}

void Heal(Signal& s) {
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int i = 0; i < 4; ++i) {
        // Each note starts 0.12 s after the last and gets the time left up to 1.2 s, the recipe's
        // length, so the arpeggio builds into a chord. The last one starts at 0.36 s and has 0.84
        // s.
        const float t = 0.12f * static_cast<float>(i);
        const float f = MidiToHz(notes[i]);
        AddTone(s, t, 1.2f - t, f, f, 0.45f, 0.35f, Wave::Triangle);
        AddTone(s, t, 1.2f - t, f * 2.0f, f * 2.0f, 0.12f, 0.25f);
    }
    AddNoise(s, 0.3f, 0.85f, 7000.0f, 8000.0f, 0.15f, 0.3f, 1.0f, 131);
}

void HealA(Signal& s) {
    AddTone(s, 0.0f, 0.9f, 520.0f, 1560.0f, 0.5f, 0.4f);
    // Both ends are 1.5 times those of the tone above, which holds the two a fifth apart all
    // through the glide.
    AddTone(s, 0.0f, 0.9f, 780.0f, 2340.0f, 0.25f, 0.35f, Wave::Triangle);
    Noise pick(141);
    for (int i = 0; i < 6; ++i)
        AddBell(s, 0.1f + 0.12f * static_cast<float>(i), 2500.0f + 2500.0f * pick.Uniform01(), 0.15f, 0.08f);
}

void IceA(Signal& s) {
    AddNoise(s, 0.0f, 0.1f, 6000.0f, 4000.0f, 1.2f, 0.015f, 0.8f, 171);
    AddTone(s, 0.0f, 0.3f, 1800.0f, 900.0f, 0.35f, 0.06f, Wave::Triangle);
    AddBell(s, 0.03f, 2350.0f, 0.35f, 0.1f);
    AddBell(s, 0.1f, 3700.0f, 0.25f, 0.08f);
}

void LightA(Signal& s) {
    Noise jitter(181);
    double phase = 0.0;
    float f = 120.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.Time(i);
        // A new pitch between 90 and 350 Hz is drawn every 200 samples, about 4.5 ms at 44100 Hz.
        // The draw at i = 0 replaces the starting 120 Hz before it is heard, and the phase runs on
        // through each jump.
        if (i % 200 == 0) f = 90.0f + 260.0f * jitter.Uniform01();
        s.samples[i] += 0.5f * Adsr(t, 0.005f, 0.1f, 0.6f, 0.15f, 0.3f) * Square(phase, 0.3f);
        phase += f / static_cast<float>(s.rate);
    }
    AddCrackle(s, 0.0f, 0.4f, 300.0f, 5000.0f, 1.5f, 182);
}

void LightB(Signal& s) {
    AddNoise(s, 0.0f, 0.3f, 3000.0f, 1500.0f, 1.5f, 0.06f, 0.6f, 191);
    AddCrackle(s, 0.0f, 0.4f, 400.0f, 3500.0f, 1.6f, 192);
    AddRumble(s, 0.05f, 1.1f, 400.0f, 80.0f, 2.2f, 0.45f, 193);
}

void Magic(Signal& s) {
    for (float note : {76.0f, 83.0f, 88.0f}) {
        // Each note is a pair 0.16 semitones apart, which beats: at note 76, about 659 Hz, some
        // six times a second.
        for (float detune : {-0.08f, 0.08f}) {
            const float f = MidiToHz(note + detune);
            AddTone(s, 0.0f, 0.88f, f, f * 1.01f, 0.2f, 0.4f);
        }
    }
    Noise pick(201);
    for (int i = 0; i < 7; ++i)
        AddBell(s, 0.05f * static_cast<float>(i) + 0.02f, 3000.0f + 3000.0f * pick.Uniform01(), 0.12f, 0.06f);
}

void Mystic(Signal& s) {
    double carrier = 0.0, modulator = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.Time(i);
        const float f = Glide(t, 440.0f, 330.0f, 1.2f) * (1.0f + 0.01f * Sine(t * 5.0f));
        // The modulation depth in radians; it is divided by 2 pi below because Sine counts in
        // cycles, so the peak of 2 swings the phase by about 0.32 cycles. Its attack is longer
        // than the loudness envelope's, so the tone is still brightening when it reaches full
        // level. Sine wraps the negative phases this can produce.
        const float index = 2.0f * Adsr(t, 0.3f, 0.5f, 0.5f, 0.4f, 0.9f);
        s.samples[i] +=
            0.6f * Adsr(t, 0.25f, 0.3f, 0.7f, 0.35f, 0.9f) * Sine(carrier + index * Sine(modulator) / 6.2832);
        carrier += f / static_cast<float>(s.rate);
        modulator += f * 1.5f / static_cast<float>(s.rate);
    }
}

void Soul(Signal& s) {
    double phase = 0.0;
    Noise breath(301);
    Filter formant(static_cast<float>(s.rate), 900.0f, 3.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.Time(i);
        // Both glides meet at 520 Hz, so the pitch turns at 0.6 s without a jump; it reaches 260
        // Hz at 1.3 s and stays there.
        const float rise = t < 0.6f ? Glide(t, 300.0f, 520.0f, 0.6f) : Glide(t - 0.6f, 520.0f, 260.0f, 0.7f);
        const float f = rise * (1.0f + 0.02f * Sine(t * 6.0f));
        const float env = Adsr(t, 0.3f, 0.3f, 0.8f, 0.5f, 0.85f);
        s.samples[i] += env * (0.5f * Sine(phase) + 0.3f * formant.Band(breath.Next()));
        phase += f / static_cast<float>(s.rate);
    }
}

void WaterA(Signal& s) {
    AddNoise(s, 0.0f, 0.5f, 1500.0f, 800.0f, 1.4f, 0.1f, 0.7f, 311);
    AddRumble(s, 0.0f, 0.3f, 800.0f, 300.0f, 0.8f, 0.06f, 312);
    const float bubbles[][2] = {
        {0.12f, 520.0f}, {0.2f, 760.0f}, {0.27f, 610.0f}, {0.36f, 900.0f}, {0.45f, 680.0f}};
    for (const auto& b : bubbles)
        AddBubble(s, b[0], b[1], 0.35f);
}

void WaterB(Signal& s) {
    Noise pick(321);
    // The jitter of up to 0.02 s is smaller than the 0.07 s step, so bubbles keep their order; the
    // last starts no later than 0.67 s. Pitches fall between 400 and 1100 Hz.
    for (int i = 0; i < 10; ++i)
        AddBubble(s, 0.02f + 0.07f * static_cast<float>(i) + 0.02f * pick.Uniform01(),
                  400.0f + 700.0f * pick.Uniform01(), 0.5f);
}

// The second value sizes the buffer, so changing it means checking the function's own timings:
// FlyByA and FlyByB pass the same 0.7 and 0.5 s to Whoosh, and Heal counts back from 1.2. The
// array size has to follow the number of rows, since a larger one would add value-initialised
// entries.
constexpr std::array<EffectRecipe, 18> kRecipes = {{
    {SOUNDNAME::ENERGY, 0.9f, Energy},
    {SOUNDNAME::FIREBALL, 1.0f, Fireball},
    {SOUNDNAME::FIREFX, 1.2f, FireFx},
    {SOUNDNAME::FLYBYFASTA, 0.7f, FlyByA},
    {SOUNDNAME::FLYBYFASTB, 0.5f, FlyByB},
    {SOUNDNAME::FROST, 1.0f, Frost},
    {SOUNDNAME::GLASSA, 0.8f, GlassA},
    {SOUNDNAME::GLASSB, 0.5f, GlassB},
    {SOUNDNAME::HEAL, 1.2f, Heal},
    {SOUNDNAME::HEALA, 1.0f, HealA},
    {SOUNDNAME::ICEA, 0.6f, IceA},
    {SOUNDNAME::LIGHTA, 0.5f, LightA},
    {SOUNDNAME::LIGHTB, 1.2f, LightB},
    {SOUNDNAME::MAGIC, 0.9f, Magic},
    {SOUNDNAME::MYSTIC, 1.3f, Mystic},
    {SOUNDNAME::SOUL, 1.4f, Soul},
    {SOUNDNAME::WATERA, 0.7f, WaterA},
    {SOUNDNAME::WATERB, 0.85f, WaterB},
}};

}  // namespace

std::span<const EffectRecipe> MagicRecipes() {
    return kRecipes;
}

}  // namespace synth
