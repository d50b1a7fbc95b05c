#pragma once

namespace engine {
class Resources;
}

// Registers the generated sounds: "SOUND/<name>" for every effect of the SOUNDNAME
// list and the music "BGM/0" to "BGM/4". Each is made the first time it is loaded.
void RegisterSoundArt(engine::Resources& resources);

// The same names as RegisterSoundArt, as silent clips of the same lengths, for a run
// without an audio device: nothing is synthesised that no one would hear.
void RegisterSilentSoundArt(engine::Resources& resources);
