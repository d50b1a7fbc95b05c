/*
 * Gives audio tests a complete engine with a headless device, so that they can register clips, run
 * frames and count voices without sound hardware. AudioWorld owns the engine and looks its
 * services up on each call. Clips made by ClipOf are silent, and only their length and identity
 * matter.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "audio/ObjSoundPlayer.h"
#include "base/log.h"
#include "common/TempFolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"

namespace audio_support {

// A mono clip of `seconds` at 300 samples per second (whole 1/30 s frames).
inline engine::AudioClipPtr ClipOf(const std::string& name, float seconds = 1.0f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sample_rate = 300;
    clip->channels = 1;
    // Adding 0.5 rounds to the nearest sample instead of cutting down when the product falls just
    // short. One second gives 300 samples, or 10 for each frame.
    clip->samples.assign(static_cast<size_t>(seconds * 300.0f + 0.5f), 0);
    return clip;
}

// An engine (1/30 s frames) on a profile folder of its own, with a capture log.
struct AudioWorld {
    explicit AudioWorld(const std::filesystem::path& profile) : engine(Config(profile)) {
        // The sink is added once the engine exists, so messages logged while the engine is being
        // constructed are not captured.
        capture = std::make_shared<base::CaptureSink>();
        engine.log().AddSink(capture);
    }
    // Static because it runs in the initializer list, before the engine member exists. The fixed
    // seed keeps runs repeatable.
    static engine::EngineConfig Config(const std::filesystem::path& profile) {
        engine::EngineConfig c;
        c.profile_dir = profile.string();
        c.seed = 7;
        return c;
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::Resources& resources() { return engine.Service<engine::Resources>(); }
    engine::PlainStore& plain() { return engine.Service<engine::Preferences>().plain(); }
    engine::HeadlessAudioDevice& device() {
        // The cast to a reference throws std::bad_cast if the engine runs on some other device, so
        // a wrong setup fails at once.
        return dynamic_cast<engine::HeadlessAudioDevice&>(engine.Service<engine::AudioSystem>().device());
    }
    engine::AudioClipPtr AddSound(const std::string& name, float seconds = 1.0f) {
        auto clip = ClipOf(name, seconds);
        // ObjSoundPlayer looks its clips up under this prefix, so callers pass the bare sound
        // name.
        resources().Register("SOUND/" + name, clip);
        return clip;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }

    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
};

}  // namespace audio_support
