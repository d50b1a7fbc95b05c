#pragma once

#include "engine/resources/assets.h"

namespace synth {

inline constexpr int kMusicRate = 22050;
inline constexpr int kMusicTracks = 5;

// Battle music "BGM/<track>", stereo at kMusicRate, one seamless pass of its loop;
// none outside 0..kMusicTracks-1.
engine::AudioClipPtr MakeMusicTrack(int track);

// The calm tune of the start screen and the lobby (ShellMusic::kResource): no drums,
// a slow pace in a major key, one seamless pass of its loop.
engine::AudioClipPtr MakeShellMusic();

// How long one pass of a track's or the shell tune's loop lasts, without rendering it;
// 0 for a track outside 0..kMusicTracks-1.
float MusicTrackSeconds(int track);
float ShellMusicSeconds();

}  // namespace synth
