// What a player hears, written to a file by SDL's disk audio driver: the mixer's real
// output, paced at the wall clock. Every logged hit of an autoplayed match has sound
// at its moment (the music is turned down and the shell's sounds are silent, so only
// the battle's effects are in the file), the lobby plays its music, and the mix never
// clips.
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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "audio/BGMPlayer.h"
#include "battle/support/battle_scene.h"
#include "content/RegisterGeneratedArt.h"
#include "content/audio/SoundEffects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "net/NetSettings.h"
#include "scenes/LobbyScene.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;

// How far into the mix the mixer has gone, in output frames; read from the main thread.
std::atomic<uint64_t> g_mixed_frames{0};
void CountMixed(int /*channel*/, void* /*stream*/, int len, void* frame_bytes) {
    g_mixed_frames += static_cast<uint64_t>(len) / static_cast<uint64_t>(*static_cast<int*>(frame_bytes));
}

// The real mixer writing to a file through SDL's disk driver, in place of an engine's
// silent device while it lives.
class DiskSound {
  public:
    DiskSound(engine::Engine& engine, std::filesystem::path file) : engine_(engine), file_(std::move(file)) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        EXPECT_EQ(SDL_Init(0), 0);
        std::string error;
        auto device = engine::SdlAudioDevice::Open(error);
        EXPECT_TRUE(device) << error;
        if (!device) return;
        rate_ = device->sampleRate();
        channels_ = device->outputChannels();
        frame_bytes_ = channels_ * static_cast<int>(sizeof(int16_t));
        g_mixed_frames = 0;
        Mix_RegisterEffect(MIX_CHANNEL_POST, CountMixed, nullptr, &frame_bytes_);
        engine_.Service<engine::AudioSystem>().SetDevice(std::move(device));
    }
    ~DiskSound() { Close(); }
    DiskSound(const DiskSound&) = delete;
    DiskSound& operator=(const DiskSound&) = delete;

    bool ok() const { return rate_ > 0; }
    // Seconds of sound mixed so far.
    double MixedSeconds() const { return static_cast<double>(g_mixed_frames.load()) / rate_; }

    // Runs `frames` frames at the wall clock's pace (the disk driver writes in real time).
    void RunPaced(int frames, const std::function<void()>& after_each = {}) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= frames; ++frame) {
            engine_.RunFrame();
            if (after_each) after_each();
            std::this_thread::sleep_until(start + std::chrono::milliseconds(frame * 1000 / 30));
        }
    }

    // Lets the last sounds reach the file, closes the device and reads what it wrote.
    std::vector<int16_t> Finish() {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Close();
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
        return samples;
    }

    // Root mean square of `samples` from `from` seconds for `seconds`.
    double Rms(const std::vector<int16_t>& samples, double from, double seconds) const {
        const auto width = static_cast<size_t>(channels_);
        const auto first = static_cast<size_t>(std::max(0.0, from) * rate_) * width;
        const auto count = static_cast<size_t>(seconds * rate_) * width;
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = first; i < samples.size() && i < first + count; ++i, ++n)
            sum += static_cast<double>(samples[i]) * samples[i];
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    }
    int rate() const { return rate_; }
    int channels() const { return channels_; }

  private:
    void Close() {
        if (closed_) return;
        closed_ = true;
        Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
        engine_.Service<engine::AudioSystem>().SetDevice(std::make_unique<engine::HeadlessAudioDevice>());
        SDL_Quit();
    }

    engine::Engine& engine_;
    std::filesystem::path file_;
    int rate_ = 0;
    int channels_ = 0;
    int frame_bytes_ = 4;
    bool closed_ = false;
};

int CountHits(const std::string& log_file) {
    std::ifstream in(log_file);
    std::string line;
    int hits = 0;
    while (std::getline(in, line))
        if (line.find("\"ev\":\"hit\"") != std::string::npos) ++hits;
    return hits;
}

int Clipped(const std::vector<int16_t>& samples) {
    return static_cast<int>(
        std::count_if(samples.begin(), samples.end(), [](int16_t v) { return v == 32767 || v == -32768; }));
}

TEST(DiskAudio, EveryLoggedHitOfAMatchIsHeard) {
    testing_support::TempFolder folder;
    SceneOptions o;
    o.autoplay = true;
    o.log_file = (folder / "battle.jsonl").string();
    // Sturdy heroes that strike at once: several hits and no death in a few seconds.
    o.teams = {{HEROTYPE::HUMAN_WARRIOR, TeamIndex::TEAM1, 1},
               {HEROTYPE::DWARF_WARRIOR, TeamIndex::TEAM2, 1},
               {HEROTYPE::UNDEAD_ARCHER, TeamIndex::TEAM1, 4},
               {HEROTYPE::HUMAN_ARCHER, TeamIndex::TEAM2, 4}};
    BattleScene s(o);
    // The real battle effect sounds instead of the fixture's silent ones; the shell's
    // own sounds (turn start, clicks, purchases, deaths: the Z names) stay silent, so
    // whatever is heard at a hit is the hit.
    for (int i = 1; i < ToInt(SOUNDNAME::ZCLICK); ++i) {
        const auto sound = static_cast<SOUNDNAME>(i);
        if (auto clip = synth::MakeSoundEffect(sound))
            s.engine.Service<engine::Resources>().Register("SOUND/" + std::string(SoundName(sound)), clip);
    }
    if (BGMPlayer::current) BGMPlayer::current->SetVolume(0.0f);
    DiskSound sound(s.engine, folder / "match.raw");
    ASSERT_TRUE(sound.ok());

    // Eight seconds of the match; each hit is noted at the mix position its frame began
    // at, so a slow frame cannot put the mark after the sound's start.
    std::vector<double> hit_times;
    int hits = 0;
    double frame_began = sound.MixedSeconds();
    sound.RunPaced(8 * 30, [&] {
        for (int now = CountHits(o.log_file); hits < now; ++hits)
            hit_times.push_back(frame_began);
        frame_began = sound.MixedSeconds();
    });
    const std::vector<int16_t> out = sound.Finish();

    ASSERT_GE(hit_times.size(), 2u) << "too few hits to listen for";
    ASSERT_GT(out.size(), static_cast<size_t>(sound.rate() * sound.channels() * 4));
    for (double t : hit_times) {
        // The sound starts within the mixer's next buffers after the hit.
        EXPECT_GT(sound.Rms(out, t, 0.25), 300.0) << "silence at the hit " << t << " s into the mix";
    }
    EXPECT_EQ(Clipped(out), 0) << "the mix clipped";
}

// A loopback port with nothing listening, so the lobby's connection fails at once.
uint16_t ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(DiskAudio, TheLobbyIsNotSilent) {
    testing_support::TempFolder folder;
    engine::EngineConfig config;
    config.profile_dir = (folder / "profile").string();
    config.language = "en";
    engine::Engine engine(config);
    RegisterGeneratedArt(engine.Service<engine::Resources>());
    engine.Service<NetSettings>().lobby = {"127.0.0.1", ClosedPort()};
    engine.scenes().Register(std::string(kLobbySceneName),
                             [](engine::Scene& scene) { BuildLobbyScene(scene, LobbySceneOptions{}); });
    DiskSound sound(engine, folder / "lobby.raw");
    ASSERT_TRUE(sound.ok());
    engine.scenes().LoadImmediately(kLobbySceneName);
    const double opened = sound.MixedSeconds();
    sound.RunPaced(2 * 30);
    const std::vector<int16_t> out = sound.Finish();
    EXPECT_GT(sound.Rms(out, opened + 0.5, 1.5), 300.0) << "the lobby is silent";
    EXPECT_EQ(Clipped(out), 0) << "the mix clipped";
}

}  // namespace
