/*
 * Holds the recipes for impacts, shots and steps. Each function layers EffectKit calls on a
 * signal, typically a low tone for weight, filtered noise for the body and crackle for debris, and
 * the table at the end pairs it with a sound name and a length. Gains above 1 are relative weights
 * between layers, while the table's peak states the final level. The layers use their own noise
 * seeds, so that overlapping ones do not repeat the same noise.
 */
#include <array>

#include "content/audio/EffectKit.h"

// Hits, shots, blasts and footfalls on the ground.
namespace synth {
namespace {

// The whistle enters 5 ms after the click and slides from 2600 to 700 Hz, so the crack is heard
// first.
void Bullet(Signal& s) {
    AddNoise(s, 0.0f, 0.08f, 3500.0f, 2500.0f, 1.0f, 0.012f, 1.2f, 11);
    AddTone(s, 0.005f, 0.25f, 2600.0f, 700.0f, 0.35f, 0.07f, Wave::Triangle);
}

void Dirt(Signal& s) {
    AddTone(s, 0.0f, 0.3f, 110.0f, 60.0f, 0.8f, 0.07f);
    AddRumble(s, 0.0f, 0.45f, 900.0f, 300.0f, 1.4f, 0.12f, 21);
    AddCrackle(s, 0.02f, 0.35f, 180.0f, 2500.0f, 1.5f, 22);
}

// The rumble's cutoff closes from 4000 to 150 Hz, turning a bright blast into a dull roar, while
// the late crackle adds falling debris.
void Explosion(Signal& s) {
    AddTone(s, 0.0f, 1.2f, 90.0f, 28.0f, 1.0f, 0.35f);
    AddRumble(s, 0.0f, 1.55f, 4000.0f, 150.0f, 2.2f, 0.45f, 41);
    AddNoise(s, 0.0f, 0.15f, 2000.0f, 800.0f, 1.0f, 0.04f, 0.7f, 42);
    AddCrackle(s, 0.05f, 1.0f, 60.0f, 1800.0f, 2.0f, 43);
}

void Gravel(Signal& s) {
    AddCrackle(s, 0.0f, 0.55f, 900.0f, 3000.0f, 1.4f, 121);
    AddCrackle(s, 0.0f, 0.5f, 400.0f, 1200.0f, 1.2f, 122);
    AddRumble(s, 0.0f, 0.5f, 700.0f, 400.0f, 0.4f, 0.15f, 123);
}

void HeavyA(Signal& s) {
    AddTone(s, 0.0f, 0.65f, 70.0f, 38.0f, 1.0f, 0.2f);
    AddRumble(s, 0.0f, 0.4f, 600.0f, 200.0f, 1.6f, 0.08f, 151);
    AddNoise(s, 0.0f, 0.05f, 1500.0f, 900.0f, 0.6f, 0.01f, 0.8f, 152);
}

// The four ringing tones are not whole-number multiples of one another, which makes them sound
// like struck metal rather than a musical note.
void HeavyB(Signal& s) {
    AddTone(s, 0.0f, 0.5f, 80.0f, 45.0f, 0.9f, 0.15f);
    for (float f : {220.0f, 587.0f, 941.0f, 1420.0f})
        AddTone(s, 0.0f, 0.95f, f, f * 0.99f, 0.25f, 0.28f);
    AddNoise(s, 0.0f, 0.04f, 3000.0f, 2000.0f, 0.5f, 0.008f, 1.0f, 161);
}

// The bubbles start after the splat, when the fast-decaying rumble has dropped enough for them to
// be heard.
void MudA(Signal& s) {
    AddRumble(s, 0.0f, 0.45f, 1600.0f, 180.0f, 2.0f, 0.12f, 211);
    AddBubble(s, 0.08f, 180.0f, 0.5f);
    AddBubble(s, 0.2f, 140.0f, 0.4f);
}

void MudB(Signal& s) {
    AddRumble(s, 0.0f, 0.4f, 1100.0f, 160.0f, 1.8f, 0.1f, 221);
    AddBubble(s, 0.04f, 120.0f, 0.5f);
    AddBubble(s, 0.16f, 210.0f, 0.35f);
    AddBubble(s, 0.27f, 100.0f, 0.3f);
}

void Pistol(Signal& s) {
    AddNoise(s, 0.0f, 0.25f, 2500.0f, 900.0f, 1.6f, 0.03f, 0.6f, 241);
    AddTone(s, 0.0f, 0.3f, 160.0f, 60.0f, 0.8f, 0.06f);
    AddRumble(s, 0.02f, 0.45f, 900.0f, 200.0f, 0.5f, 0.12f, 242);
}

void RockA(Signal& s) {
    AddKnock(s, 0.0f, 170.0f, 0.9f, 0.05f);
    AddNoise(s, 0.0f, 0.12f, 1800.0f, 900.0f, 0.8f, 0.025f, 0.8f, 251);
}

void RockB(Signal& s) {
    // Pairs of start time in seconds and knock frequency. The uneven gaps and pitches suggest a
    // tumbling stone.
    const float hits[][2] = {{0.0f, 150.0f}, {0.18f, 210.0f}, {0.31f, 130.0f}, {0.47f, 240.0f}};
    for (const auto& h : hits) {
        AddKnock(s, h[0], h[1], 0.7f, 0.04f);
        // The frequency doubles as the seed, so the four hits differ in their noise.
        AddNoise(s, h[0], 0.1f, 1600.0f, 800.0f, 0.6f, 0.02f, 0.8f, static_cast<uint32_t>(h[1]));
    }
}

// Cutoff and pitch rise instead of falling, and the long decays of 0.6 to 0.8 seconds keep the
// sound going through the whole sweep.
void Rocket(Signal& s) {
    AddRumble(s, 0.0f, 1.15f, 300.0f, 3500.0f, 1.6f, 0.8f, 271);
    AddTone(s, 0.0f, 1.1f, 200.0f, 700.0f, 0.25f, 0.7f, Wave::Saw);
    AddNoise(s, 0.0f, 1.1f, 800.0f, 4000.0f, 0.5f, 0.6f, 0.5f, 272);
}

void SnowA(Signal& s) {
    AddRumble(s, 0.0f, 0.15f, 2500.0f, 1200.0f, 1.0f, 0.04f, 281);
    AddCrackle(s, 0.0f, 0.15f, 700.0f, 4000.0f, 0.6f, 282);
    AddRumble(s, 0.2f, 0.15f, 2200.0f, 1100.0f, 0.8f, 0.04f, 283);
}

void SnowB(Signal& s) {
    for (int i = 0; i < 3; ++i) {
        // Steps start at 0, 0.14 and 0.28 seconds; the last ends at 0.41, inside the recipe's 0.5.
        // Each is duller than the one before, with cutoffs starting at 2600, 2300 and 2000 Hz.
        const float t = 0.14f * static_cast<float>(i);
        AddRumble(s, t, 0.13f, 2600.0f - 300.0f * static_cast<float>(i), 1200.0f, 0.9f, 0.035f,
                  291 + static_cast<uint32_t>(i));
        AddCrackle(s, t, 0.12f, 600.0f, 4500.0f, 0.5f, 295 + static_cast<uint32_t>(i));
    }
}

void WoodA(Signal& s) {
    AddKnock(s, 0.0f, 780.0f, 1.0f, 0.03f);
}
void WoodB(Signal& s) {
    AddKnock(s, 0.0f, 480.0f, 1.0f, 0.04f);
}
void WoodC(Signal& s) {
    AddCrackle(s, 0.0f, 0.3f, 300.0f, 1800.0f, 1.5f, 351);
    AddKnock(s, 0.0f, 420.0f, 0.8f, 0.05f);
    AddKnock(s, 0.12f, 610.0f, 0.5f, 0.03f);
}
void WoodLightA(Signal& s) {
    AddKnock(s, 0.0f, 1250.0f, 0.8f, 0.018f);
}
void WoodLightB(Signal& s) {
    AddKnock(s, 0.0f, 1150.0f, 0.8f, 0.018f);
    AddKnock(s, 0.11f, 1400.0f, 0.6f, 0.015f);
}

// A recipe's length must cover its latest layer, because Range drops what runs past it: the last
// knock of RockB ends at 0.47 + 0.24 = 0.71 of 0.75 seconds. Rows without a fourth value take the
// default peak of 0.89. Keep the array size equal to the number of rows, since a missing row would
// leave an entry with a null render function.
constexpr std::array<EffectRecipe, 19> kRecipes = {{
    {SOUNDNAME::BULLET, 0.35f, Bullet},
    {SOUNDNAME::DIRT, 0.5f, Dirt},
    {SOUNDNAME::EXPLOSION, 1.6f, Explosion},
    {SOUNDNAME::GRAVEL, 0.6f, Gravel},
    {SOUNDNAME::HEAVYA, 0.7f, HeavyA},
    {SOUNDNAME::HEAVYB, 1.0f, HeavyB},
    {SOUNDNAME::MUDA, 0.5f, MudA},
    {SOUNDNAME::MUDB, 0.5f, MudB},
    {SOUNDNAME::PISTOL, 0.5f, Pistol},
    {SOUNDNAME::ROCKA, 0.5f, RockA},
    {SOUNDNAME::ROCKB, 0.75f, RockB},
    {SOUNDNAME::ROCKET, 1.2f, Rocket},
    {SOUNDNAME::SNOWA, 0.4f, SnowA},
    {SOUNDNAME::SNOWB, 0.5f, SnowB},
    {SOUNDNAME::WOODA, 0.3f, WoodA},
    {SOUNDNAME::WOODB, 0.35f, WoodB},
    {SOUNDNAME::WOODC, 0.6f, WoodC},
    {SOUNDNAME::WOODLIGHTA, 0.2f, WoodLightA, 0.6f},
    {SOUNDNAME::WOODLIGHTB, 0.3f, WoodLightB, 0.6f},
}};

}  // namespace

std::span<const EffectRecipe> ImpactRecipes() {
    // The table has static storage, so the returned view stays valid for the whole run.
    return kRecipes;
}

}  // namespace synth
