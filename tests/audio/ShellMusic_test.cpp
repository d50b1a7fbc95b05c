/*
 * Builds the shell's music in a headless engine and checks that it loops, follows the stored music
 * volume and stays quiet without a tune. The tune has to be registered before BuildShellMusic, and
 * the checks on its source come after at least one frame. Volume arrives from outside, either from
 * the "BVolume" preference or through a BGMPlayer in the same scene. The last test loads the whole
 * start scene to check the stored sound switch.
 */
#include "audio/ShellMusic.h"

#include <gtest/gtest.h>

#include "audio/BGMPlayer.h"
#include "audio/support/audio_fixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "scenes/StartScene.h"
#include "scenes/battle/AudioRecipe.h"

namespace {

using engine::AudioSource;

class ShellMusicTest : public ::testing::Test {
  protected:
    testing_support::TempFolder folder;
    audio_support::AudioWorld world{folder.Path()};
};

TEST_F(ShellMusicTest, PlaysItsTuneOnALoopAtTheStoredVolume) {
    const auto tune = audio_support::ClipOf("lobby", 2.0f);
    world.resources().Register(std::string(ShellMusic::kResource), tune);
    world.plain().SetFloat("BVolume", 0.4f);
    AudioSource& source = *BuildShellMusic(world.scene()).source();
    world.Frames(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip(), tune);
    EXPECT_TRUE(source.loop());
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    // With the frame above this makes 91 frames, about 3.03 s, which is past the end of the 2 s
    // tune; only a loop can still be playing.
    world.Frames(90);
    EXPECT_TRUE(source.isPlaying()) << "still going after the tune's length";
}

// The options' music slider goes through the lobby's silent BGMPlayer; the tune follows.
TEST_F(ShellMusicTest, TheMusicSliderActsOnIt) {
    world.resources().Register(std::string(ShellMusic::kResource), audio_support::ClipOf("lobby"));
    BGMPlayer& lobby_player = BuildBGMPlayer(world.scene(), true);
    AudioSource& source = *BuildShellMusic(world.scene()).source();
    world.Frames(1);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    lobby_player.SetVolume(0.15f);
    // The new volume is checked after a frame has run, unlike the effects' volume, which is
    // expected at once.
    world.Frames(1);
    EXPECT_FLOAT_EQ(source.volume(), 0.15f);
    EXPECT_FALSE(lobby_player.source()->isPlaying()) << "the lobby's BGMPlayer stays silent";
    lobby_player.SetVolume(0.0f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    // The mix is there only while the voice exists, so this also shows that volume 0 mutes the
    // tune without stopping it.
    ASSERT_TRUE(world.device().Mix(source.voice()));
    EXPECT_EQ(world.device().Mix(source.voice())->gain, 0.0f) << "the playing voice is silent";
}

TEST_F(ShellMusicTest, NoTuneMeansNoMusic) {
    AudioSource& source = *BuildShellMusic(world.scene()).source();
    world.Frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(world.device().voiceCount(), 0u);
}

// A player who switched the sound off hears nothing from the first screen on.
TEST_F(ShellMusicTest, TheStartScreenKeepsTheStoredSoundSwitch) {
    world.resources().Register(std::string(ShellMusic::kResource), audio_support::ClipOf("lobby"));
    world.engine.scenes().Register("start", BuildStartScene);
    // A stored 1 means paused and 0 means running, the reverse of what the key's name suggests.
    // Going from 1 to 0 also shows that the second load lifts the pause left by the first.
    for (const int stored : {1, 0}) {
        world.engine.Service<engine::Preferences>().secure().SetInt("SoundOn", stored);
        world.engine.scenes().LoadImmediately("start");
        world.Frames(1);
        EXPECT_EQ(world.engine.Service<engine::AudioSystem>().paused(), stored == 1) << stored;
    }
}

}  // namespace
