/*
 * Renders single notes into mono sample buffers. RenderNote sizes the buffer from the held time
 * and the instrument's tail, converts the pitch to a frequency and passes both to one voice
 * function, which fills every sample. The pitched voices, apart from the plucked Harp, run detuned
 * or mixed oscillators through a moving low-pass filter under an envelope. Drums ignore the held
 * time and simply decay. Oscillator phases count cycles, so each sample adds frequency divided by
 * rate.
 */
#include "content/audio/Instruments.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace synth {
namespace {

float Rate(int rate) {
    return static_cast<float>(rate);
}

// The two oscillators run 0.3 percent sharp and flat, which thickens the tone with a slow beat: at
// 440 Hz they sit at about 441.3 and 438.7, beating 2.6 times a second.
void Lead(float f, float held, float v, int rate, std::vector<float>& out) {
    Filter filter(Rate(rate), 2000.0f, 0.9f);
    double a = 0.0, b = 0.0;
    float vibrato = 1.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        const float env = Adsr(t, 0.012f, 0.15f, 0.7f, 0.15f, held);
        if (i % 32 == 0) {
            // The vibrato swings 5.5 times a second and takes a third of a second to reach its
            // full depth of 0.4 percent, so short notes stay almost steady.
            vibrato = 1.0f + 0.004f * std::min(t * 3.0f, 1.0f) * FastSine(t * 5.5f);
            filter.Set(900.0f + 2600.0f * env, 0.9f);
        }
        out[i] = v * env * filter.Low(0.5f * Saw(a) + 0.5f * Square(b, 0.4f));
        a += f * vibrato * 1.003f / Rate(rate);
        b += f * vibrato * 0.997f / Rate(rate);
    }
}

void Brass(float f, float held, float v, int rate, std::vector<float>& out) {
    Filter filter(Rate(rate), 600.0f, 0.8f);
    double a = 0.0, b = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        const float env = Adsr(t, 0.05f, 0.2f, 0.75f, 0.18f, held);
        // Squaring the envelope makes brightness trail loudness, as in a blown note: the cutoff is
        // 1200 Hz at half level and 3300 Hz at full level.
        if (i % 32 == 0) filter.Set(500.0f + 2800.0f * env * env, 0.8f);
        out[i] = v * env * filter.Low(0.55f * Saw(a) + 0.45f * Saw(b));
        a += f / Rate(rate);
        b += f * 1.004f / Rate(rate);
    }
}

// A plucked string: a burst of noise circulating in a delay line, softened each pass.
void Harp(float f, float held, float v, int rate, std::vector<float>& out) {
    // The length of the delay line sets the pitch: 441 Hz at a rate of 44100 needs 100 samples.
    // The minimum of two keeps the line usable for very high notes.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(Rate(rate) / f));
    std::vector<float> line(period);
    // Seeding from the frequency makes a given pitch start from the same noise each time.
    Noise noise(static_cast<uint32_t>(f * 100.0f) + 7u);
    for (float& x : line)
        x = noise.Next();
    Filter soften(Rate(rate), 3500.0f, 0.7f);
    size_t pos = 0;
    float previous = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        const float current = line[pos];
        // Averaging neighbouring samples removes some treble on every pass, and the factor 0.996
        // drains energy, so the string grows duller as it fades.
        const float averaged = 0.5f * (current + previous) * 0.996f;
        previous = current;
        line[pos] = averaged;
        if (++pos == period) pos = 0;
        // After release the string is damped quickly: by the end of the 0.8 second tail it is down
        // to exp(-4.8), below one percent.
        const float damp = t < held ? 1.0f : std::exp(-(t - held) * 6.0f);
        // The 2 ms ramp hides the abrupt start of the noise burst.
        out[i] = v * damp * soften.Low(current) * std::min(t / 0.002f, 1.0f);
    }
}

void Strings(float f, float held, float v, int rate, std::vector<float>& out) {
    Filter filter(Rate(rate), 1400.0f, 0.7f);
    // Starting the three saws a third of a cycle apart keeps their jumps from lining up at the
    // start of the note.
    double p[3] = {0.0, 0.33, 0.66};
    const float detune[3] = {0.994f, 1.0f, 1.006f};
    double step[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        const float env = Adsr(t, 0.35f, 0.3f, 0.85f, 0.6f, held);
        // Runs at i = 0 as well, which fills the steps before the phases first use them.
        if (i % 32 == 0) {
            for (int k = 0; k < 3; ++k)
                step[k] =
                    f * detune[k] * (1.0f + 0.002f * FastSine(t * 4.8f + static_cast<float>(k))) / Rate(rate);
        }
        float sum = 0.0f;
        for (int k = 0; k < 3; ++k) {
            sum += Saw(p[k]);
            p[k] += step[k];
        }
        out[i] = v * env * filter.Low(sum / 3.0f);
    }
}

void Bass(float f, float held, float v, int rate, std::vector<float>& out) {
    Filter filter(Rate(rate), 500.0f, 1.0f);
    double a = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        const float env = Adsr(t, 0.006f, 0.12f, 0.75f, 0.08f, held);
        // The cutoff falls back towards 300 Hz soon after the start, giving the note a plucked
        // edge and a dark sustain.
        if (i % 32 == 0) filter.Set(300.0f + 900.0f * Decay(t, 0.08f), 1.0f);
        out[i] = v * env * filter.Low(0.6f * Square(a) + 0.4f * Saw(a) + 0.5f * FastSine(a));
        a += f / Rate(rate);
    }
}

void Kick(float v, int rate, std::vector<float>& out) {
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        out[i] = v * Decay(t, 0.14f) * FastSine(phase);
        // The pitch drops from 150 to 45 Hz in 0.12 seconds, which gives the beater's thump.
        // Accumulating the phase keeps the wave smooth during the drop.
        phase += Glide(t, 150.0f, 45.0f, 0.12f) / Rate(rate);
    }
}

void Snare(float v, int rate, std::vector<float>& out) {
    // A fixed seed gives all hits the same noise, so they differ only in velocity.
    Noise noise(12345u);
    Filter filter(Rate(rate), 2200.0f, 0.7f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        out[i] = v * (0.8f * Decay(t, 0.07f) * filter.Band(noise.Next()) * 2.0f +
                      0.5f * Decay(t, 0.04f) * FastSine(phase));
        phase += 190.0f / Rate(rate);
    }
}

// Serves both the hat and the crash: the crash passes a longer decay (0.5 against 0.03) and a
// lower cutoff, so it rings on and sounds fuller.
void Hat(float v, float tau, uint32_t seed, float cutoff, int rate, std::vector<float>& out) {
    Noise noise(seed);
    Filter filter(Rate(rate), cutoff, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        out[i] = v * Decay(t, tau, 0.001f) * filter.High(noise.Next());
    }
}

// Also plays the timpani, with a longer decay. The pitch starts half as high again and settles on
// f within 0.08 seconds, while a brief burst of low noise adds the stroke.
void Tom(float f, float tau, float v, int rate, std::vector<float>& out) {
    double phase = 0.0;
    Noise noise(999u);
    Filter thump(Rate(rate), 400.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate(rate);
        out[i] = v * (Decay(t, tau) * FastSine(phase) + 0.3f * Decay(t, 0.03f) * thump.Low(noise.Next()));
        phase += Glide(t, f * 1.5f, f, 0.08f) / Rate(rate);
    }
}

}  // namespace

// Time rendered after release, or the whole length for a drum. For voices shaped by Adsr it must
// exceed the release time passed there, as with 0.62 against 0.6 for Strings; lengthening a
// release alone would cut the note short.
float TailSeconds(Instrument instrument) {
    switch (instrument) {
        case Instrument::Lead:
            return 0.16f;
        case Instrument::Brass:
            return 0.2f;
        case Instrument::Harp:
            return 0.8f;
        case Instrument::Strings:
            return 0.62f;
        case Instrument::Bass:
            return 0.09f;
        case Instrument::Kick:
            return 0.6f;
        case Instrument::Snare:
            return 0.35f;
        case Instrument::Hat:
            return 0.15f;
        case Instrument::Tom:
            return 0.8f;
        case Instrument::Timpani:
            return 1.6f;
        case Instrument::Crash:
            return 1.8f;
    }
    return 0.2f;
}

// Replaces whatever out held, so one buffer can be reused from note to note.
void RenderNote(Instrument instrument, float pitch, float held, float velocity, int rate,
                std::vector<float>& out) {
    const bool drum = instrument == Instrument::Kick || instrument == Instrument::Snare ||
                      instrument == Instrument::Hat || instrument == Instrument::Tom ||
                      instrument == Instrument::Timpani || instrument == Instrument::Crash;
    // A lead note held for 0.5 seconds gets 0.66, while a kick gets 0.6 whatever its written
    // length.
    const float seconds = (drum ? 0.0f : held) + TailSeconds(instrument);
    out.assign(static_cast<size_t>(seconds * Rate(rate)), 0.0f);
    const float f = MidiToHz(pitch);
    switch (instrument) {
        case Instrument::Lead:
            Lead(f, held, velocity, rate, out);
            break;
        case Instrument::Brass:
            Brass(f, held, velocity, rate, out);
            break;
        case Instrument::Harp:
            Harp(f, held, velocity, rate, out);
            break;
        case Instrument::Strings:
            Strings(f, held, velocity, rate, out);
            break;
        case Instrument::Bass:
            Bass(f, held, velocity, rate, out);
            break;
        case Instrument::Kick:
            Kick(velocity, rate, out);
            break;
        case Instrument::Snare:
            Snare(velocity, rate, out);
            break;
        case Instrument::Hat:
            Hat(velocity, 0.03f, 4242u, 7000.0f, rate, out);
            break;
        case Instrument::Crash:
            Hat(velocity, 0.5f, 777u, 4500.0f, rate, out);
            break;
        case Instrument::Tom:
            Tom(f, 0.18f, velocity, rate, out);
            break;
        case Instrument::Timpani:
            Tom(f, 0.55f, velocity, rate, out);
            break;
    }
    // Every note ends at silence, so whatever follows it starts cleanly.
    const size_t fade = std::min(out.size(), static_cast<size_t>(0.005f * Rate(rate)));
    // Walks back from the last sample, which is multiplied by zero. A buffer shorter than 5 ms is
    // faded over its whole length, and an empty one skips the loop.
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace synth
