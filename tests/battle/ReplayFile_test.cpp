// Replay files: both kinds come back as written, and damaged files are refused with the reason.
#include "battle/rules/ReplayFile.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <string>

namespace {

replay::Replay Solo() {
    replay::Replay r;
    r.mode = replay::Mode::Solo;
    r.seed = 12345678901234ULL;
    r.started_at_unix_ms = 1798761600000;
    r.random_state = {1, 0xffffffffffffffffULL, 3, 0x8000000000000000ULL};
    r.autoplay = true;
    r.roster = {{HEROTYPE::HUMAN_WARRIOR, 0}, {HEROTYPE::CREEP_MELEE, 8}};
    replay::Choice buy;
    buy.kind = replay::Choice::Kind::Buy;
    buy.turn = 2;
    buy.item = 30;
    buy.after_seconds = 2.5;
    replay::Choice move;
    move.turn = 2;
    move.slot = 3;
    move.board = 1;
    move.floor = 8;
    move.after_seconds = 4.0 / 3.0;
    r.choices = {buy, move};
    r.left_after_seconds = 37.25;
    r.frames = {{1.0f / 30.0f, 3}, {0.0f, 1}, {0.13333334f, 65535}};
    return r;
}

// Where the parts of Solo() lie in its file.
constexpr size_t kChoicesAt = 4 + 2 + 1 + 8 + 8 + 32 + 1 + 1 + 2 * 2 + 4;
constexpr size_t kBuyBytes = 4 + 1 + 1 + 8;
constexpr size_t kLeaveBytes = 1 + 8;
constexpr size_t kRunBytes = 4 + 2;
constexpr size_t kFramesBytes = 4 + 3 * kRunBytes;
// Where its first run of frames begins.
constexpr size_t kFramesAt(size_t file_size) {
    return file_size - kFramesBytes;
}

std::string FloatBytes(float value) {
    return std::string(std::bit_cast<std::array<char, 4>>(value).data(), 4);
}

replay::Replay Online() {
    replay::Replay r;
    r.mode = replay::Mode::Online;
    r.seed = 2;
    r.seat = 1;
    r.history.seats[0] = {"Ari", 0, 3, {{HEROTYPE::ORC_SCOUT, 4}}};
    r.history.seats[1] = {"", 0, 0, {{HEROTYPE::DWARF_ARCHER, 1}}};
    history::Step list;
    list.entries = {{1, 7, 4, 100}, {2, 13, 1, 100}};
    r.history.steps = {list};
    return r;
}

// Frames gather into runs of one duration, told apart to the bit, at most 65535 frames a run.
TEST(ReplayFile, FramesGatherIntoRunsOfTheSameDuration) {
    std::vector<replay::FrameRun> runs;
    uint64_t frames = 0;
    for (float seconds : {1.0f / 30.0f, 1.0f / 30.0f, 1.0f / 30.0f, 0.0f})
        ASSERT_TRUE(replay::AddFrame(runs, frames, seconds));
    for (int i = 0; i < 65535 + 2; ++i)
        ASSERT_TRUE(replay::AddFrame(runs, frames, 0.13333334f));
    // -0 is not 0: a frame is told apart to the bit, as the engine stepped it.
    ASSERT_TRUE(replay::AddFrame(runs, frames, -0.0f));
    const std::vector<replay::FrameRun> expected = {
        {1.0f / 30.0f, 3}, {0.0f, 1}, {0.13333334f, 65535}, {0.13333334f, 2}, {-0.0f, 1}};
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(std::signbit(runs.back().seconds));
    EXPECT_EQ(frames, 3u + 1 + 65537 + 1);

    // At the limit nothing more is taken and nothing changes.
    uint64_t full = replay::kMaxFrames;
    std::vector<replay::FrameRun> before = runs;
    EXPECT_FALSE(replay::AddFrame(runs, full, 0.5f));
    EXPECT_EQ(runs, before);
    EXPECT_EQ(full, replay::kMaxFrames);
}

TEST(ReplayFile, BothKindsSurviveTheRoundTrip) {
    for (const replay::Replay& r : {Solo(), Online()}) {
        replay::Replay back;
        std::string error;
        ASSERT_TRUE(replay::Decode(replay::Encode(r), back, error)) << error;
        EXPECT_EQ(back, r);
    }
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheReason) {
    const std::string solo = replay::Encode(Solo());
    const std::string online = replay::Encode(Online());
    constexpr size_t kMode = 6;
    constexpr size_t kSeat = 4 + 2 + 1 + 8 + 8;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a replay file"},
        {"other mode", std::string(solo).replace(kMode, 1, 1, '\x07'), "unknown match mode 7"},
        {"newer", std::string(solo).replace(4, 1, 1, '\x04'), "replay file format 4, this game reads 1 to 3"},
        {"third seat", std::string(online).replace(kSeat, 1, 1, '\x02'), "seat 2"},
        {"history cut", online.substr(0, online.size() - 4 - 1), "the replay ends inside the history"},
        {"bad history", std::string(online).replace(kSeat + 5, 1, 1, 'X'),
         "its history: not a match history"},
        {"trailing", solo + "x", "1 bytes after the end"},
        {"choice cut", solo.substr(0, kChoicesAt + kBuyBytes + 4 + 1 + 2), "the replay ends inside a move"},
        {"choice time cut", solo.substr(0, kChoicesAt + kBuyBytes - 3), "ends inside a choice's time"},
        {"leave cut", solo.substr(0, kFramesAt(solo.size()) - 2), "the replay ends inside the leave"},
        {"leave flag", std::string(solo).replace(kFramesAt(solo.size()) - kLeaveBytes, 1, 1, '\x02'),
         "leave flag 2"},
        {"leave before the start",
         std::string(solo).replace(kFramesAt(solo.size()) - 8, 8,
                                   std::string(std::bit_cast<std::array<char, 8>>(-1.0).data(), 8)),
         "the leave at -1"},
        {"frames cut", solo.substr(0, solo.size() - 1), "the replay ends inside the frames"},
        {"no frame count", online.substr(0, online.size() - 2), "the replay ends inside the frames"},
        {"too many runs",
         std::string(online).replace(online.size() - 4, 4, std::string("\x81\x84\x1e\x00", 4)),
         "2000001 runs of frames"},
        {"a run of none", std::string(solo).replace(solo.size() - 2, 2, std::string(2, '\0')),
         "a run of no frames"},
        {"a frame not a number",
         std::string(solo).replace(kFramesAt(solo.size()) + 4, 4, FloatBytes(std::nanf(""))),
         "a frame of nan seconds"},
        {"a frame back in time",
         std::string(solo).replace(kFramesAt(solo.size()) + 4 + kRunBytes, 4, FloatBytes(-0.5f)),
         "a frame of -0.5"},
        {"a frame of two hours",
         std::string(solo).replace(kFramesAt(solo.size()) + 4, 4, FloatBytes(7200.0f)), "a frame of 7200"},
        {"choice time not a number",
         std::string(solo).replace(kChoicesAt + kBuyBytes - 8, 8,
                                   std::string(std::bit_cast<std::array<char, 8>>(std::nan("")).data(), 8)),
         "a choice's time at nan"},
    };
    for (const Case& c : cases) {
        replay::Replay out = Solo();
        std::string error;
        EXPECT_FALSE(replay::Decode(c.bytes, out, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out, Solo()) << c.name;
    }
}

// A file written before frames were kept still plays: at the program's own pace.
TEST(ReplayFile, TheSecondFormatStillReads) {
    for (replay::Replay then : {Solo(), Online()}) {
        then.frames.clear();
        std::string old = replay::Encode(then);
        old[4] = '\x02';
        old.resize(old.size() - 4);  // no count of frames
        replay::Replay back;
        std::string error;
        ASSERT_TRUE(replay::Decode(old, back, error)) << error;
        EXPECT_EQ(back, then);
    }
}

// A file written before choice times and leaves were kept still plays: its choices come as their turns
// begin and it plays to the end.
TEST(ReplayFile, TheFirstFormatStillReads) {
    replay::Replay then = Solo();
    for (replay::Choice& c : then.choices)
        c.after_seconds = 0;
    then.left_after_seconds.reset();
    then.frames.clear();
    std::string old = replay::Encode(then);
    old[4] = '\x01';
    old.resize(old.size() - 4 - 1);            // no count of frames, no leave flag
    old.erase(kChoicesAt + kBuyBytes + 8, 8);  // the move's time, then the purchase's
    old.erase(kChoicesAt + kBuyBytes - 8, 8);
    replay::Replay back;
    std::string error;
    ASSERT_TRUE(replay::Decode(old, back, error)) << error;
    EXPECT_EQ(back, then);
}

// Any cut or changed byte reads as a whole replay or is refused with a reason; the sanitizers watch
// that nothing is read past the end.
TEST(ReplayFile, AnyCutOrChangedByteIsReadSafely) {
    for (const std::string& good : {replay::Encode(Solo()), replay::Encode(Online())}) {
        for (size_t cut = 0; cut < good.size(); ++cut) {
            replay::Replay out;
            std::string error;
            EXPECT_FALSE(replay::Decode(good.substr(0, cut), out, error)) << cut;
            EXPECT_FALSE(error.empty());
        }
        for (size_t at = 0; at < good.size(); ++at)
            for (int value : {0x00, 0x01, 0x7f, 0xff}) {
                std::string bytes = good;
                bytes[at] = static_cast<char>(value);
                replay::Replay out;
                std::string error;
                if (replay::Decode(bytes, out, error)) {
                    EXPECT_EQ(replay::Decode(replay::Encode(out), out, error), true);
                } else {
                    EXPECT_FALSE(error.empty()) << at;
                }
            }
    }
}

}  // namespace
