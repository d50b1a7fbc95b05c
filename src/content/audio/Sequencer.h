#pragma once

#include <string>
#include <vector>

#include "content/audio/Instruments.h"

namespace synth {

struct Note {
    float beat;      // when it starts, in beats from the song's start
    float beats;     // how long it is held
    float pitch;     // MIDI note number
    float velocity;  // 0..1
    Instrument instrument;
    float pan = 0.0f;  // -1 left .. 1 right
};

// A song that loops: its notes lie within `bars` bars, and what sounds past the end
// (tails, echoes) comes round again at the start, so the loop has no seam.
struct Song {
    std::string name;
    float bpm = 120.0f;
    int bars = 32;
    int beats_per_bar = 4;
    float echo = 0.2f;  // level of the ping-pong echo
    std::vector<Note> notes;

    float Beats() const { return static_cast<float>(bars * beats_per_bar); }
    float Seconds() const { return Beats() * 60.0f / bpm; }
};

// Interleaved stereo samples of one pass of the loop, unscaled.
std::vector<float> RenderSong(const Song& song, int rate);

}  // namespace synth
