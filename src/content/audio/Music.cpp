/*
 * Holds the plans of the battle tunes and the calm shell tune and turns them into clips or lengths
 * on request. Compose makes a Song of a plan, RenderSong its samples, and MakeClip the finished
 * clip; the length functions stop at the Song. Nothing is kept between calls, so each one composes
 * afresh.
 */
#include "content/audio/Music.h"

#include <array>
#include <string>

#include "audio/ShellMusic.h"
#include "content/audio/ClipMaker.h"
#include "content/audio/Composer.h"

namespace synth {
namespace {

// The five tunes: each its own key, pace, drums and colour.
const std::array<TunePlan, kMusicTracks> kTunes = {{
    {"Call to Arms",
     124.0f,
     38,
     Mode::Minor,
     {0, 5, 2, 6, 0, 5, 4, 4},
     {3, 0, 4, 0, 3, 5, 4, 4},
     Drums::March,
     Backing::Stabs,
     Instrument::Lead,
     0xA11CEu},
    {"The Iron Vale",
     100.0f,
     45,
     Mode::Minor,
     {0, 3, 6, 2, 0, 3, 4, 4},
     {5, 6, 0, 0, 5, 6, 4, 4},
     Drums::Halftime,
     Backing::Pad,
     Instrument::Brass,
     0xB0B5u},
    {"Raiders' Gallop",
     140.0f,
     40,
     Mode::Minor,
     {0, 6, 5, 6, 0, 6, 5, 4},
     {0, 2, 6, 3, 0, 2, 4, 4},
     Drums::Gallop,
     Backing::Arpeggio,
     Instrument::Lead,
     0xC0FFEEu},
    {"Ruins at Dusk",
     96.0f,
     36,
     Mode::Dorian,
     {0, 3, 0, 6, 0, 3, 6, 6},
     {2, 3, 0, 0, 2, 3, 6, 6},
     Drums::Tribal,
     Backing::PadAndArpeggio,
     Instrument::Lead,
     0xD00Du},
    {"Last Stand",
     132.0f,
     43,
     Mode::HarmonicMinor,
     {0, 5, 3, 4, 0, 5, 3, 4},
     {5, 6, 2, 4, 5, 6, 4, 4},
     Drums::Driving,
     Backing::Stabs,
     Instrument::Brass,
     0xE1E1u},
}};

// Kept apart from kTunes, so no track number reaches it. Chords count scale degrees from 0: on
// MIDI 41 (F) in major, the verse's 0, 5, 3, 4 have the roots F, D, B flat and C.
const TunePlan kShellTune = {"Campfire",
                             76.0f,
                             41,
                             Mode::Major,
                             {0, 5, 3, 4, 0, 5, 3, 4},
                             {3, 4, 0, 5, 3, 4, 1, 4},
                             Drums::None,
                             Backing::PadAndArpeggio,
                             Instrument::Harp,
                             0xF1A5Eu};

}  // namespace

engine::AudioClipPtr MakeShellMusic() {
    return MakeClip(std::string(ShellMusic::kResource), kMusicRate, 2,
                    RenderSong(Compose(kShellTune), kMusicRate), 0.7f);
}

float MusicTrackSeconds(int track) {
    // Tested before the cast, as a negative track would become a huge index and operator[] need
    // not check it.
    if (track < 0 || track >= kMusicTracks) return 0.0f;
    // Bars and tempo give the length: 32 bars of 4 beats at 124 bpm would last 128 * 60 / 124,
    // about 62 seconds.
    return Compose(kTunes[static_cast<size_t>(track)]).Seconds();
}

float ShellMusicSeconds() {
    return Compose(kShellTune).Seconds();
}

engine::AudioClipPtr MakeMusicTrack(int track) {
    if (track < 0 || track >= kMusicTracks) return nullptr;
    const Song song = Compose(kTunes[static_cast<size_t>(track)]);
    // The 2 matches RenderSong's interleaved stereo, and both calls must get the same rate or
    // pitch and length would be off.
    return MakeClip("BGM/" + std::to_string(track), kMusicRate, 2, RenderSong(song, kMusicRate), 0.85f);
}

}  // namespace synth
