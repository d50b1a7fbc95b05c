/*
 * Checks that an object carrying ObjPlay sends its sound to the shared effect player when shown,
 * once or repeatedly, and stops repeating when hidden. Emitter() returns a hidden object already
 * set up, so the test's SetActive(true) is what starts it. PlayIndex serves as the play counter,
 * which works because no test plays more than two sounds on the eight channels.
 */
#include "audio/ObjPlay.h"

#include <gtest/gtest.h>

#include "scenes/battle/AudioRecipe.h"
#include "support/audio_fixture.h"

namespace {

using audio_support::AudioWorld;

class ObjPlayTest : public ::testing::Test {
  protected:
    ObjPlayTest() : player(BuildObjSoundPlayer(world.scene(), 8)) { world.AddSound("FIREBALL", 0.1f); }

    // An object built hidden with its ObjPlay set up, at (3, 0, 5).
    ObjPlay& Emitter(bool repeating, float start, float every) {
        engine::GameObject& o = world.scene().CreateGameObject("emitter");
        o.SetActive(false);
        o.transform().SetPosition({3.0f, 0.0f, 5.0f});
        auto& play = o.AddComponent<ObjPlay>();
        play.soundtype = SOUNDNAME::FIREBALL;
        play.Repeating = repeating;
        play.StartTime = start;
        play.RepeatTime = every;
        return play;
    }

    testing_support::TempFolder folder;
    AudioWorld world{folder.Path()};
    // Declared after world because the constructor builds the player in world's scene.
    ObjSoundPlayer& player;
};

TEST_F(ObjPlayTest, PlaysOnceWhenShownAtItsOwnPosition) {
    ObjPlay& play = Emitter(false, 0.0f, 2.0f);
    EXPECT_EQ(player.PlayIndex, 0);
    play.gameObject().SetActive(true);
    EXPECT_EQ(player.PlayIndex, 1);
    EXPECT_FLOAT_EQ(player.GamePlaySound[0]->spatialBlend(), 0.5f);
    EXPECT_EQ(player.GamePlaySound[0]->transform().position(), engine::Vec3(3.0f, 0.0f, 5.0f));
    // 90 frames are 3 s, longer than the 2 s repeat time, so a wrongly scheduled repetition would
    // be counted.
    world.Frames(90);
    EXPECT_EQ(player.PlayIndex, 1) << "no repetition";

    play.gameObject().SetActive(false);
    play.gameObject().SetActive(true);
    EXPECT_EQ(player.PlayIndex, 2) << "each showing plays once";
}

TEST_F(ObjPlayTest, RepeatsFromItsStartTimeUntilHidden) {
    ObjPlay& play = Emitter(true, 0.5f, 1.0f);
    play.gameObject().SetActive(true);
    EXPECT_EQ(player.PlayIndex, 0) << "nothing before the start time";
    world.Frames(14);  // 0.47 s
    EXPECT_EQ(player.PlayIndex, 0);
    world.Frames(2);  // 0.53 s
    EXPECT_EQ(player.PlayIndex, 1);
    // 46 frames in all: plays fall due at 0.5 s and 0.5 + 1.0 = 1.5 s, which makes two.
    world.Frames(30);  // 1.53 s
    EXPECT_EQ(player.PlayIndex, 2);

    play.gameObject().SetActive(false);
    world.Frames(90);
    EXPECT_EQ(player.PlayIndex, 2) << "hiding cancels the repetition";
}

TEST_F(ObjPlayTest, WithoutAnEffectPlayerNothingHappens) {
    world.scene().Destroy(player.gameObject());
    // The frame completes the destruction; the next line makes sure that current is empty before
    // the emitter is shown.
    world.Frames(1);
    ASSERT_FALSE(ObjSoundPlayer::current);
    ObjPlay& play = Emitter(true, 0.0f, 0.1f);
    play.gameObject().SetActive(true);
    // 0.33 s at a repeat time of 0.1 s, so several repetitions come due with no player to take
    // them.
    world.Frames(10);
    EXPECT_EQ(world.device().voiceCount(), 0u);
}

}  // namespace
