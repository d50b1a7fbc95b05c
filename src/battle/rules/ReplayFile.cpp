/*
 * Turns a Replay into bytes and back, and builds the run-length list of frame durations it
 * carries. Encode writes the newest version; Decode takes older ones too and leaves what they lack
 * at its default. Both walk one layout: a common header, then by mode either a seat and its
 * history or the random state, roster, choices and leave, and last the frames. A field added to
 * one side must be added at the same place on the other, behind a version test in Decode. Decode
 * fills a local Replay and moves it out only once everything has been accepted.
 */
#include "battle/rules/ReplayFile.h"

#include <cmath>
#include <cstring>

#include "battle/rules/BoardGeometry.h"
#include "battle/rules/ByteCodec.h"
#include "heroes/tables/ItemTable.h"

namespace replay {
namespace {

constexpr std::string_view kMagic = "NFRP";
// Version 2 adds, for solo and story, how far into its turn each choice was made and where the player
// left the match; version 3, for every mode, the durations of the battle's frames.
constexpr uint16_t kOldestVersion = 1;
// Encode stamps this number on every file, so a change of layout needs a higher one and a matching
// version test in Decode, or files already written would be misread.
constexpr uint16_t kFormatVersion = 3;
constexpr size_t kMaxRoster = 5;
// Far above any match: a turn has at most a few purchases and one move.
constexpr uint32_t kMaxChoices = 100000;
// 16 * 1,048,576 = 16,777,216 bytes, tested before the history's bytes are taken from the reader.
constexpr uint32_t kMaxHistoryBytes = 16u << 20;
// A week of play: far above any match.
constexpr double kMaxSeconds = 7.0 * 24 * 3600;

// The double's IEEE 754 bits (copied: the browser build's library has no std::bit_cast).
void PutSeconds(bytes::Writer& w, double seconds) {
    // The bit pattern is stored, not a rounded or printed form, so a time reads back exactly as it
    // was.
    uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    w.Put(bits);
}

bool ReadSeconds(bytes::Reader& r, double& seconds, const char* part) {
    uint64_t bits = 0;
    if (!r.Get(bits, part)) return false;
    double read = 0;
    std::memcpy(&read, &bits, sizeof read);
    // NaN compares false with everything and would slip through both range tests, so isfinite has
    // to be asked as well. `seconds` is set only after the checks.
    if (!std::isfinite(read) || read < 0.0 || read > kMaxSeconds)
        return r.Fail(std::string(part) + " at " + std::to_string(read) + " seconds");
    seconds = read;
    return true;
}

// Reads a flag byte and, only when it is 1, a time. On 0 `left_after` stays as the caller passed
// it, which is empty for Decode's fresh Replay.
bool ReadLeave(bytes::Reader& r, std::optional<double>& left_after) {
    uint8_t left = 0;
    if (!r.Get(left, "the leave")) return false;
    if (left == 0) return true;
    if (left != 1) return r.Fail("leave flag " + std::to_string(left));
    double seconds = 0;
    if (!ReadSeconds(r, seconds, "the leave")) return false;
    left_after = seconds;
    return true;
}

// Writes the number of runs, then the duration's bits and the count of each: 600 equal frames take
// a single run.
void PutFrames(bytes::Writer& w, const std::vector<FrameRun>& runs) {
    w.Put(static_cast<uint32_t>(runs.size()));
    for (const FrameRun& run : runs) {
        uint32_t bits = 0;
        std::memcpy(&bits, &run.seconds, sizeof bits);
        w.Put(bits);
        w.Put(run.count);
    }
}

bool ReadFrames(bytes::Reader& r, std::vector<FrameRun>& runs) {
    uint32_t count = 0;
    if (!r.Get(count, "the frames")) return false;
    // Nothing is reserved from this count. The list grows only as runs are really read, so a short
    // file claiming 2,000,000 runs fails at its first missing value instead of allocating for them
    // all.
    if (count > kMaxFrameRuns) return r.Fail(std::to_string(count) + " runs of frames");
    uint64_t frames = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t bits = 0;
        FrameRun run;
        if (!r.Get(bits, "the frames") || !r.Get(run.count, "the frames")) return false;
        std::memcpy(&run.seconds, &bits, sizeof bits);
        if (!std::isfinite(run.seconds) || run.seconds < 0.0f || run.seconds > kMaxFrameSeconds)
            return r.Fail("a frame of " + std::to_string(run.seconds) + " seconds");
        // AddFrame starts each run at 1, so a count of 0 cannot come from it.
        if (run.count == 0) return r.Fail("a run of no frames");
        // The sum is 64 bits wide because 2,000,000 runs of 65,535 frames would overflow 32 bits.
        // It is tested after each run, so reading stops at the one that passes the limit of
        // 20,736,000 frames.
        frames += run.count;
        if (frames > kMaxFrames) return r.Fail("more than " + std::to_string(kMaxFrames) + " frames");
        runs.push_back(run);
    }
    return true;
}

bool ReadChoiceKind(bytes::Reader& r, Choice& c) {
    uint8_t kind = 0;
    if (!r.Get(c.turn, "a choice") || !r.Get(kind, "a choice")) return false;
    // Casting an unknown byte is well defined, as the enum has a fixed underlying type. Such a
    // value matches no case and reaches the failure below the switch.
    c.kind = static_cast<Choice::Kind>(kind);
    switch (c.kind) {
        case Choice::Kind::Move:
            if (!r.Get(c.slot, "a move") || !r.Get(c.board, "a move") || !r.Get(c.floor, "a move"))
                return false;
            if (c.slot > 3) return r.Fail("skill slot " + std::to_string(c.slot));
            if (c.board > 1) return r.Fail("board " + std::to_string(c.board));
            if (c.floor >= rules::kFloorCount) return r.Fail("floor " + std::to_string(c.floor));
            return true;
        case Choice::Kind::Buy:
            if (!r.Get(c.item, "a purchase")) return false;
            if (c.item >= rules::kItemCount) return r.Fail("item " + std::to_string(c.item));
            return true;
    }
    return r.Fail("unknown choice kind " + std::to_string(kind));
}

bool ReadChoice(bytes::Reader& r, uint16_t version, Choice& c) {
    if (!ReadChoiceKind(r, c)) return false;
    // A version 1 file has no time here, and reading one would eat the next choice's bytes;
    // after_seconds keeps its 0.
    return version < 2 || ReadSeconds(r, c.after_seconds, "a choice's time");
}

}  // namespace

// `frames` is the caller's running total over all runs: it starts at 0 with an empty list and must
// be kept between calls. Durations 0.5, 0.5, 0.25 give the runs {0.5, 2} and {0.25, 1}. A run that
// has reached 65,535 is followed by a new one of the same duration. The duration's range is not
// tested here but in ReadFrames.
bool AddFrame(std::vector<FrameRun>& runs, uint64_t& frames, float seconds) {
    if (frames >= kMaxFrames) return false;
    // Alike to the bit: a frame of -0 or another NaN is no frame of the run before.
    if (!runs.empty() && runs.back().count < UINT16_MAX &&
        std::memcmp(&runs.back().seconds, &seconds, sizeof seconds) == 0) {
        ++runs.back().count;
    } else {
        // Only a new run needs room, so a full list can still lengthen its last run.
        if (runs.size() >= kMaxFrameRuns) return false;
        runs.push_back({seconds, 1});
    }
    ++frames;
    return true;
}

std::string Encode(const Replay& replay) {
    bytes::Writer w;
    w.Raw(kMagic);
    w.Put(kFormatVersion);
    w.Put(static_cast<uint8_t>(replay.mode));
    w.Put(replay.seed);
    w.Put(replay.started_at_unix_ms);
    // The mode alone decides which half is written. Fields of the other half are dropped even when
    // they are filled.
    if (replay.mode == Mode::Online) {
        w.Put(replay.seat);
        const std::string h = history::Encode(replay.history);
        // The length lets Decode cut out exactly the history's bytes, since the frames follow
        // them.
        w.Put(static_cast<uint32_t>(h.size()));
        w.Raw(h);
        PutFrames(w, replay.frames);
        return w.Take();
    }
    for (uint64_t word : replay.random_state)
        w.Put(word);
    w.Put(static_cast<uint8_t>(replay.autoplay ? 1 : 0));
    w.Put(static_cast<uint8_t>(replay.roster.size()));
    for (const HeroTypeSaveData& hero : replay.roster) {
        w.Put(static_cast<uint8_t>(ToInt(hero.herotype)));
        w.Put(hero.slotIndex);
    }
    w.Put(static_cast<uint32_t>(replay.choices.size()));
    for (const Choice& c : replay.choices) {
        w.Put(c.turn);
        w.Put(static_cast<uint8_t>(c.kind));
        // The kind goes before these fields because it tells the reader which ones follow: three
        // for a move, one for a purchase.
        if (c.kind == Choice::Kind::Move) {
            w.Put(c.slot);
            w.Put(c.board);
            w.Put(c.floor);
        } else {
            w.Put(c.item);
        }
        PutSeconds(w, c.after_seconds);
    }
    w.Put(static_cast<uint8_t>(replay.left_after_seconds ? 1 : 0));
    if (replay.left_after_seconds) PutSeconds(w, *replay.left_after_seconds);
    PutFrames(w, replay.frames);
    return w.Take();
}

bool Decode(std::string_view data, Replay& out, std::string& error) {
    bytes::Reader r(data, "the replay");
    Replay replay;
    uint8_t mode = 0;
    uint16_t version = 0;
    // From here on each read runs only while `ok` holds, so the first failure stops the rest and
    // its message is the one returned.
    bool ok = r.Header(kMagic, kOldestVersion, kFormatVersion, "replay file", version) &&
              r.Get(mode, "the header") && r.Get(replay.seed, "the header") &&
              r.Get(replay.started_at_unix_ms, "the header");
    replay.mode = static_cast<Mode>(mode);
    if (ok && replay.mode != Mode::Solo && replay.mode != Mode::Story && replay.mode != Mode::Online)
        ok = r.Fail("unknown match mode " + std::to_string(mode));
    if (ok && replay.mode == Mode::Online) {
        uint32_t size = 0;
        std::string_view h;
        ok = r.Get(replay.seat, "the seat") && r.Get(size, "the history");
        if (ok && replay.seat > 1) ok = r.Fail("seat " + std::to_string(replay.seat));
        if (ok && size > kMaxHistoryBytes) ok = r.Fail("a history of " + std::to_string(size) + " bytes");
        ok = ok && r.Raw(size, h, "the history");
        std::string history_error;
        if (ok && !history::Decode(h, replay.history, history_error))
            ok = r.Fail("its history: " + history_error);
    } else if (ok) {
        uint8_t autoplay = 0;
        uint8_t count = 0;
        for (uint64_t& word : replay.random_state)
            ok = ok && r.Get(word, "the random state");
        ok = ok && r.Get(autoplay, "the header") && r.Get(count, "the roster");
        // Any nonzero byte counts as true here, unlike the leave flag, where values above 1 fail.
        replay.autoplay = autoplay != 0;
        if (ok && count > kMaxRoster) ok = r.Fail("a roster of " + std::to_string(count) + " heroes");
        for (uint8_t i = 0; ok && i < count; ++i) {
            uint8_t kind = 0;
            uint8_t floor = 0;
            ok = r.Get(kind, "the roster") && r.Get(floor, "the roster");
            // Kind 0 and kinds from END up are refused before the byte becomes a HEROTYPE.
            if (ok && (kind < 1 || kind >= ToInt(HEROTYPE::END)))
                ok = r.Fail("hero kind " + std::to_string(kind));
            if (ok && floor >= rules::kFloorCount) ok = r.Fail("floor " + std::to_string(floor));
            if (ok) replay.roster.emplace_back(FromInt<HEROTYPE>(kind), floor);
        }
        uint32_t choices = 0;
        ok = ok && r.Get(choices, "the choices");
        if (ok && choices > kMaxChoices) ok = r.Fail(std::to_string(choices) + " choices");
        for (uint32_t i = 0; ok && i < choices; ++i) {
            Choice c;
            ok = ReadChoice(r, version, c);
            if (ok) replay.choices.push_back(c);
        }
        if (version >= 2) ok = ok && ReadLeave(r, replay.left_after_seconds);
    }
    if (version >= 3) ok = ok && ReadFrames(r, replay.frames);
    ok = ok && r.End();
    if (!ok) {
        error = r.error();
        return false;
    }
    out = std::move(replay);
    return true;
}

}  // namespace replay
