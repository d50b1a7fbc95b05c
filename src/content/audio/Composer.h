#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/Sequencer.h"

// Writes a looping tune from a short plan: a melody over a chord progression,
// a bass line, an accompaniment and a drum pattern, in phrases of eight bars
// (A, A varied, B, B varied, and A again when the tune needs more bars to last).
namespace synth {

enum class Mode { Minor, Dorian, HarmonicMinor, Major };
// None: no drums at all, and a bass of long held roots (a calm tune).
enum class Drums { March, Halftime, Gallop, Tribal, Driving, None };
enum class Backing { Stabs, Pad, Arpeggio, PadAndArpeggio };

struct TunePlan {
    std::string name;
    float bpm;
    int tonic;  // MIDI note of the key's root, in the bass octave
    Mode mode;
    std::array<int, 8> verse;   // chord of each bar of an A phrase, as a scale degree 0..6
    std::array<int, 8> chorus;  // the same for a B phrase
    Drums drums;
    Backing backing;
    Instrument lead;
    uint32_t seed;
    float min_seconds = 60.0f;
};

Song Compose(const TunePlan& plan);

}  // namespace synth
