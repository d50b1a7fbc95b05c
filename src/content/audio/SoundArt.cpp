#include "content/audio/SoundArt.h"

#include <string>

#include "audio/ShellMusic.h"
#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"
#include "engine/resources/Resources.h"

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
