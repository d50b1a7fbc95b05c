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
    return r;
}

// Where the parts of Solo() lie in its file.
constexpr size_t kChoicesAt = 4 + 2 + 1 + 8 + 8 + 32 + 1 + 1 + 2 * 2 + 4;
constexpr size_t kBuyBytes = 4 + 1 + 1 + 8;
constexpr size_t kLeaveBytes = 1 + 8;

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
        {"newer", std::string(solo).replace(4, 1, 1, '\x03'), "replay file format 3, this game reads 1 to 2"},
        {"third seat", std::string(online).replace(kSeat, 1, 1, '\x02'), "seat 2"},
        {"history cut", online.substr(0, online.size() - 1), "the replay ends inside the history"},
        {"bad history", std::string(online).replace(kSeat + 5, 1, 1, 'X'),
         "its history: not a match history"},
        {"trailing", solo + "x", "1 bytes after the end"},
        {"choice cut", solo.substr(0, kChoicesAt + kBuyBytes + 4 + 1 + 2), "the replay ends inside a move"},
        {"choice time cut", solo.substr(0, kChoicesAt + kBuyBytes - 3), "ends inside a choice's time"},
        {"leave cut", solo.substr(0, solo.size() - 2), "the replay ends inside the leave"},
        {"leave flag", std::string(solo).replace(solo.size() - kLeaveBytes, 1, 1, '\x02'), "leave flag 2"},
        {"leave before the start",
         solo.substr(0, solo.size() - 8) + std::string(std::bit_cast<std::array<char, 8>>(-1.0).data(), 8),
         "the leave at -1"},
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

// A file written before choice times and leaves were kept still plays: its choices come as their turns
// begin and it plays to the end.
TEST(ReplayFile, TheFirstFormatStillReads) {
    replay::Replay then = Solo();
    for (replay::Choice& c : then.choices)
        c.after_seconds = 0;
    then.left_after_seconds.reset();
    std::string old = replay::Encode(then);
    old[4] = '\x01';
    old.pop_back();                            // no leave flag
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
