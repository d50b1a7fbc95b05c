#include "content/audio/SoundArt.h"

#include <memory>
#include <string>

#include "audio/ShellMusic.h"
#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"
#include "engine/resources/Resources.h"

namespace {

engine::AudioClipPtr SilentClip(std::string name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    // No samples are set; the duration alone tells how long the clip lasts.
    clip->silent_seconds = seconds;
    return clip;
}

}  // namespace

void RegisterSilentSoundArt(engine::Resources& resources) {
    // Value 0 is passed over and END is the exclusive bound.
    for (int value = 1; value < static_cast<int>(SOUNDNAME::END); ++value) {
        const auto sound = static_cast<SOUNDNAME>(value);
        const auto seconds = synth::SoundEffectSeconds(sound);
        if (!seconds) continue;  // RegisterSoundArt's generator makes nothing for it either
        const std::string path = "SOUND/" + std::string(SoundName(sound));
        // The generator runs after this loop has moved on, so it holds its own copies of the path
        // and length.
        resources.RegisterClipGenerator(path, [path, s = *seconds] { return SilentClip(path, s); });
    }
    for (int track = 0; track < synth::kMusicTracks; ++track) {
        const std::string path = "BGM/" + std::to_string(track);
        // The length is worked out inside the generator, because it takes composing the whole
        // tune; registering stays cheap.
        resources.RegisterClipGenerator(
            path, [path, track] { return SilentClip(path, synth::MusicTrackSeconds(track)); });
    }
    resources.RegisterClipGenerator(std::string(ShellMusic::kResource), [] {
        return SilentClip(std::string(ShellMusic::kResource), synth::ShellMusicSeconds());
    });
}

void RegisterSoundArt(engine::Resources& resources) {
    for (int value = 1; value < static_cast<int>(SOUNDNAME::END); ++value) {
        const auto sound = static_cast<SOUNDNAME>(value);
        resources.RegisterClipGenerator("SOUND/" + std::string(SoundName(sound)),
                                        [sound]() { return synth::MakeSoundEffect(sound); });
    }
    for (int track = 0; track < synth::kMusicTracks; ++track)
        resources.RegisterClipGenerator("BGM/" + std::to_string(track),
                                        [track]() { return synth::MakeMusicTrack(track); });
    resources.RegisterClipGenerator(std::string(ShellMusic::kResource),
                                    [] { return synth::MakeShellMusic(); });
}
