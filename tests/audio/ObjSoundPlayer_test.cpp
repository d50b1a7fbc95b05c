/*
 * Plays effects through an ObjSoundPlayer in a headless engine and checks which channel takes
 * which clip. Clips are registered in the world's resources, SoundPlay is called, and the outcome
 * is read in up to three places: PlayIndex for the channel used next, the AudioSource for clip,
 * blend and volume, and the device for the voices really started. A clip has to be registered
 * before the SoundPlay that should find it. Frames matter too: one sound starts only once in a
 * frame, so repeats need a Frames call between them.
 */
#include "audio/ObjSoundPlayer.h"

#include <gtest/gtest.h>

#include <optional>

#include "scenes/battle/AudioRecipe.h"
#include "support/audio_fixture.h"

namespace {

using audio_support::AudioWorld;
using engine::AudioSource;

class ObjSoundPlayerTest : public ::testing::Test {
  protected:
    ObjSoundPlayer& Player(int channels) { return BuildObjSoundPlayer(world.scene(), channels); }
    AudioSource& Channel(ObjSoundPlayer& player, int i) { return *player.GamePlaySound.at(i); }

    // Declared before the world because members are built in order and destroyed in reverse: the
    // engine needs the folder's path at construction and is gone before the folder object is.
    testing_support::TempFolder folder;
    AudioWorld world{folder.Path()};
};

// Without a channel count the builder makes eight. The order has to match the children, since
// PlayIndex picks a channel by its position in GamePlaySound.
TEST_F(ObjSoundPlayerTest, CollectsOneChannelPerChildInOrder) {
    auto& player = BuildObjSoundPlayer(world.scene());
    ASSERT_EQ(player.GamePlaySound.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(&Channel(player, i).gameObject(), player.gameObject().GetChild(i));
    EXPECT_EQ(ObjSoundPlayer::current.get(), &player);
    EXPECT_EQ(player.PlayIndex, 0);
    EXPECT_FLOAT_EQ(player.EVolume, 1.0f);
}

TEST_F(ObjSoundPlayerTest, NoSoundPlaysNothingAndKeepsTheChannel) {
    auto& player = Player(3);
    world.AddSound("NULL");  // even a resource of that name is never asked for
    struct Case {
        const char* what;
        int type;
    };
    // 0 and 45 are enum entries without a sound, while -1 and 99 lie outside the table and must
    // not be used as an index. None may move PlayIndex, or a silent request would use up a
    // channel.
    for (const Case c : {Case{"NULL", 0}, Case{"END", 45}, Case{"below", -1}, Case{"beyond", 99}}) {
        player.SoundPlay(c.type);
        EXPECT_EQ(player.PlayIndex, 0) << c.what;
        EXPECT_EQ(world.device().voiceCount(), 0u) << c.what;
    }
    // The overload that takes a place has to reject the empty sound just as the flat one does.
    player.SoundPlay(SOUNDNAME::NULL_);
    player.SoundPlay(SOUNDNAME::NULL_, &player.gameObject());
    EXPECT_EQ(player.PlayIndex, 0);
    EXPECT_EQ(player.Getclip(SOUNDNAME::NULL_), nullptr);
}

TEST_F(ObjSoundPlayerTest, FourEffectsOnThreeChannelsWrapAndCutTheOldest) {
    auto& player = Player(3);
    const SOUNDNAME sounds[] = {SOUNDNAME::ZCLICK, SOUNDNAME::ZDIE, SOUNDNAME::HEAL, SOUNDNAME::FROST};
    engine::AudioClipPtr clips[4];
    // Two seconds outlast the three frames (0.1 s) run below, so the first effect is still
    // sounding when the fourth takes its channel.
    for (int i = 0; i < 4; ++i)
        clips[i] = world.AddSound(std::string(SoundName(sounds[i])), 2.0f);

    for (int i = 0; i < 3; ++i) {
        player.SoundPlay(sounds[i]);
        // The index runs 1, 2, 0: after the third effect it has wrapped back to the channel that
        // started first.
        EXPECT_EQ(player.PlayIndex, (i + 1) % 3);
    }
    // Kept before the fourth effect, because channel 0 has a different voice afterwards and the
    // old one could no longer be asked about.
    const engine::VoiceId first_voice = Channel(player, 0).voice();
    // Moves channel 0 off its start, so that a time of 0 below proves a restart.
    world.Frames(3);
    player.SoundPlay(sounds[3]);

    EXPECT_EQ(player.PlayIndex, 1);
    EXPECT_EQ(Channel(player, 0).clip(), clips[3]);
    EXPECT_TRUE(Channel(player, 0).isPlaying());
    EXPECT_FLOAT_EQ(Channel(player, 0).time(), 0.0f) << "starts over";
    EXPECT_FALSE(world.device().VoicePlaying(first_voice)) << "the first effect is cut off";
    EXPECT_EQ(Channel(player, 1).clip(), clips[1]);
    EXPECT_EQ(Channel(player, 2).clip(), clips[2]);
    // The new voice replaces the cut one, so four effects leave three voices and not four.
    EXPECT_EQ(world.device().voiceCount(), 3u);
}

TEST_F(ObjSoundPlayerTest, AMissingSoundDoesNotAdvanceAndIsLookedUpAgain) {
    auto& player = Player(3);
    player.SoundPlay(SOUNDNAME::ZENDGAME);
    EXPECT_EQ(player.PlayIndex, 0);
    EXPECT_EQ(world.device().voiceCount(), 0u);
    // audioArray is indexed by the enum value, 40 for ZENDGAME. A failed lookup leaves the slot
    // null, and that is why the next request asks the resources again.
    EXPECT_EQ(player.audioArray[40], nullptr) << "nothing cached";

    const auto clip = world.AddSound("ZENDGAME");  // the file turns up later
    player.SoundPlay(SOUNDNAME::ZENDGAME);
    EXPECT_EQ(player.PlayIndex, 1);
    EXPECT_EQ(Channel(player, 0).clip(), clip);
    EXPECT_TRUE(Channel(player, 0).isPlaying());
}

TEST_F(ObjSoundPlayerTest, ClipsAreCachedByValue) {
    auto& player = Player(2);
    const auto clip = world.AddSound("ZSBUYITEM");
    EXPECT_EQ(player.Getclip(SOUNDNAME::ZSBUYITEM), clip);
    EXPECT_EQ(player.audioArray[41], clip);
    // A different clip under the same resource name tells the two sources apart: a fresh lookup
    // would return this one.
    world.resources().Register("SOUND/ZSBUYITEM", audio_support::ClipOf("other"));
    EXPECT_EQ(player.Getclip(SOUNDNAME::ZSBUYITEM), clip) << "the cache answers, not the resources";
    player.SoundPlay(static_cast<int>(SOUNDNAME::ZSBUYITEM));
    EXPECT_EQ(Channel(player, 0).clip(), clip);
    // After a play, tmpobj holds the clip that was just started.
    EXPECT_EQ(player.tmpobj, clip);
}

// Three plays on two channels use 0, 1 and 0 again. The last one shows that a channel left at
// blend 0.5 by a placed effect goes back to 0 for a flat one, rather than keeping the old setting.
TEST_F(ObjSoundPlayerTest, FlatAndPlacedEffects) {
    auto& player = Player(2);
    world.AddSound("ZCLICK");
    auto& speaker = world.scene().CreateGameObject("speaker");
    speaker.transform().SetPosition({4.0f, 1.0f, -2.0f});

    player.SoundPlay(SOUNDNAME::ZCLICK, &speaker);
    EXPECT_FLOAT_EQ(Channel(player, 0).spatialBlend(), 0.5f);
    EXPECT_EQ(Channel(player, 0).transform().position(), speaker.transform().position());

    world.Frames(1);
    player.SoundPlay(SOUNDNAME::ZCLICK);
    world.Frames(1);
    player.SoundPlay(SOUNDNAME::ZCLICK);  // channel 0 again, now flat
    EXPECT_FLOAT_EQ(Channel(player, 1).spatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(Channel(player, 0).spatialBlend(), 0.0f);
}

// Four requests in one frame give two voices: the second and third HEAVYA are dropped without
// taking a channel, while HEAL is a different sound and still plays. PlayIndex therefore stands at
// 2, not 4.
TEST_F(ObjSoundPlayerTest, TheSameSoundStartsOnceAFrame) {
    auto& player = Player(4);
    const auto hit = world.AddSound("HEAVYA");
    const auto heal = world.AddSound("HEAL");
    auto& target = world.scene().CreateGameObject("target");
    // One strike on three targets in one frame, and a heal in the same frame.
    for (int i = 0; i < 3; ++i)
        player.SoundPlay(SOUNDNAME::HEAVYA, &target);
    player.SoundPlay(SOUNDNAME::HEAL);
    EXPECT_EQ(player.PlayIndex, 2);
    EXPECT_EQ(Channel(player, 0).clip(), hit);
    EXPECT_EQ(Channel(player, 1).clip(), heal);
    EXPECT_EQ(world.device().voiceCount(), 2u);

    world.Frames(1);
    player.SoundPlay(SOUNDNAME::HEAVYA);
    EXPECT_EQ(Channel(player, 2).clip(), hit) << "a later frame plays it again";
    EXPECT_EQ(player.PlayIndex, 3);
}

TEST_F(ObjSoundPlayerTest, VolumeChangesReachPlayingEffectsAtOnce) {
    auto& player = Player(2);
    world.AddSound("ZCLICK", 5.0f);
    player.SoundPlay(SOUNDNAME::ZCLICK);
    const engine::VoiceId voice = Channel(player, 0).voice();
    // Voice id 0 means that no voice was started, which would leave the mix check below without a
    // subject.
    ASSERT_NE(voice, 0u);

    player.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(player.EVolume, 0.25f);
    EXPECT_FLOAT_EQ(world.plain().GetFloat("EVolume", -1.0f), 0.25f);
    // The idle second channel has to take the volume as well, or the next effect on it would play
    // at the old level.
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(Channel(player, i).volume(), 0.25f);
    const std::optional<engine::VoiceMix> mix = world.device().Mix(voice);
    ASSERT_TRUE(mix);
    EXPECT_FLOAT_EQ(mix->gain, 0.25f) << "no frame needed";
}

TEST_F(ObjSoundPlayerTest, AStoredVolumeOfZeroHoldsAcrossLaunches) {
    testing_support::TempFolder profile;  // a store of its own, apart from the fixture's
    {
        AudioWorld first(profile.Path());
        BuildObjSoundPlayer(first.scene(), 2).SetVolume(0.0f);
        first.Frames(1);
    }
    AudioWorld second(profile.Path());
    second.AddSound("ZCLICK");
    auto& player = BuildObjSoundPlayer(second.scene(), 2);
    // Zero is a stored value like others and must not be mistaken for a missing one, which would
    // give the default of 1.
    EXPECT_FLOAT_EQ(player.EVolume, 0.0f);
    player.SoundPlay(SOUNDNAME::ZCLICK);
    EXPECT_FLOAT_EQ(player.GamePlaySound[0]->volume(), 0.0f);
    EXPECT_FLOAT_EQ(second.device().Mix(player.GamePlaySound[0]->voice())->gain, 0.0f);
}

// The first player stays current, and the second only logs. It still collects its own channels and
// plays when it is called directly.
TEST_F(ObjSoundPlayerTest, ASecondPlayerLogsAndStillSetsItselfUp) {
    auto& first = Player(2);
    auto& second = Player(3);
    EXPECT_EQ(world.capture->Count("Not Single ObjSoundPlayer"), 1);
    EXPECT_EQ(ObjSoundPlayer::current.get(), &first);
    EXPECT_EQ(second.GamePlaySound.size(), 3u);
    world.AddSound("ZDIE");
    second.SoundPlay(SOUNDNAME::ZDIE);
    EXPECT_TRUE(second.GamePlaySound[0]->isPlaying());
}

// With no channels there is no slot to pick, and a remainder by a count of 0 is undefined in C++,
// so the request has to end before the index moves.
TEST_F(ObjSoundPlayerTest, APlayerWithoutChannelsPlaysNothing) {
    auto& player = Player(0);
    world.AddSound("ZCLICK");
    player.SoundPlay(SOUNDNAME::ZCLICK);
    EXPECT_EQ(player.PlayIndex, 0);
    EXPECT_EQ(world.device().voiceCount(), 0u);
}

}  // namespace
