#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/SOUNDNAME.h"
#include "audio/ShellMusic.h"
#include "content/RegisterGeneratedArt.h"
#include "content/audio/SoundArt.h"
#include "engine/core/engine.h"
#include "engine/resources/Resources.h"

namespace {

// Divides sample values into shares of full scale, the largest 16-bit value being 1.
constexpr double kFull = 32767.0;

// The tracks are long to make: each is made once for the whole program.
class GeneratedMusicTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine_ = std::make_unique<engine::Engine>();
        auto& resources = engine_->Service<engine::Resources>();
        // The generators must be registered before the first LoadClip below.
        RegisterGeneratedArt(resources);
        for (int track = 0; track < 5; ++track)
            tracks_.push_back(resources.LoadClip("BGM/" + std::to_string(track)));
        // The start screen's and the lobby's calm tune is held to the same standard.
        tracks_.push_back(resources.LoadClip(std::string(ShellMusic::kResource)));
        // One past the last battle track; the load is expected to find nothing.
        missing_ = resources.LoadClip("BGM/5");
    }
    static void TearDownTestSuite() {
        // The clips are let go before the engine whose resources made them.
        tracks_.clear();
        engine_.reset();
    }

    static std::unique_ptr<engine::Engine> engine_;
    static std::vector<engine::AudioClipPtr> tracks_;
    static engine::AudioClipPtr missing_;
};

std::unique_ptr<engine::Engine> GeneratedMusicTest::engine_;
std::vector<engine::AudioClipPtr> GeneratedMusicTest::tracks_;
engine::AudioClipPtr GeneratedMusicTest::missing_;

std::string Name(size_t track) {
    return track < 5 ? "BGM/" + std::to_string(track) : std::string(ShellMusic::kResource);
}

// One channel of a stereo clip.
std::vector<int> Channel(const engine::AudioClip& c, int which) {
    // Samples of the two channels alternate: channel 0 takes 0, 2, 4 and so on, channel 1 takes 1,
    // 3, 5.
    std::vector<int> out;
    for (size_t i = static_cast<size_t>(which); i < c.samples.size(); i += 2)
        out.push_back(c.samples[i]);
    return out;
}

// A run without audio gets silent stand-ins: same names, same lengths, no samples.
TEST_F(GeneratedMusicTest, SilentStandInsLastAsLongAsTheSoundsTheyReplace) {
    engine::Engine silent_engine;
    auto& silent = silent_engine.Service<engine::Resources>();
    RegisterSilentSoundArt(silent);
    auto& made = engine_->Service<engine::Resources>();
    std::vector<std::string> paths;
    for (size_t t = 0; t < tracks_.size(); ++t)
        paths.push_back(Name(t));
    // Value 0 is left out, and END only marks the end of the list.
    for (int value = 1; value < static_cast<int>(SOUNDNAME::END); ++value)
        paths.push_back("SOUND/" + std::string(SoundName(static_cast<SOUNDNAME>(value))));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const engine::AudioClipPtr real = made.LoadClip(path);
        const engine::AudioClipPtr stand_in = silent.LoadClip(path);
        // A sound may lack a clip, but then it must lack one in both engines.
        ASSERT_EQ(real != nullptr, stand_in != nullptr);
        if (!real) continue;
        EXPECT_EQ(stand_in->name, real->name);
        EXPECT_TRUE(stand_in->samples.empty());
        EXPECT_GT(stand_in->length(), 0.0f);
        EXPECT_NEAR(stand_in->length(), real->length(), 0.005);
    }
    EXPECT_EQ(silent.LoadClip("BGM/5"), nullptr);
}

TEST_F(GeneratedMusicTest, EveryTrackIsAMinuteOrMoreOfStereoThatNeverClips) {
    ASSERT_EQ(tracks_.size(), 6u);
    for (size_t t = 0; t < tracks_.size(); ++t) {
        SCOPED_TRACE(Name(t));
        const engine::AudioClipPtr& clip = tracks_[t];
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 2);
        EXPECT_GE(clip->sample_rate, 22050);
        EXPECT_GE(clip->length(), 60.0f);
        EXPECT_LE(clip->length(), 180.0f);
        // sum finds a constant offset, square gives the loudness (root mean square), and sides
        // adds up how far left and right lie apart.
        double sum = 0.0, square = 0.0, sides = 0.0;
        int peak = 0;
        for (size_t i = 0; i + 1 < clip->samples.size(); i += 2) {
            const double l = clip->samples[i], r = clip->samples[i + 1];
            sum += l + r;
            square += l * l + r * r;
            sides += std::abs(l - r);
            peak = std::max({peak, std::abs(clip->samples[i]), std::abs(clip->samples[i + 1])});
        }
        // Counts the samples of both channels, which is why the average for sides divides by n /
        // 2, the number of left and right pairs.
        const double n = static_cast<double>(clip->samples.size());
        // A peak of at most 0.9 x 32767, about 29490, leaves headroom below clipping.
        EXPECT_LE(peak / kFull, 0.9);
        EXPECT_GT(std::sqrt(square / n) / kFull, 0.05) << "too quiet";
        EXPECT_LT(std::abs(sum / n) / kFull, 0.01) << "a constant offset";
        EXPECT_GT(sides / (n / 2) / kFull, 0.01) << "the two channels are the same";
    }
}

TEST_F(GeneratedMusicTest, EveryTrackLoopsWithoutAJump) {
    for (size_t t = 0; t < tracks_.size(); ++t) {
        ASSERT_NE(tracks_[t], nullptr);
        for (int channel = 0; channel < 2; ++channel) {
            const std::vector<int> s = Channel(*tracks_[t], channel);
            // The step from the last sample back to the first must be like the steps inside the track.
            std::vector<int> steps;
            for (size_t i = 1; i < s.size(); ++i)
                steps.push_back(std::abs(s[i] - s[i - 1]));
            // Puts the 99th percentile in its place without sorting everything: of 1000 steps, the
            // one at index 990. The largest step would be a poor measure, as a single sharp attack
            // in the track would then excuse an audible click at the seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int typical = steps[steps.size() * 99 / 100];
            const int seam = std::abs(s.front() - s.back());
            // In a track whose typical step is 0, a seam of 1 is still accepted.
            EXPECT_LE(seam, std::max(typical, 1)) << Name(t) << " channel " << channel;
            // A limit that holds however rough the track is: 0.05 x 32767 is about 1638.
            EXPECT_LT(seam / kFull, 0.05) << Name(t) << " channel " << channel;
        }
    }
}

TEST_F(GeneratedMusicTest, TracksAreDifferentTunes) {
    for (size_t a = 0; a < tracks_.size(); ++a) {
        for (size_t b = a + 1; b < tracks_.size(); ++b) {
            ASSERT_TRUE(tracks_[a] && tracks_[b]);
            // Two tracks fail here only when every sample matches.
            const bool same_length = tracks_[a]->samples.size() == tracks_[b]->samples.size();
            EXPECT_FALSE(same_length && tracks_[a]->samples == tracks_[b]->samples)
                << Name(a) << " and " << Name(b);
            // Not only their lengths: their openings sound apart.
            double diff = 0.0;
            // 176400 samples, which is 4 s of stereo at 22050 Hz and less at a higher rate, or the
            // shorter track if that ends sooner.
            const size_t n = std::min<size_t>(
                22050 * 2 * 4, std::min(tracks_[a]->samples.size(), tracks_[b]->samples.size()));
            for (size_t i = 0; i < n; ++i)
                diff += std::abs(tracks_[a]->samples[i] - tracks_[b]->samples[i]);
            // On average the openings must lie more than 2% of full scale apart, about 655 in
            // sample values.
            EXPECT_GT(diff / static_cast<double>(n) / kFull, 0.02) << Name(a) << " and " << Name(b);
        }
    }
}

// Only the upper end is checked here; the stereo case above fails if one of tracks 0 to 4 is
// missing.
TEST_F(GeneratedMusicTest, ThereAreFiveBattleTracks) {
    EXPECT_EQ(missing_, nullptr);
}

}  // namespace
