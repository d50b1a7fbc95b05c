// The compact history of a match: what goes in comes out, and damaged bytes are refused with a reason
// instead of being half read.
#include "battle/rules/MatchHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

using history::MatchHistory;
using history::Step;
using history::StepKind;

Step List(uint32_t at, std::vector<OnlineHeroData> entries, uint8_t closing = 0) {
    Step s;
    s.kind = StepKind::TurnList;
    s.at_ms = at;
    s.entries = std::move(entries);
    s.closing = closing;
    return s;
}

MatchHistory Sample() {
    MatchHistory h;
    h.started_at_unix_ms = 1798761600123;
    h.seats[0] = {"Ari", 101, 4, {{HEROTYPE::UNDEAD_ARCHER, 0}, {HEROTYPE::CREEP_MELEE, 8}}};
    h.seats[1] = {"보라", -7, 7, {{HEROTYPE::HUMAN_WARRIOR, 4}}};
    h.steps.push_back(List(0, {{1, 16, 0, 100}, {2, 1, 4, 100}, {1, 17, 8, -300}}));
    Step buy;
    buy.kind = StepKind::Buy;
    buy.at_ms = 900;
    buy.item = 30;
    h.steps.push_back(buy);
    Step move;
    move.kind = StepKind::Move;
    move.at_ms = 1200;
    move.skill = 3;
    move.board = 1;
    move.floor = 8;
    h.steps.push_back(move);
    h.steps.push_back(List(1200, {{2, 1, 4, 100}}, 3));
    Step exit;
    exit.kind = StepKind::Exit;
    exit.at_ms = 70000;
    exit.player = 1;
    h.steps.push_back(exit);
    return h;
}

// A running match encodes its steps as they go out and joins them to the head when asked: the same
// bytes as encoding the whole history at once.
TEST(MatchHistory, StepsEncodedPieceByPieceGiveTheSameBytes) {
    const MatchHistory h = Sample();
    std::string steps;
    for (std::size_t at = 0; at < h.steps.size(); at += 2)
        history::EncodeSteps(std::span(h.steps).subspan(at, std::min<std::size_t>(2, h.steps.size() - at)),
                             steps);
    EXPECT_EQ(history::EncodeWithSteps(h, static_cast<uint32_t>(h.steps.size()), steps), history::Encode(h));
    MatchHistory no_steps = h;
    no_steps.steps.clear();
    EXPECT_EQ(history::EncodeWithSteps(no_steps, 0, ""), history::Encode(no_steps));
}

TEST(MatchHistory, EveryKindOfStepSurvivesTheRoundTrip) {
    const MatchHistory h = Sample();
    const std::string bytes = history::Encode(h);
    MatchHistory back;
    std::string error;
    ASSERT_TRUE(history::Decode(bytes, back, error)) << error;
    EXPECT_EQ(back, h);
    // Compact: a few bytes per step, not a text form.
    EXPECT_LT(bytes.size(), 128u);
}

TEST(MatchHistory, DamagedBytesAreRefusedWithTheReason) {
    const std::string good = history::Encode(Sample());
    // Offsets into the sample: header 4 + 2 + 8, then seat 0: name (1 + 3), serial 4, rank 1, count 1.
    constexpr size_t kVersion = 4;
    constexpr size_t kFirstRosterCount = 14 + 4 + 4 + 1;
    constexpr size_t kFirstKind = kFirstRosterCount + 1;
    MatchHistory no_steps = Sample();
    no_steps.steps.clear();
    const size_t steps_count = history::Encode(no_steps).size() - 4;
    const size_t first_step_kind = steps_count + 4 + 4;
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a history", [](std::string& b) { b[0] = 'X'; }, "no NFMH header"},
        {"newer format", [&](std::string& b) { b[kVersion] = 2; }, "format 2"},
        {"six heroes", [&](std::string& b) { b[kFirstRosterCount] = 6; }, "roster of 6"},
        {"unknown kind", [&](std::string& b) { b[kFirstKind] = 18; }, "hero kind 18"},
        {"unknown step", [&](std::string& b) { b[first_step_kind] = 9; }, "step 0: unknown step kind 9"},
        {"huge count", [&](std::string& b) { b[steps_count + 3] = 0x7f; }, "steps"},
        {"bytes after", [](std::string& b) { b.push_back('\0'); }, "1 bytes after the end"},
        {"cut short", [](std::string& b) { b.pop_back(); }, "step 4: the history ends inside an exit"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        MatchHistory out = Sample();
        out.steps.clear();
        const MatchHistory untouched = out;
        std::string error;
        EXPECT_FALSE(history::Decode(bytes, out, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out, untouched) << c.name;
    }
}

TEST(MatchHistory, StepsMustBeInTheOrderTheyWereSent) {
    MatchHistory h = Sample();
    h.steps[2].at_ms = 10;  // before the purchase at 900
    MatchHistory out;
    std::string error;
    EXPECT_FALSE(history::Decode(history::Encode(h), out, error));
    EXPECT_NE(error.find("step 2"), std::string::npos) << error;
}

// Every cut and every single changed byte either reads as a whole history or is refused with a reason;
// nothing reads past the end (the sanitizers watch).
TEST(MatchHistory, AnyCutOrChangedByteIsReadSafely) {
    const std::string good = history::Encode(Sample());
    for (size_t cut = 0; cut < good.size(); ++cut) {
        MatchHistory out;
        std::string error;
        EXPECT_FALSE(history::Decode(good.substr(0, cut), out, error)) << cut;
        EXPECT_FALSE(error.empty()) << cut;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        for (int value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(value);
            MatchHistory out;
            std::string error;
            if (history::Decode(bytes, out, error)) {
                EXPECT_EQ(history::Encode(out), bytes) << at;
            } else {
                EXPECT_FALSE(error.empty()) << at;
            }
        }
    }
}

}  // namespace
