/*
 * Builds a whole Song, as a list of timed notes, from a TunePlan. Compose sizes the tune in
 * eight-bar phrases, has WritePhrase make four melodies once, then lays them out in turn and adds
 * drums, backing and bass bar by bar. Beats count from the start of the song at four to a bar;
 * melody, backing and bass pitches are semitones added to plan.tonic. The random draws all happen
 * in WritePhrase through the shared Writer, so the order of those four calls shapes the tune.
 * Notes are appended by phrase and part, not sorted by beat.
 */
#include "content/audio/Composer.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace synth {
namespace {

constexpr int kPhraseBars = 8;

// Semitones above the tonic for the seven scale degrees. Against Minor, Dorian raises the sixth
// from 8 to 9 and HarmonicMinor the seventh from 10 to 11.
std::array<int, 7> Steps(Mode mode) {
    switch (mode) {
        case Mode::Minor:
            return {0, 2, 3, 5, 7, 8, 10};
        case Mode::Dorian:
            return {0, 2, 3, 5, 7, 9, 10};
        case Mode::HarmonicMinor:
            return {0, 2, 3, 5, 7, 8, 11};
        case Mode::Major:
            return {0, 2, 4, 5, 7, 9, 11};
    }
    return {0, 2, 3, 5, 7, 8, 10};
}

// Scale and random source for one tune. It keeps a reference to the plan, so the plan must outlive
// it.
class Writer {
  public:
    explicit Writer(const TunePlan& plan) : plan_(plan), steps_(Steps(plan.mode)), pick_(plan.seed) {}

    // Semitones above the tonic of scale degree d (any integer: octaves wrap).
    int Degree(int d) const {
        // floor rather than plain integer division, so degrees below the tonic wrap downward: in
        // Minor, -1 gives octave -1 and step 6, which is -12 + 10 = -2, while 9 gives 12 + 3 = 15.
        const int octave = static_cast<int>(std::floor(static_cast<float>(d) / 7.0f));
        const int within = d - octave * 7;
        return octave * 12 + steps_[static_cast<size_t>(within)];
    }
    // The chord on degree `root`: its third raised on the fifth degree, so the
    // dominant leads home even in a natural minor key.
    std::array<int, 3> Chord(int root) const {
        std::array<int, 3> c = {Degree(root), Degree(root + 2), Degree(root + 4)};
        // In Minor the fifth degree is 7 and its third 10; this lifts the third to 11. Major and
        // HarmonicMinor already have 11 there, so nothing changes for them. The double modulo lets
        // negative roots match too.
        if (((root % 7) + 7) % 7 == 4 && plan_.mode != Mode::Dorian) c[1] = Degree(root) + 4;
        return c;
    }
    float Random() { return pick_.Uniform01(); }
    int RandomInt(int lo, int hi) {
        // Both ends are included. The min covers a draw of exactly 1.0, which would otherwise give
        // hi + 1.
        return lo + std::min(hi - lo, static_cast<int>(Random() * static_cast<float>(hi - lo + 1)));
    }

    const TunePlan& plan_;
    std::array<int, 7> steps_;
    Noise pick_;
};

// One-bar rhythms of the melody, in beats.
const std::vector<std::vector<float>> kRhythms = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {1.5f, 0.5f, 1.0f, 1.0f},
    {0.5f, 0.5f, 1.0f, 2.0f}, {1.0f, 0.5f, 0.5f, 2.0f},
    {2.0f, 1.0f, 1.0f},       {0.75f, 0.25f, 1.0f, 0.5f, 0.5f, 1.0f},
    {1.0f, 1.0f, 2.0f},       {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f},
};

struct MelodyNote {
    float beat, beats;
    int degree;
};

// A phrase of melody over eight chords: a two-bar idea, its echo, a new idea and a
// close on the tonic. Degrees are scale steps above the tonic.
std::vector<MelodyNote> WritePhrase(Writer& w, const std::array<int, 8>& chords, bool closing) {
    std::vector<MelodyNote> out;
    std::array<size_t, 4> rhythm = {};
    // Four rhythms serve bars 0 to 3 and again bars 4 to 7, except that the last bar uses
    // kRhythms[6], whose final note is two beats long.
    for (size_t& r : rhythm)
        r = static_cast<size_t>(w.RandomInt(0, static_cast<int>(kRhythms.size()) - 2));
    int degree = 7 + chords[0] % 7;
    std::vector<int> idea;  // the steps of the first idea, reused in bars 3 and 4
    for (int bar = 0; bar < kPhraseBars; ++bar) {
        const bool last = bar == kPhraseBars - 1;
        const std::vector<float>& beats = last ? kRhythms[6] : kRhythms[rhythm[static_cast<size_t>(bar % 4)]];
        const int chord = chords[static_cast<size_t>(bar)];
        float at = 0.0f;
        for (size_t n = 0; n < beats.size(); ++n) {
            // Beats 0 and 2 of the bar; the small margin allows for float error in the running
            // sum.
            const bool strong = std::fmod(at, 2.0f) < 0.01f;
            int step = w.RandomInt(-2, 2);
            // The echo repeats steps, not pitches, so it follows its own chords. Bar 2 reads the
            // idea from its first step and bar 3 from its third; the limit of half the idea keeps
            // both reads inside it, and later notes keep their drawn step.
            if ((bar == 2 || bar == 3) && n < idea.size() / 2)
                step = idea[n + static_cast<size_t>(bar - 2) * 2];
            degree += step;
            if (strong) {
                // Land on the nearest tone of the chord.
                int best = degree, best_gap = 99;
                for (int c : {chord, chord + 2, chord + 4, chord + 7, chord + 9, chord + 11}) {
                    for (int octave : {-7, 0, 7}) {
                        const int gap = std::abs(c + octave - degree);
                        // Strictly less, so the first candidate wins a tie: with chord 0 and
                        // degree 8, both 7 and 9 are one step away and 7 is kept.
                        if (gap < best_gap) best_gap = gap, best = c + octave;
                    }
                }
                degree = best;
            }
            if (last && n == beats.size() - 1) degree = closing ? 7 : 7 + 4;  // home, or the fifth to go on
            // degree carries over from note to note, so this keeps the walk from drifting out of
            // range; 7 and 11, the closing degrees, lie inside it.
            degree = std::clamp(degree, 3, 13);
            if (bar < 2) idea.push_back(step);
            out.push_back({static_cast<float>(bar) * 4.0f + at, beats[n], degree});
            at += beats[n];
        }
    }
    return out;
}

void AddDrums(Song& song, Drums style, int bar, bool phrase_start, bool phrase_end) {
    if (style == Drums::None) return;
    const float b0 = static_cast<float>(bar) * 4.0f;
    auto hit = [&](float beat, Instrument i, float v, float pitch = 60.0f, float pan = 0.0f) {
        song.notes.push_back({b0 + beat, 0.25f, pitch, v, i, pan});
    };
    if (phrase_start) hit(0.0f, Instrument::Crash, 0.35f, 60.0f, 0.3f);
    switch (style) {
        case Drums::March:
            for (float k : {0.0f, 2.0f})
                hit(k, Instrument::Kick, 0.9f);
            for (float s : {1.0f, 3.0f})
                hit(s, Instrument::Snare, 0.5f);
            hit(3.75f, Instrument::Snare, 0.25f);
            for (int h = 0; h < 8; ++h)
                hit(0.5f * static_cast<float>(h), Instrument::Hat, h % 2 ? 0.12f : 0.2f, 60, -0.3f);
            break;
        case Drums::Halftime:
            hit(0.0f, Instrument::Kick, 0.9f);
            hit(1.5f, Instrument::Kick, 0.6f);
            hit(2.0f, Instrument::Snare, 0.55f);
            hit(0.0f, Instrument::Timpani, 0.5f, 38.0f);
            for (int h = 0; h < 8; ++h)
                hit(0.5f * static_cast<float>(h), Instrument::Hat, 0.14f, 60, -0.3f);
            break;
        case Drums::Gallop:
            for (float k : {0.0f, 1.0f, 2.0f, 3.0f}) {
                hit(k, Instrument::Kick, 0.8f);
                hit(k + 0.5f, Instrument::Tom, 0.35f, 45.0f, 0.2f);
                hit(k + 0.75f, Instrument::Tom, 0.3f, 45.0f, 0.2f);
            }
            for (float s : {1.0f, 3.0f})
                hit(s, Instrument::Snare, 0.45f);
            break;
        case Drums::Tribal:
            hit(0.0f, Instrument::Timpani, 0.7f, 36.0f);
            hit(1.5f, Instrument::Tom, 0.45f, 43.0f, -0.3f);
            hit(2.0f, Instrument::Tom, 0.5f, 40.0f, 0.3f);
            hit(2.5f, Instrument::Tom, 0.35f, 43.0f, -0.3f);
            hit(3.0f, Instrument::Timpani, 0.55f, 36.0f);
            for (int h = 0; h < 4; ++h)
                hit(static_cast<float>(h) + 0.5f, Instrument::Hat, 0.1f, 60, 0.4f);
            break;
        case Drums::Driving:
            for (float k : {0.0f, 1.0f, 2.0f, 3.0f})
                hit(k, Instrument::Kick, 0.85f);
            for (float s : {1.0f, 3.0f})
                hit(s, Instrument::Snare, 0.5f);
            // Sixteenths, with the accent on the half beats: h = 2 falls on 0.5, h = 6 on 1.5.
            for (int h = 0; h < 16; ++h)
                hit(0.25f * static_cast<float>(h), Instrument::Hat, h % 4 == 2 ? 0.18f : 0.09f, 60, -0.3f);
            break;
        case Drums::None:
            break;
    }
    if (phrase_end) {  // a fill into the next phrase
        // Toms at beats 2, 2.5, 3 and 3.5 step down in pitch, 50, 47, 44, 41, on top of the bar's
        // usual pattern.
        for (int i = 0; i < 4; ++i)
            hit(2.0f + 0.5f * static_cast<float>(i), Instrument::Tom, 0.3f + 0.08f * static_cast<float>(i),
                50.0f - 3.0f * static_cast<float>(i), -0.4f + 0.25f * static_cast<float>(i));
    }
}

void AddBacking(Song& song, Writer& w, Backing backing, int bar, const std::array<int, 3>& chord) {
    const float b0 = static_cast<float>(bar) * 4.0f;
    const float base = static_cast<float>(w.plan_.tonic + 12);
    if (backing == Backing::Pad || backing == Backing::PadAndArpeggio) {
        for (size_t k = 0; k < 3; ++k)
            song.notes.push_back({b0, 4.0f, base + static_cast<float>(chord[k]), 0.16f, Instrument::Strings,
                                  -0.4f + 0.4f * static_cast<float>(k)});
    }
    if (backing == Backing::Arpeggio || backing == Backing::PadAndArpeggio) {
        // Index 3 stands for the root an octave up: chord {0, 3, 7} is played as 0, 3, 7, 12, 7,
        // 3, 0, 3.
        const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int i = 0; i < 8; ++i) {
            const int k = order[i];
            const float pitch =
                base + 12.0f + static_cast<float>(k == 3 ? chord[0] + 12 : chord[static_cast<size_t>(k)]);
            song.notes.push_back(
                {b0 + 0.5f * static_cast<float>(i), 0.45f, pitch, 0.22f, Instrument::Harp, 0.45f});
        }
    }
    if (backing == Backing::Stabs) {
        for (float at : {0.0f, 1.5f, 2.5f}) {
            for (size_t k = 0; k < 3; ++k)
                song.notes.push_back({b0 + at, 0.4f, base + static_cast<float>(chord[k]), 0.12f,
                                      Instrument::Brass, 0.35f - 0.35f * static_cast<float>(k)});
        }
    }
}

void AddBass(Song& song, Writer& w, Drums style, int bar, const std::array<int, 3>& chord) {
    const float b0 = static_cast<float>(bar) * 4.0f;
    // Roots seven or more semitones up drop an octave, which keeps the bass close to the tonic: in
    // Minor the fifth degree gives 7 - 12 = -5.
    const float root = static_cast<float>(w.plan_.tonic + chord[0] - (chord[0] >= 7 ? 12 : 0));
    auto note = [&](float at, float len, float pitch, float v) {
        song.notes.push_back({b0 + at, len, pitch, v, Instrument::Bass, 0.0f});
    };
    switch (style) {
        case Drums::Gallop:
        case Drums::Driving:
            for (int i = 0; i < 8; ++i)
                note(0.5f * static_cast<float>(i), 0.4f, root + (i == 3 || i == 7 ? 12.0f : 0.0f), 0.45f);
            break;
        case Drums::March:
            for (float at : {0.0f, 1.0f, 2.0f, 3.0f})
                note(at, 0.8f, at == 2.0f ? root + 7.0f : root, 0.5f);
            break;
        case Drums::Halftime:
        case Drums::Tribal:
            note(0.0f, 2.5f, root, 0.55f);
            note(2.5f, 0.5f, root + 7.0f, 0.4f);
            note(3.0f, 1.0f, root, 0.45f);
            break;
        case Drums::None:
            note(0.0f, 3.8f, root, 0.35f);
            break;
    }
}

}  // namespace

Song Compose(const TunePlan& plan) {
    Song song;
    song.name = plan.name;
    song.bpm = plan.bpm;
    const float bar_seconds = 4.0f * 60.0f / plan.bpm;
    // Rounded up to whole phrases: at 120 bpm a bar takes 2 s and a phrase 16 s, so min_seconds =
    // 60 gives 4 phrases, 32 bars.
    const int phrases = static_cast<int>(std::ceil(plan.min_seconds / (bar_seconds * kPhraseBars)));
    song.bars = std::max(phrases, 1) * kPhraseBars;
    Writer w(plan);

    const std::vector<MelodyNote> verse = WritePhrase(w, plan.verse, false);
    const std::vector<MelodyNote> verse_close = WritePhrase(w, plan.verse, true);
    const std::vector<MelodyNote> chorus = WritePhrase(w, plan.chorus, false);
    const std::vector<MelodyNote> chorus_close = WritePhrase(w, plan.chorus, true);
    for (int p = 0; p < phrases; ++p) {
        // A, A', B, B', then A' again: the last phrase closes home, leading back to the start.
        const int kind = p == phrases - 1 && p > 3 ? 1 : p % 4;
        const bool is_chorus = kind >= 2;
        const std::array<int, 8>& chords = is_chorus ? plan.chorus : plan.verse;
        const std::vector<MelodyNote>& melody = kind == 0   ? verse
                                                : kind == 1 ? verse_close
                                                : kind == 2 ? chorus
                                                            : chorus_close;
        const float p0 = static_cast<float>(p * kPhraseBars) * 4.0f;
        const float lead_octave = static_cast<float>(plan.tonic + 12);
        for (const MelodyNote& m : melody) {
            // Sounding 92% of the written length leaves a small gap between notes. Melody degree 7
            // is 12 semitones, so it lands two octaves above plan.tonic.
            song.notes.push_back({p0 + m.beat, m.beats * 0.92f,
                                  lead_octave + static_cast<float>(w.Degree(m.degree)),
                                  is_chorus ? 0.5f : 0.42f, plan.lead, -0.1f});
        }
        for (int bar = 0; bar < kPhraseBars; ++bar) {
            // Chords, crash and fill go by the bar within the phrase, note times by the bar within
            // the song: phrase 1, bar 3 is bar 11, which starts at beat 44.
            const int at = p * kPhraseBars + bar;
            const std::array<int, 3> chord = w.Chord(chords[static_cast<size_t>(bar)]);
            AddDrums(song, plan.drums, at, bar == 0, bar == kPhraseBars - 1);
            AddBacking(song, w, plan.backing, at, chord);
            AddBass(song, w, plan.drums, at, chord);
        }
    }
    return song;
}

}  // namespace synth
