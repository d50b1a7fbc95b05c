/*
 * Looks up an effect's recipe across the three tables and renders it into a mono clip; a sound
 * without a recipe yields an empty result.
 */
#include "content/audio/SoundEffects.h"

#include <string>

#include "content/audio/ClipMaker.h"
#include "content/audio/EffectKit.h"

namespace synth {
namespace {

const EffectRecipe* Find(SOUNDNAME sound) {
    // The first match wins. The returned pointer refers to the table's own entry, not to the span
    // copied by this loop.
    for (auto table : {ImpactRecipes(), MagicRecipes(), InterfaceRecipes()})
        for (const EffectRecipe& recipe : table)
            if (recipe.sound == sound) return &recipe;
    return nullptr;
}

}  // namespace

std::optional<float> SoundEffectSeconds(SOUNDNAME sound) {
    const EffectRecipe* recipe = Find(sound);
    if (!recipe) return std::nullopt;
    return recipe->seconds;
}

engine::AudioClipPtr MakeSoundEffect(SOUNDNAME sound) {
    const EffectRecipe* recipe = Find(sound);
    if (!recipe) return nullptr;
    Signal signal(kEffectRate, recipe->seconds);
    recipe->render(signal);
    // Must follow the render, which fills the buffer it works on.
    FadeEdges(signal.samples, kEffectRate);
    return MakeClip("SOUND/" + std::string(SoundName(sound)), kEffectRate, 1, signal.samples, recipe->peak);
}

}  // namespace synth
