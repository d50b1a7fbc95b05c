// Every strike, missile and landing of the heroes' effect table is heard where it appears.
#include <gtest/gtest.h>

#include "audio/support/audio_fixture.h"
#include "heroes/ThrowMissile.h"
#include "scenes/battle/AudioRecipe.h"
#include "scenes/battle/HeroEffects.h"

namespace {

TEST(HeroEffects, EveryEffectAndLandingStartsASoundWhenItAppears) {
    testing_support::TempFolder folder;
    audio_support::AudioWorld world(folder.Path());
    for (int i = 1; i < ToInt(SOUNDNAME::END); ++i)
        world.AddSound(std::string(SoundName(static_cast<SOUNDNAME>(i))));
    ObjSoundPlayer& player = BuildObjSoundPlayer(world.scene(), 8);
    world.Frames(1);

    auto sounds_when_made = [&](const engine::PrefabRef& made, const std::string& what) {
        engine::AudioSource& channel = *player.GamePlaySound[static_cast<size_t>(player.PlayIndex)];
        const engine::VoiceId before = channel.voice();
        world.scene().Instantiate(*made, nullptr);
        EXPECT_TRUE(channel.isPlaying() && channel.voice() != before) << what << " is silent";
        EXPECT_FLOAT_EQ(channel.spatialBlend(), 0.5f) << what << " sounds where it is";
        // Each appearance in a frame of its own, so none is folded into another's start.
        world.Frames(2);
    };
    // Every kind's table, and the families' own one.
    for (int k = 0; k <= 17; ++k) {
        const auto effects = MakeHeroEffectTemplates(static_cast<HEROTYPE>(k));
        ASSERT_EQ(effects.size(), static_cast<size_t>(HeroEffect::Count));
        for (size_t i = 0; i < effects.size(); ++i) {
            const std::string what = "kind " + std::to_string(k) + " effect " + std::to_string(i);
            ASSERT_TRUE(effects[i]) << what;
            sounds_when_made(effects[i], what);
            engine::GameObject& probe = world.scene().Instantiate(*effects[i], nullptr);
            world.Frames(2);
            if (const auto* missile = probe.GetComponent<ThrowMissile>(); missile && missile->HitEffect)
                sounds_when_made(missile->HitEffect, "the landing of " + what);
        }
    }
}

}  // namespace
