#pragma once

#include <optional>

#include "audio/SOUNDNAME.h"
#include "engine/resources/assets.h"

namespace synth {

inline constexpr int kEffectRate = 44100;

// The effect's clip, mono at kEffectRate; none for NULL, END and values outside the list.
engine::AudioClipPtr MakeSoundEffect(SOUNDNAME sound);
// How long the effect lasts, when it has a recipe.
std::optional<float> SoundEffectSeconds(SOUNDNAME sound);

}  // namespace synth
