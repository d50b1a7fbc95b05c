#pragma once

#include <vector>

// The synth voices the music is played on.
namespace synth {

enum class Instrument { Lead, Brass, Harp, Strings, Bass, Kick, Snare, Hat, Tom, Timpani, Crash };

// Seconds a note of the instrument goes on sounding after it is let go.
float TailSeconds(Instrument instrument);
// Renders one note (MIDI pitch, held for `held` seconds, velocity 0..1) into `out`,
// which it sizes to the note's whole length including its tail. Drums ignore the
// pitch except the toms and timpani, which are tuned.
void RenderNote(Instrument instrument, float pitch, float held, float velocity, int rate,
                std::vector<float>& out);

}  // namespace synth
