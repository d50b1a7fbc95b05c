/*
 * Mixes a Song into one loop of interleaved stereo. Notes are rendered, panned and added to
 * separate left and right buffers that wrap at the end; the echo is then read from those buffers
 * into the output, and each channel's mean is taken off last.
 */
#include "content/audio/Sequencer.h"

#include <cmath>
#include <map>
#include <tuple>

namespace synth {

std::vector<float> RenderSong(const Song& song, int rate) {
    // Kept fractional so that rounding never builds up from beat to beat: 124 bpm at 22050 Hz
    // gives about 10669.35 frames.
    const double frames_per_beat = 60.0 / song.bpm * rate;
    const size_t frames = static_cast<size_t>(std::llround(song.Beats() * frames_per_beat));
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    // An empty song leaves here, before frames is used as a divisor.
    if (frames == 0) return {};
    // A tune repeats itself: each distinct note is rendered once and mixed wherever it plays.
    std::map<std::tuple<int, float, float, float>, std::vector<float>> rendered;
    for (const Note& note : song.notes) {
        const float held = static_cast<float>(note.beats * 60.0 / song.bpm);
        // Pan is left out of the key because it is applied while mixing, so the same note at
        // another pan reuses the voice. Lengths and velocities must match exactly to be shared.
        auto [it, fresh] =
            rendered.try_emplace({static_cast<int>(note.instrument), note.pitch, held, note.velocity});
        if (fresh) RenderNote(note.instrument, note.pitch, held, note.velocity, rate, it->second);
        const std::vector<float>& voice = it->second;
        // Constant-power pan.
        const float angle = (note.pan + 1.0f) * 0.25f * 3.14159265f;
        // Pan 0 gives about 0.707 on both sides, -1 gives 1 and 0.
        const float gl = std::cos(angle), gr = std::sin(angle);
        size_t at = static_cast<size_t>(std::llround(note.beat * frames_per_beat)) % frames;
        for (float s : voice) {
            left[at] += s * gl;
            right[at] += s * gr;
            // A tail longer than the whole loop simply goes round again.
            if (++at == frames) at = 0;
        }
    }
    // Ping-pong echo a dotted eighth apart, read round the loop so it stays seamless.
    std::vector<float> out(frames * 2);
    const size_t delay = static_cast<size_t>(std::llround(0.75 * frames_per_beat)) % frames;
    for (size_t i = 0; i < frames; ++i) {
        // Adding frames first keeps the unsigned subtraction from going below zero: with 100
        // frames and a delay of 30, frame 10 reads 80, then 50.
        const size_t one = (i + frames - delay) % frames;
        const size_t two = (i + 2 * (frames - delay)) % frames;
        out[2 * i] = left[i] + song.echo * right[one] + song.echo * 0.5f * left[two];
        out[2 * i + 1] = right[i] + song.echo * left[one] + song.echo * 0.5f * right[two];
    }
    // No offset that would thump when the loop starts playing.
    double mean_l = 0.0, mean_r = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        mean_l += out[2 * i];
        mean_r += out[2 * i + 1];
    }
    mean_l /= static_cast<double>(frames);
    mean_r /= static_cast<double>(frames);
    for (size_t i = 0; i < frames; ++i) {
        out[2 * i] -= static_cast<float>(mean_l);
        out[2 * i + 1] -= static_cast<float>(mean_r);
    }
    return out;
}

}  // namespace synth
