#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class BGMPlayer;
class ObjSoundPlayer;
class ShellMusic;

// Channels of the battle's effect player: at most this many effects sound at once.
inline constexpr int kEffectChannels = 8;

// The music player: one looping audio source. The lobby's player (`is_lobby`) starts
// no music itself.
BGMPlayer& BuildBGMPlayer(engine::Scene& scene, bool is_lobby = false, engine::GameObject* parent = nullptr);

// The effect player with its pool: one child per channel, each with an audio source.
ObjSoundPlayer& BuildObjSoundPlayer(engine::Scene& scene, int channels = kEffectChannels,
                                    engine::GameObject* parent = nullptr);

// The start screen's and the lobby's own calm music, playing as the scene starts.
ShellMusic& BuildShellMusic(engine::Scene& scene);
