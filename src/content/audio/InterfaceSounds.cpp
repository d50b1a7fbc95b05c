/*
 * Builds the short interface and match signals by adding tones, noise, bells and horn notes into a
 * Signal. The effect functions receive a buffer already sized from their recipe and add to its
 * samples, so layers may overlap freely. kRecipes ties each function to its sound and length, and
 * InterfaceRecipes hands that table to the lookup that runs a recipe.
 */
#include <array>

#include "content/audio/EffectKit.h"

// The game's own signals: taps, selections, purchases, the start and end of a match.
namespace synth {
namespace {

// A brass-like note: a saw whose low-pass opens as it swells.
void Horn(Signal& s, float start, float held, float f0, float f1, float gain) {
    Filter filter(static_cast<float>(s.rate), 400.0f, 1.0f);
    double phase = 0.0, phase2 = 0.0;
    const size_t from = static_cast<size_t>(start * static_cast<float>(s.rate));
    for (size_t i = from; i < s.size(); ++i) {
        const float t = s.Time(i) - start;
        const float env = Adsr(t, 0.04f, 0.15f, 0.8f, 0.18f, held);
        // The level is also zero on the first sample of the attack, so the test on held keeps the
        // loop from ending before the note has begun.
        if (env <= 0.0f && t > held) break;
        const float f = Glide(t, f0, f1, held);
        // Set computes a tangent, so the cutoff moves only once in 32 samples; counting from the
        // note's start makes its first sample set it.
        if ((i - from) % 32 == 0) filter.Set(500.0f + 3500.0f * env, 1.0f);
        s.samples[i] += gain * env * filter.Low(0.6f * Saw(phase) + 0.4f * Saw(phase2));
        phase += f / static_cast<float>(s.rate);
        // The second saw runs 0.3 % sharp, so at 196 Hz the two beat about 0.6 times a second.
        phase2 += f * 1.003f / static_cast<float>(s.rate);
    }
}

void Click(Signal& s) {
    AddTone(s, 0.0f, 0.07f, 1900.0f, 1500.0f, 0.6f, 0.008f);
    AddNoise(s, 0.0f, 0.02f, 4000.0f, 4000.0f, 0.2f, 0.003f, 1.0f, 381);
}

void Die(Signal& s) {
    Filter filter(static_cast<float>(s.rate), 900.0f, 2.0f);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.Time(i);
        const float f = Glide(t, 230.0f, 75.0f, 0.95f) * (1.0f + 0.03f * Sine(t * 7.0f));
        if (i % 32 == 0) filter.Set(Glide(t, 1100.0f, 300.0f, 0.95f), 2.0f);
        s.samples[i] += Adsr(t, 0.03f, 0.3f, 0.7f, 0.3f, 0.75f) * filter.Low(Saw(phase));
        phase += f / static_cast<float>(s.rate);
    }
}

void EndGame(Signal& s) {
    // Rows are start, MIDI note and held seconds. With Horn's 0.18 s release a note lasts 0.32 s
    // and overlaps the next, 0.16 s later.
    const float notes[][3] = {{0.0f, 60.0f, 0.14f}, {0.16f, 64.0f, 0.14f}, {0.32f, 67.0f, 0.14f}};
    for (const auto& n : notes)
        Horn(s, n[0], n[2], MidiToHz(n[1]), MidiToHz(n[1]), 0.4f);
    // The chord dies out at 0.5 + 1.05 + 0.18 = 1.73 s, inside the recipe's 1.8 s.
    for (float chord : {60.0f, 64.0f, 67.0f, 72.0f})
        Horn(s, 0.5f, 1.05f, MidiToHz(chord), MidiToHz(chord), 0.3f);
    AddBell(s, 0.5f, MidiToHz(84.0f), 0.15f, 0.3f);
}

void BuyItem(Signal& s) {
    AddBell(s, 0.0f, MidiToHz(83.0f), 0.5f, 0.12f);
    AddBell(s, 0.08f, MidiToHz(88.0f), 0.6f, 0.2f);
}

void StartGame(Signal& s) {
    Horn(s, 0.0f, 1.1f, MidiToHz(55.0f), MidiToHz(62.0f), 0.5f);
    Horn(s, 0.0f, 1.1f, MidiToHz(43.0f), MidiToHz(50.0f), 0.3f);
}

void SelectHero(Signal& s) {
    AddTone(s, 0.0f, 0.08f, 880.0f, 900.0f, 0.35f, 0.04f, Wave::Square);
    AddTone(s, 0.06f, 0.1f, 1320.0f, 1330.0f, 0.35f, 0.04f, Wave::Square);
}

void Jump(Signal& s) {
    AddTone(s, 0.0f, 0.22f, 300.0f, 950.0f, 0.7f, 0.07f, Wave::Triangle);
}

constexpr std::array<EffectRecipe, 7> kRecipes = {{
    {SOUNDNAME::ZCLICK, 0.08f, Click, 0.5f},
    {SOUNDNAME::ZDIE, 1.1f, Die},
    {SOUNDNAME::ZENDGAME, 1.8f, EndGame},
    {SOUNDNAME::ZSBUYITEM, 0.6f, BuyItem, 0.7f},
    {SOUNDNAME::ZSTARTGAME, 1.4f, StartGame},
    {SOUNDNAME::ZZSELECTH, 0.18f, SelectHero, 0.6f},
    {SOUNDNAME::ZZTJUMP, 0.25f, Jump},
}};

}  // namespace

std::span<const EffectRecipe> InterfaceRecipes() {
    return kRecipes;
}

}  // namespace synth
