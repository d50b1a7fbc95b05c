// What a player hears, written to a file by SDL's disk audio driver: the mixer's real
// output, paced at the wall clock. Every logged hit of an autoplayed match has sound
// at its moment (the music is turned down and the shell's sounds are silent, so only
// the battle's effects are in the file), and the mix never clips.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "audio/BGMPlayer.h"
#include "battle/support/battle_scene.h"
#include "content/audio/SoundEffects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;

// How far into the mix the mixer has gone, in output frames; read from the main thread.
std::atomic<uint64_t> g_mixed_frames{0};
void CountMixed(int /*channel*/, void* /*stream*/, int len, void* frame_bytes) {
    g_mixed_frames += static_cast<uint64_t>(len) / *static_cast<int*>(frame_bytes);
}

// The disk driver's output: interleaved 16-bit frames at the device's rate.
struct DiskOutput {
    std::vector<int16_t> samples;
    int rate = 0;
    int channels = 0;

    // Root mean square of the frames from `from` seconds for `seconds`.
    double Rms(double from, double seconds) const {
        const auto first = static_cast<size_t>(std::max(0.0, from) * rate) * static_cast<size_t>(channels);
        const auto count = static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels);
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = first; i < samples.size() && i < first + count; ++i, ++n)
            sum += static_cast<double>(samples[i]) * samples[i];
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    }
};

DiskOutput ReadDisk(const std::filesystem::path& file, int rate, int channels) {
    DiskOutput out;
    out.rate = rate;
    out.channels = channels;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.samples.resize(bytes.size() / sizeof(int16_t));
    std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * sizeof(int16_t));
    return out;
}

int CountHits(const std::string& log_file) {
    std::ifstream in(log_file);
    std::string line;
    int hits = 0;
    while (std::getline(in, line))
        if (line.find("\"ev\":\"hit\"") != std::string::npos) ++hits;
    return hits;
}

TEST(DiskAudio, EveryLoggedHitOfAMatchIsHeard) {
    testing_support::TempFolder folder;
    const auto disk = folder / "match.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", disk.c_str(), 1);
    ASSERT_EQ(SDL_Init(0), 0);

    SceneOptions o;
    o.autoplay = true;
    o.log_file = (folder / "battle.jsonl").string();
    // Sturdy heroes that strike at once: several hits and no death in a few seconds.
    o.teams = {{HEROTYPE::HUMAN_WARRIOR, TeamIndex::TEAM1, 1},
               {HEROTYPE::DWARF_WARRIOR, TeamIndex::TEAM2, 1},
               {HEROTYPE::UNDEAD_ARCHER, TeamIndex::TEAM1, 4},
               {HEROTYPE::HUMAN_ARCHER, TeamIndex::TEAM2, 4}};
    std::vector<double> hit_times;
    int rate = 0, channels = 0;
    {
        BattleScene s(o);
        // The real battle effect sounds instead of the fixture's silent ones; the shell's
        // own sounds (turn start, clicks, purchases, deaths: the Z names) stay silent, so
        // whatever is heard at a hit is the hit.
        for (int i = 1; i < ToInt(SOUNDNAME::ZCLICK); ++i) {
            const auto sound = static_cast<SOUNDNAME>(i);
            if (auto clip = synth::MakeSoundEffect(sound))
                s.engine.Service<engine::Resources>().Register("SOUND/" + std::string(SoundName(sound)),
                                                               clip);
        }
        if (BGMPlayer::current) BGMPlayer::current->SetVolume(0.0f);
        std::string error;
        auto device = engine::SdlAudioDevice::Open(error);
        ASSERT_TRUE(device) << error;
        rate = device->sampleRate();
        channels = device->outputChannels();
        int frame_bytes = channels * static_cast<int>(sizeof(int16_t));
        g_mixed_frames = 0;
        Mix_RegisterEffect(MIX_CHANNEL_POST, CountMixed, nullptr, &frame_bytes);
        s.engine.Service<engine::AudioSystem>().SetDevice(std::move(device));

        // Eight seconds of the match at the wall clock's pace.
        const auto start = std::chrono::steady_clock::now();
        int hits = 0;
        for (int frame = 1; frame <= 8 * 30; ++frame) {
            s.engine.RunFrame();
            for (int now = CountHits(o.log_file); hits < now; ++hits)
                hit_times.push_back(static_cast<double>(g_mixed_frames.load()) / rate);
            std::this_thread::sleep_until(start + std::chrono::milliseconds(frame * 1000 / 30));
        }
        // Let the last sounds reach the file, then close the device.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
        s.engine.Service<engine::AudioSystem>().SetDevice(std::make_unique<engine::HeadlessAudioDevice>());
    }
    SDL_Quit();

    ASSERT_GE(hit_times.size(), 2u) << "too few hits to listen for";
    const DiskOutput out = ReadDisk(disk, rate, channels);
    ASSERT_GT(out.samples.size(), static_cast<size_t>(rate * channels * 4));
    for (double t : hit_times) {
        // The sound starts within the mixer's next buffers after the hit.
        EXPECT_GT(out.Rms(t, 0.25), 300.0) << "silence at the hit " << t << " s into the mix";
    }
    int clipped = 0;
    for (int16_t v : out.samples)
        if (v == 32767 || v == -32768) ++clipped;
    EXPECT_EQ(clipped, 0) << "the mix clipped";
}

}  // namespace
