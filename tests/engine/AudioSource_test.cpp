/*
 * Checks how a sound source starts, ages, stops and is mixed, by running engine frames against a
 * headless audio device and reading back its voices. A source is created with a clip, played, and
 * then advanced by whole frames of 1/30 s, so clip lengths and expected times can be counted in
 * frames. Tests look at two layers: what the source reports (playing, time) and what the device
 * holds (voice count, gain and pan). The mix formula is also tested alone, without an engine, on a
 * table of distances and blends.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/SpatialMix.h"
#include "engine/core/camera.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::Vec3;

// A mono clip of `seconds` at 300 samples per second (a whole number of 1/30 s frames).
engine::AudioClipPtr ClipOf(float seconds) {
    // At 300 samples per second a 1/30 s frame consumes exactly 10 samples, so 0.5 s is 150
    // samples or 15 frames.
    auto clip = std::make_shared<engine::AudioClip>();
    clip->sample_rate = 300;
    clip->channels = 1;
    // Adding 0.5 before the cast rounds to the nearest sample instead of cutting down, so a
    // product just under 30 for 0.1 s still gives 30 samples.
    clip->samples.assign(static_cast<size_t>(seconds * 300.0f + 0.5f), 0);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSource& Source(engine::AudioClipPtr clip, const std::string& name = "speaker") {
        auto& source = fx.Make(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    AudioSystem& audio() { return fx.engine.Service<AudioSystem>(); }
    // The cast is to a reference, so it throws std::bad_cast if the engine runs on another kind of
    // device, and the test fails there instead of reading voices that do not exist.
    engine::HeadlessAudioDevice& device() {
        return dynamic_cast<engine::HeadlessAudioDevice&>(audio().device());
    }

    testing_support::EngineFixture fx;  // 1/30 s frames
};

TEST_F(AudioSourceTest, APlayedClipEndsAfterItsLength) {
    auto& source = Source(ClipOf(0.5f));  // 15 frames
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    fx.Frames(6);
    EXPECT_TRUE(source.isPlaying());
    // Six frames of 1/30 s make 0.2 s.
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    fx.Frames(8);
    EXPECT_TRUE(source.isPlaying()) << "14 of 15 frames";
    // Runs to frame 16, one past the end, so the result does not hang on how fifteen float steps
    // of 1/30 s add up against 0.5 s.
    fx.Frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(device().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndALoopGoesOn) {
    auto& source = Source(ClipOf(0.5f));
    source.Play();
    fx.Frames(9);
    source.Play();  // starts over and cuts off the first voice
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(device().voiceCount(), 1u);
    // Without the restart the voice would be at frame 9 + 14 = 23, long past its 15, so still
    // playing here proves that the second Play reset the time.
    fx.Frames(14);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device().voiceCount(), 0u);

    source.SetLoop(true);
    source.Play();
    fx.Frames(100);  // more than six passes of the clip
    EXPECT_TRUE(source.isPlaying());
    // 100 frames are 3.333 s; six full passes of 0.5 s take 3.0 s, which leaves 0.333 s in the
    // seventh.
    EXPECT_NEAR(source.time(), 100.0f / 30.0f - 3.0f, 1e-3f) << "time within the current pass";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCountAndTimeScaleDoesNotMatter) {
    auto& source = Source(ClipOf(0.5f));
    source.Play();
    fx.Frames(10);
    audio().SetPaused(true);
    EXPECT_TRUE(audio().paused());
    fx.Frames(60);
    EXPECT_TRUE(source.isPlaying()) << "a paused source still counts as playing";
    EXPECT_NEAR(source.time(), 10.0f / 30.0f, 1e-4f);

    // Started while paused: waits too.
    auto& second = Source(ClipOf(0.1f), "second");
    // This clip lasts only 3 frames, so the 30 paused frames that follow would end it ten times
    // over if paused time counted.
    second.Play();
    fx.Frames(30);
    EXPECT_TRUE(second.isPlaying());
    EXPECT_FLOAT_EQ(second.time(), 0.0f);

    audio().SetPaused(false);
    fx.engine.time().time_scale = 0.0f;  // a hit-stop freezes the game, not the sound
    // The first source reaches frame 10 + 4 = 14 of 15 and goes on, while the second passes its 3
    // frames and ends.
    fx.Frames(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    fx.Frames(2);
    EXPECT_FALSE(source.isPlaying()) << "ends 5 frames after the pause was lifted";
}

TEST_F(AudioSourceTest, SettingsAreKeptWithinTheirRange) {
    auto& source = Source(ClipOf(1.0f));
    EXPECT_FALSE(source.playOnAwake());
    EXPECT_FLOAT_EQ(source.spatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    struct Case {
        float set, kept;
    };
    // Values outside 0 to 1 go to the nearer end, and NaN becomes 0. NaN needs its own case
    // because it compares false with both bounds, so a plain pair of comparisons could let it
    // through.
    for (const Case c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{1.7f, 1.0f},
                         Case{-0.2f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        source.SetSpatialBlend(c.set);
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.spatialBlend(), c.kept) << c.set;
        EXPECT_FLOAT_EQ(source.volume(), c.kept) << c.set;
    }
}

TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
    auto& source = Source(ClipOf(1.0f));
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "hiding the object stops the sound";
    // Play on an inactive object is refused with a logged message, which the fixture's capture
    // lets the test look for. The refused call is not remembered: activating the object afterwards
    // starts nothing.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(fx.capture->Contains("cannot play while it is disabled"));
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying()) << "not played on enable unless playOnAwake";

    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);

    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, nothing plays";

    source.SetClip(ClipOf(1.0f));
    source.Play();
    // Swapping the clip ends the running voice and does not start the new clip; the caller has to
    // call Play again.
    source.SetClip(ClipOf(2.0f));
    EXPECT_FALSE(source.isPlaying()) << "another clip stops the old one";

    fx.scene().Destroy(source.gameObject());
    fx.Frames(1);
    EXPECT_EQ(device().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto clip = ClipOf(1.0f);
    // The builder sets playOnAwake after AddComponent, so the start has to wait until the whole
    // object is built. The clip is captured by value, which keeps the shared pointer alive as long
    // as the prefab's function.
    auto prefab = engine::MakePrefab("Music", [clip](engine::GameObject& root) {
        auto& source = root.AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetPlayOnAwake(true);
    });
    auto& music = fx.scene().Instantiate(*prefab);
    auto* source = music.GetComponent<AudioSource>();
    // No frame has run yet, so the sound must start within Instantiate itself.
    EXPECT_TRUE(source->isPlaying());
    music.SetActive(false);
    music.SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "enabled again, it starts again";
}

TEST_F(AudioSourceTest, PositionalSourcesPanAndFallOffFromTheMainCamera) {
    auto& camera = fx.Make("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});  // looking along +Z, right is +X
    auto& source = Source(ClipOf(5.0f));
    source.transform().SetPosition({4, 0, -10});
    source.SetSpatialBlend(0.5f);
    source.SetVolume(0.8f);
    source.Play();
    fx.Frames(1);
    EXPECT_EQ(audio().listenerPosition(), Vec3(0, 0, -10));
    auto mix = device().Mix(source.voice());
    ASSERT_TRUE(mix);
    // The source is 4 units to the right, which is full right pan, 1, and the blend of 0.5 halves
    // it.
    EXPECT_NEAR(mix->pan, 0.5f, 1e-5f);
    // Fall-off at distance 4 is 1/4. Half flat and half positional gives 0.5 + 0.5 * 0.25 = 0.625,
    // and the volume of 0.8 brings it to 0.5.
    EXPECT_NEAR(mix->gain, 0.8f * (0.5f + 0.5f * 0.25f), 1e-5f);

    source.transform().SetPosition({-2, 0, -10});  // the mix follows the source
    fx.Frames(1);
    mix = device().Mix(source.voice());
    EXPECT_NEAR(mix->pan, -0.5f, 1e-5f);
    // Now 2 units to the left, fall-off is 1/2, so the gain is 0.8 * 0.75 = 0.6.
    EXPECT_NEAR(mix->gain, 0.8f * (0.5f + 0.5f * 0.5f), 1e-5f);

    source.SetSpatialBlend(0.0f);  // flat: neither pan nor fall-off
    // Read without running a frame: the setter must reach the playing voice at once.
    mix = device().Mix(source.voice());
    EXPECT_FLOAT_EQ(mix->pan, 0.0f);
    EXPECT_FLOAT_EQ(mix->gain, 0.8f);
}

// The headless program skips what only draws and, with its silent device, the mix:
// a source that moves keeps the mix it started with, and still ends on time.
TEST(AudioSourceUnheard, ASilentDeviceIsNotRemixedButVoicesKeepTheirTimes) {
    engine::EngineConfig config = testing_support::EngineFixture::MakeConfig();
    config.skip_draw_only_work = true;
    engine::Engine e(config);
    auto& camera = e.scene().CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    auto& source = e.scene().CreateGameObject("speaker").AddComponent<AudioSource>();
    source.SetClip(ClipOf(0.5f));  // 15 frames
    source.SetSpatialBlend(1.0f);
    source.transform().SetPosition({4, 0, 0});
    source.Play();
    auto& device = dynamic_cast<engine::HeadlessAudioDevice&>(e.Service<AudioSystem>().device());
    const auto started = device.Mix(source.voice());
    ASSERT_TRUE(started);
    // Moves the source to the opposite side, so a remix would show up as a changed pan in the
    // comparison below.
    source.transform().SetPosition({-4, 0, 0});
    for (int i = 0; i < 14; ++i)
        e.RunFrame();
    ASSERT_TRUE(source.isPlaying()) << "14 of 15 frames";
    EXPECT_EQ(device.Mix(source.voice())->pan, started->pan);
    e.RunFrame();
    e.RunFrame();
    EXPECT_FALSE(source.isPlaying());
}

TEST(SpatialMix, BlendsFlatAndPositionalSound) {
    // The listener is a position followed by its right-hand direction; pan is measured along that
    // direction.
    const engine::AudioListenerPose listener{{0, 0, 0}, {1, 0, 0}};
    struct Case {
        const char* what;
        engine::SpatialSettings settings;
        Vec3 source;
        float gain, pan;
    };
    // The settings are volume, blend, minimum and maximum distance. Positional gain is the minimum
    // divided by the distance, with the distance held between the two limits: at 40 with a maximum
    // of 10 it stays at 1/10, and at 0.5 with a minimum of 1 it stays at full volume. At the
    // listener there is no direction to pan towards, so pan must be 0 and not NaN.
    const Case cases[] = {
        {"flat ignores position", {1.0f, 0.0f, 1.0f, 500.0f}, {100, 0, 0}, 1.0f, 0.0f},
        {"positional at distance 2 on the right", {1.0f, 1.0f, 1.0f, 500.0f}, {2, 0, 0}, 0.5f, 1.0f},
        {"inside the minimum distance", {0.5f, 1.0f, 1.0f, 500.0f}, {-0.5f, 0, 0}, 0.5f, -1.0f},
        {"in front: centred", {1.0f, 1.0f, 1.0f, 500.0f}, {0, 0, 4}, 0.25f, 0.0f},
        {"beyond the maximum distance", {1.0f, 1.0f, 1.0f, 10.0f}, {0, 0, 40}, 0.1f, 0.0f},
        {"half and half on the left", {1.0f, 0.5f, 1.0f, 500.0f}, {-4, 0, 0}, 0.625f, -0.5f},
        {"at the listener", {1.0f, 1.0f, 1.0f, 500.0f}, {0, 0, 0}, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const auto mix = engine::ComputeVoiceMix(c.settings, c.source, listener);
        EXPECT_NEAR(mix.gain, c.gain, 1e-5f) << c.what;
        EXPECT_NEAR(mix.pan, c.pan, 1e-5f) << c.what;
    }
}

}  // namespace
