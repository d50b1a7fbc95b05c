/*
 * Checks the music player as the scene recipe builds it, against a test audio world with its own
 * preference folder. Tracks are registered only by the tests that call AddTracks, so the others
 * cover a player with no music to find. The tests look at the source, the stored volume, the log
 * and the device's mix.
 */
#include "audio/BGMPlayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenes/battle/AudioRecipe.h"
#include "support/audio_fixture.h"

namespace {

using audio_support::AudioWorld;
using audio_support::ClipOf;

class BGMPlayerTest : public ::testing::Test {
  protected:
    void AddTracks() {
        for (int i = 0; i < 5; ++i)
            world.resources().Register("BGM/" + std::to_string(i), ClipOf("BGM/" + std::to_string(i), 60.0f));
    }

    // Must be declared before the world, which takes its path on construction; members are
    // destroyed in reverse, so the folder also outlives the world.
    testing_support::TempFolder folder;
    AudioWorld world{folder.Path()};
};

TEST_F(BGMPlayerTest, TheBattlePlayerStartsALoopingTrackAtTheStoredVolume) {
    AddTracks();
    world.plain().SetFloat("BVolume", 0.4f);
    auto& player = BuildBGMPlayer(world.scene());
    ASSERT_NE(player.source(), nullptr);
    EXPECT_EQ(BGMPlayer::current.get(), &player);
    EXPECT_TRUE(player.source()->isPlaying());
    EXPECT_TRUE(player.source()->loop());
    EXPECT_FLOAT_EQ(player.source()->volume(), 0.4f);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and accepts whichever track was drawn.
    EXPECT_EQ(player.source()->clip()->name.rfind("BGM/", 0), 0u);

    player.StopBGM();
    EXPECT_FALSE(player.source()->isPlaying());
}

TEST_F(BGMPlayerTest, EveryTrackCanComeUpAndTheMatchDrawsAreUntouched) {
    AddTracks();
    std::set<std::string> heard;
    // If the five tracks are equally likely, 60 draws miss a given one about 1.5 times in a
    // million.
    for (int i = 0; i < 60; ++i) {
        // Copies of the stream are compared, so drawing from them leaves the engine's own stream
        // alone. Had building the player drawn from it, the copies would be at different positions
        // and their next values would differ.
        const base::RandomStream before = world.engine.random().gameplay;
        auto& player = BuildBGMPlayer(world.scene());
        base::RandomStream after = world.engine.random().gameplay;
        base::RandomStream expected = before;
        EXPECT_EQ(after.NextU64(), expected.NextU64()) << "the music comes from the cosmetic stream";
        heard.insert(player.source()->clip()->name);
        world.scene().Destroy(player.gameObject());
        world.Frames(1);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"BGM/0", "BGM/1", "BGM/2", "BGM/3", "BGM/4"}));
}

TEST_F(BGMPlayerTest, TheLobbyPlayerStartsNothing) {
    AddTracks();
    auto& player = BuildBGMPlayer(world.scene(), /*is_lobby=*/true);
    EXPECT_FALSE(player.source()->isPlaying());
    EXPECT_EQ(player.source()->clip(), nullptr);
}

TEST_F(BGMPlayerTest, MissingMusicIsSkipped) {
    auto& player = BuildBGMPlayer(world.scene());
    EXPECT_FALSE(player.source()->isPlaying());
    player.StopBGM();
    // Frames pass so that a late start of the missing music would show as well.
    world.Frames(2);
    EXPECT_FALSE(player.source()->isPlaying());
}

TEST_F(BGMPlayerTest, TheVolumeIsStoredAndAppliedWithOrWithoutMusic) {
    auto& player = BuildBGMPlayer(world.scene(), /*is_lobby=*/true);
    EXPECT_FLOAT_EQ(player.source()->volume(), 1.0f) << "fresh profile";
    player.SetVolume(0.3f);
    // The default of -1 cannot be mistaken for a stored volume, so a missing key fails the check.
    EXPECT_FLOAT_EQ(world.plain().GetFloat("BVolume", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(player.source()->volume(), 0.3f);

    AddTracks();
    player.PlayBGM();
    // The voice is taken before the change, and no frame runs before the mix is read: the new gain
    // must reach the voice already playing.
    const engine::VoiceId voice = player.source()->voice();
    player.SetVolume(0.6f);
    EXPECT_FLOAT_EQ(world.device().Mix(voice)->gain, 0.6f) << "at once";
}

TEST_F(BGMPlayerTest, ASecondPlayerLogsAndStillPlays) {
    AddTracks();
    auto& first = BuildBGMPlayer(world.scene());
    auto& second = BuildBGMPlayer(world.scene());
    EXPECT_EQ(world.capture->Count("Not Single BGMPlayer"), 1);
    // The first player stays current; the second only logs, yet plays its own source.
    EXPECT_EQ(BGMPlayer::current.get(), &first);
    EXPECT_TRUE(second.source()->isPlaying());
}

}  // namespace
