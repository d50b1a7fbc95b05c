/*
 * Measures the generated sound effects: format, length, loudness, silence at the ends and the
 * course of their pitch. Clips are loaded by a path built from the sound's name, the same way for
 * made sounds and for files. The last test writes a small WAV file into a temporary asset folder
 * and checks that it takes the place of the made sound while another stays as it was. Each test
 * has its own engine, so clips loaded by one do not reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/SOUNDNAME.h"
#include "common/TempFolder.h"
#include "content/RegisterGeneratedArt.h"
#include "content/audio/SoundEffects.h"
#include "engine/core/engine.h"
#include "engine/resources/Resources.h"

namespace {

constexpr double kFull = 32767.0;

class GeneratedSoundsTest : public ::testing::Test {
  protected:
    GeneratedSoundsTest() { RegisterGeneratedArt(resources); }

    engine::AudioClipPtr Effect(SOUNDNAME sound) {
        return resources.LoadClip("SOUND/" + std::string(SoundName(sound)));
    }

    // `engine` must stay declared before `resources`, which is bound to one of its services. Both
    // are ready when the constructor body registers the art.
    engine::Engine engine;
    engine::Resources& resources = engine.Service<engine::Resources>();
};

// Loudest sample in [from, to) as a share of full scale. The end is cut to the clip's size, so the
// default SIZE_MAX means up to the end; an empty range gives 0.
double Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak / kFull;
}

double Rms(const std::vector<int16_t>& s) {
    double sum = 0.0;
    for (int16_t v : s)
        sum += static_cast<double>(v) * v;
    // The divisor is at least 1, so an empty clip gives 0 instead of a division by zero.
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(s.size(), 1))) / kFull;
}

// Sign changes per second over a part of a mono clip: rises and falls with the pitch.
double Crossings(const engine::AudioClip& c, double from_s, double to_s) {
    // Seconds times the rate is a sample index only because the clip is mono.
    const size_t from = static_cast<size_t>(from_s * c.sample_rate);
    const size_t to = std::min(c.samples.size(), static_cast<size_t>(to_s * c.sample_rate));
    int changes = 0;
    // Zero counts as positive, so touching zero from above is no change. A pure tone crosses twice
    // per cycle: 440 Hz gives about 880.
    for (size_t i = from + 1; i < to; ++i)
        changes += (c.samples[i - 1] < 0) != (c.samples[i] < 0) ? 1 : 0;
    return changes / (to_s - from_s);
}

TEST_F(GeneratedSoundsTest, EverySoundIsAShortCleanMonoClip) {
    // Starts at 1 and stops before END, the two limits that the list test further down expects to
    // have no sound at or beyond.
    for (int value = 1; value < static_cast<int>(SOUNDNAME::END); ++value) {
        const auto sound = static_cast<SOUNDNAME>(value);
        SCOPED_TRACE(std::string(SoundName(sound)));
        const engine::AudioClipPtr clip = Effect(sound);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_TRUE(clip->sample_rate == 22050 || clip->sample_rate == 44100) << clip->sample_rate;
        EXPECT_GE(clip->length(), 0.05f);
        EXPECT_LE(clip->length(), 2.0f);
        ASSERT_TRUE(synth::SoundEffectSeconds(sound).has_value());
        // Allows one sample of rounding, about 0.00005 s at 22050 Hz.
        EXPECT_NEAR(clip->length(), *synth::SoundEffectSeconds(sound), 1.0 / clip->sample_rate);
        EXPECT_GT(Rms(clip->samples), 0.02) << "too quiet to hear";
        EXPECT_LE(Peak(clip->samples), 0.9) << "at or near clipping";
        // It starts and stops at silence: no click at either end.
        EXPECT_LT(std::abs(clip->samples.front()) / kFull, 0.01);
        // Two milliseconds: 44 samples at 22050 Hz, 88 at 44100.
        const size_t tail = static_cast<size_t>(0.002 * clip->sample_rate);
        EXPECT_LT(Peak(clip->samples, clip->samples.size() - tail), 0.02);
    }
}

TEST_F(GeneratedSoundsTest, NoTwoSoundsAreTheSame) {
    std::vector<engine::AudioClipPtr> clips;
    for (int value = 1; value < static_cast<int>(SOUNDNAME::END); ++value)
        clips.push_back(Effect(static_cast<SOUNDNAME>(value)));
    // Index i holds the sound with value i + 1, because the list was filled from 1. The messages
    // add the 1 back to name the right pair.
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_NE(clips[i]->samples, clips[j]->samples)
                << SoundName(static_cast<SOUNDNAME>(i + 1)) << " and "
                << SoundName(static_cast<SOUNDNAME>(j + 1));
}

TEST_F(GeneratedSoundsTest, InterfaceSoundsFitWhatTheyMark) {
    const engine::AudioClipPtr click = Effect(SOUNDNAME::ZCLICK);
    const engine::AudioClipPtr select = Effect(SOUNDNAME::ZZSELECTH);
    const engine::AudioClipPtr jump = Effect(SOUNDNAME::ZZTJUMP);
    const engine::AudioClipPtr die = Effect(SOUNDNAME::ZDIE);
    const engine::AudioClipPtr fanfare = Effect(SOUNDNAME::ZENDGAME);
    const engine::AudioClipPtr explosion = Effect(SOUNDNAME::EXPLOSION);
    ASSERT_TRUE(click && select && jump && die && fanfare && explosion);
    // A tap's tick is brief and softer than the battle's sounds.
    EXPECT_LE(click->length(), 0.15f);
    // A relative check: both may change in level as long as the click stays the softer one.
    EXPECT_LT(Peak(click->samples), Peak(explosion->samples));
    EXPECT_LE(select->length(), 0.3f);
    EXPECT_GE(fanfare->length(), 1.0f);
    // The hop rises in pitch, the dying groan falls.
    EXPECT_GT(Crossings(*jump, 0.1, 0.2), 1.5 * Crossings(*jump, 0.0, 0.06));
    // Crossings returns a rate per second, so windows of different lengths, here 0.3 s and 0.25 s,
    // can be compared directly. The late part must have under 70 percent of the early rate.
    EXPECT_LT(Crossings(*die, 0.6, 0.9), 0.7 * Crossings(*die, 0.05, 0.3));
}

TEST_F(GeneratedSoundsTest, NoSoundOutsideTheList) {
    // Asks the maker directly first, then the resources by name, so neither way may yield a clip.
    EXPECT_EQ(synth::MakeSoundEffect(SOUNDNAME::NULL_), nullptr);
    EXPECT_EQ(synth::MakeSoundEffect(SOUNDNAME::END), nullptr);
    EXPECT_EQ(resources.LoadClip("SOUND/NULL"), nullptr);
    EXPECT_EQ(resources.LoadClip("SOUND/END"), nullptr);
}

// A little 16-bit mono WAV file.
std::string Wav(const std::vector<int16_t>& samples, int rate) {
    std::string out;
    // WAV numbers are little-endian. Shifting the value out byte by byte gives that order on any
    // machine: 1600 (0x640) becomes 40 06 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36. For 800 samples
    // it is 36 + 1600 = 1636.
    u32(36 + bytes);
    out += "WAVEfmt ";
    // Length of the format block: the six fields that follow, up to the bits per sample, take 16
    // bytes.
    u32(16);
    // Format 1 is uncompressed PCM; the next field is the channel count.
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample. The block size of 2 below must agree
    // with it.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(bytes);
    // The cast keeps the bit pattern, so -1 is written as FF FF.
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return out;
}

TEST_F(GeneratedSoundsTest, AFileDroppedInTheAssetFolderReplacesTheMadeSound) {
    testing_support::TempFolder assets;
    std::filesystem::create_directories(assets / "SOUND");
    // A constant level at 8000 Hz cannot be mistaken for the made click, whose rate is 22050 or
    // 44100 and which starts near silence.
    const std::vector<int16_t> samples(800, 1234);
    testing_support::WriteFileBytes(assets / "SOUND" / "ZCLICK.wav", Wav(samples, 8000));
    // Set before this test first asks for either sound, so no made click has been loaded yet.
    resources.SetAssetRoot(assets.Path());

    const engine::AudioClipPtr click = Effect(SOUNDNAME::ZCLICK);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->sample_rate, 8000);
    EXPECT_EQ(click->samples, samples);
    const engine::AudioClipPtr other = Effect(SOUNDNAME::ZDIE);  // no file: still made by code
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->sample_rate, synth::kEffectRate);
}

}  // namespace
