/*
 * Checks the two ways an effect object plays its own audio source: at once with a random volume
 * when it is shown, or repeatedly from a start time until it is hidden. Effect() hands back a
 * hidden object, the test sets the fields, and SetActive(true) then sets the component going.
 * World frames last 1/30 s, which the timing checks count on.
 */
#include "audio/EGA_EffectSound.h"

#include <gtest/gtest.h>

#include "scenes/battle/AudioRecipe.h"
#include "support/audio_fixture.h"

namespace {

using audio_support::AudioWorld;

class EGAEffectSoundTest : public ::testing::Test {
  protected:
    // A hidden object with its own audio source and the component.
    EGA_EffectSound& Effect() {
        engine::GameObject& o = world.scene().CreateGameObject("effect");
        o.SetActive(false);
        // The clip is shorter than the 0.5 s repeat time, so each play ends before the next one is
        // due.
        o.AddComponent<engine::AudioSource>().SetClip(audio_support::ClipOf("whoosh", 0.1f));
        return o.AddComponent<EGA_EffectSound>();
    }

    testing_support::TempFolder folder;
    AudioWorld world{folder.Path()};
};

TEST_F(EGAEffectSoundTest, RandomVolumePlaysAtOnceWithinItsRange) {
    for (int i = 0; i < 20; ++i) {
        EGA_EffectSound& fx = Effect();
        fx.Repeating = false;
        fx.RandomVolume = true;
        fx.minVolume = 0.4f;
        fx.maxVolume = 0.6f;
        fx.gameObject().SetActive(true);
        ASSERT_TRUE(fx.soundComponent);
        EXPECT_TRUE(fx.soundComponent->isPlaying());
        EXPECT_GE(fx.soundComponent->volume(), 0.4f);
        EXPECT_LE(fx.soundComponent->volume(), 0.6f);
    }
}

TEST_F(EGAEffectSoundTest, RepeatsItsOwnSourceUntilHiddenAndIgnoresTheEffectsVolume) {
    // An effect player at volume 0.1 stands in the same scene; the source below must still play at
    // 1.0.
    auto& player = BuildObjSoundPlayer(world.scene(), 2);
    player.SetVolume(0.1f);
    EGA_EffectSound& fx = Effect();
    fx.StartTime = 0.2f;
    fx.RepeatTime = 0.5f;
    fx.gameObject().SetActive(true);
    EXPECT_FALSE(fx.soundComponent->isPlaying()) << "without a random volume it waits for the repetition";

    world.Frames(7);  // 0.23 s
    EXPECT_TRUE(fx.soundComponent->isPlaying());
    EXPECT_FLOAT_EQ(fx.soundComponent->volume(), 1.0f);
    const engine::VoiceId first = fx.soundComponent->voice();
    // 22 frames in all: the repetition due at 0.2 + 0.5 = 0.7 s has started a new voice.
    world.Frames(15);  // 0.73 s
    EXPECT_NE(fx.soundComponent->voice(), first) << "played again";

    fx.gameObject().SetActive(false);
    fx.gameObject().SetActive(true);
    // Three frames are 0.1 s after the new showing, short of the 0.2 s start time; five more make
    // 0.27 s.
    world.Frames(3);
    EXPECT_FALSE(fx.soundComponent->isPlaying()) << "the old repetition was cancelled";
    world.Frames(5);
    EXPECT_TRUE(fx.soundComponent->isPlaying()) << "the new one runs from its start time";
}

}  // namespace
