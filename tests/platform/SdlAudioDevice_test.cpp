// The SDL2_mixer device on SDL's silent output: voices on the channel pool, their
// clock through pauses, ends, loops and stops, clips in other formats.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/platform/sdl/SdlAudioDevice.h"

namespace {

using namespace std::chrono_literals;

// Plays generated clips through the real device and polls it in real time, since playback runs on
// its own clock. Clip makes a constant signal of a given length: 0.15 s at 22050 Hz mono is 3307
// samples, and stereo doubles the count. The fixture opens a fresh device for each test, and a
// voice is then followed only through the id that StartVoice returns, where 0 means refused.
engine::AudioClipPtr Clip(float seconds, int rate = 22050, int channels = 1) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->sample_rate = rate;
    clip->channels = channels;
    clip->samples.assign(static_cast<size_t>(seconds * static_cast<float>(rate * channels)), 1000);
    return clip;
}

struct AudioDeviceTest : testing::Test {
    void SetUp() override {
        // The driver has to be chosen before the device opens; the 1 overrides a value already in
        // the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0);
        std::string error;
        device = engine::SdlAudioDevice::Open(error);
        ASSERT_TRUE(device) << error;
    }
    void TearDown() override {
        // The device has to close while SDL is still up.
        device.reset();
        SDL_Quit();
    }
    // Waits up to two seconds for `done`.
    template <class F>
    bool Eventually(F done) {
        for (int i = 0; i < 200 && !done(); ++i)
            std::this_thread::sleep_for(10ms);
        // Asks once more after the wait, so `done` must still hold just after the poll that first
        // saw it true.
        return done();
    }
    std::unique_ptr<engine::SdlAudioDevice> device;
};

TEST_F(AudioDeviceTest, AVoicePlaysItsClipToTheEnd) {
    const engine::VoiceId voice = device->StartVoice(Clip(0.15f), false, {1.0f, 0.0f});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device->VoicePlaying(voice));
    EXPECT_TRUE(Eventually([&] { return device->VoiceTime(voice) > 0.02f; }));
    EXPECT_TRUE(Eventually([&] { return !device->VoicePlaying(voice); }));
    // A finished voice reports time 0, not the clip's length.
    EXPECT_EQ(device->VoiceTime(voice), 0.0f);
    device->Advance(0.0f);
    device->StopVoice(voice);  // already over: nothing happens
    EXPECT_FALSE(device->VoicePlaying(12345));
}

TEST_F(AudioDeviceTest, PauseHoldsEveryVoiceAndItsClock) {
    const engine::VoiceId voice = device->StartVoice(Clip(0.5f), true, {0.5f, -0.5f});
    ASSERT_TRUE(Eventually([&] { return device->VoiceTime(voice) > 0.02f; }));
    device->SetPaused(true);
    // Started during the pause, it counts as playing at once, but its clock must wait at 0 until
    // the pause ends.
    const engine::VoiceId late = device->StartVoice(Clip(0.2f), false, {});
    const float held = device->VoiceTime(voice);
    std::this_thread::sleep_for(120ms);
    EXPECT_TRUE(device->VoicePlaying(voice));
    EXPECT_TRUE(device->VoicePlaying(late));
    EXPECT_FLOAT_EQ(device->VoiceTime(voice), held);
    EXPECT_FLOAT_EQ(device->VoiceTime(late), 0.0f);
    device->SetPaused(false);
    EXPECT_TRUE(Eventually([&] { return device->VoiceTime(late) > 0.02f; }));
}

TEST_F(AudioDeviceTest, LoopsWrapTheirTimeAndStopOnlyWhenStopped) {
    const engine::VoiceId voice = device->StartVoice(Clip(0.1f), true, {});
    // About three rounds of the 0.1 s clip, so a clock that did not wrap would be near 0.3.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(device->VoicePlaying(voice));
    EXPECT_LT(device->VoiceTime(voice), 0.1f + 1e-4f);
    device->SetVoiceMix(voice, {0.2f, 1.0f});
    device->StopVoice(voice);
    EXPECT_FALSE(device->VoicePlaying(voice));
}

TEST_F(AudioDeviceTest, ThePoolHasAFixedNumberOfChannels) {
    const auto clip = Clip(1.0f, 44100, 2);
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < engine::SdlAudioDevice::kChannels; ++i) {
        // Looped, so no voice ends by itself and frees a channel while the pool is being filled.
        voices.push_back(device->StartVoice(clip, true, {}));
        ASSERT_NE(voices.back(), 0u) << i;
    }
    EXPECT_EQ(device->StartVoice(clip, true, {}), 0u);
    device->StopVoice(voices.front());
    const engine::VoiceId again = device->StartVoice(clip, true, {});
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(device->VoicePlaying(again));
    // The freed channel may serve the new voice, but the old id must not answer for it.
    EXPECT_FALSE(device->VoicePlaying(voices.front()));
}

TEST_F(AudioDeviceTest, ClipsWithoutSoundAreRefused) {
    EXPECT_EQ(device->StartVoice(nullptr, false, {}), 0u);
    EXPECT_EQ(device->StartVoice(std::make_shared<engine::AudioClip>(), false, {}), 0u);
    auto broken = Clip(0.1f);
    // The clip pointer is to const, hence the cast. Samples are present here; zero channels alone
    // make the clip unplayable.
    std::const_pointer_cast<engine::AudioClip>(broken)->channels = 0;
    EXPECT_EQ(device->StartVoice(broken, false, {}), 0u);
}

}  // namespace
