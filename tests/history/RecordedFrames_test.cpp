// A replay's recorded frames: each is handed over as long as it was, the speed only saying how many a drawn
// frame plays and a pause holding them all.
#include "scenes/replay/RecordedFrames.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// What a call gives, as a step of the table below: the frame's seconds and whether it is drawn, or a hold.
struct Call {
    float clock;
    float speed;
    std::optional<float> seconds;  // none: held
    bool draw = true;
};

TEST(RecordedFrames, TheSpeedSaysHowManyFramesPlayNeverHowLongTheyLast) {
    struct Case {
        const char* name;
        std::vector<replay::FrameRun> runs;
        std::vector<Call> calls;
    };
    const std::vector<Case> cases = {
        {"at 1x one recorded frame to a drawn one, whatever the wall clock says",
         {{0.025f, 2}, {0.3f, 1}},
         {{0.5f, 1, 0.025f}, {0.001f, 1, 0.025f}, {0.0f, 1, 0.3f}}},
        {"at 4x four frames play in one drawn frame, drawn after the last",
         {{0.02f, 5}, {0.5f, 1}},
         {{0.02f, 4, 0.02f, false},
          {0.0f, 4, 0.02f, false},
          {0.0f, 4, 0.02f, false},
          {0.0f, 4, 0.02f, true},
          {0.02f, 4, 0.02f, false},
          {0.0f, 4, 0.5f, true}}},
        {"a pause holds, and playing on starts a fresh drawn frame",
         {{0.5f, 3}},
         {{0.1f, 2, 0.5f, false},
          {0.1f, 0, std::nullopt},
          {0.1f, 0, std::nullopt},
          {0.1f, 1, 0.5f, true},
          {0.1f, 2, 0.5f, true}}},
        {"frames of their own lengths, then the clock's step times the speed",
         {{0.0f, 1}, {1.0f / 60.0f, 1}},
         {{1.0f / 60.0f, 1, 0.0f}, {0.0f, 1, 1.0f / 60.0f}, {0.04f, 2, 0.08f}, {0.04f, 0, 0.0f}}},
    };
    for (const Case& c : cases) {
        RecordedFrames frames(c.runs);
        for (size_t i = 0; i < c.calls.size(); ++i) {
            const Call& call = c.calls[i];
            const auto got = frames.Next(call.clock, call.speed, true);
            ASSERT_EQ(got.has_value(), call.seconds.has_value()) << c.name << ", call " << i;
            if (!got) continue;
            EXPECT_EQ(got->seconds, *call.seconds) << c.name << ", call " << i;
            EXPECT_EQ(got->draw, call.draw) << c.name << ", call " << i;
        }
    }
}

// Headless nobody waits: every call plays the next frame, whatever the clock said.
TEST(RecordedFrames, UnpacedEveryCallPlaysTheNextFrame) {
    RecordedFrames frames({{0.25f, 2}, {0.001f, 1}});
    std::vector<float> played;
    for (int i = 0; i < 3; ++i) {
        const auto got = frames.Next(1.0f / 30.0f, 1.0f, false);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(got->draw);
        played.push_back(got->seconds);
    }
    EXPECT_EQ(played, (std::vector<float>{0.25f, 0.25f, 0.001f}));
    EXPECT_TRUE(frames.played_all());
    EXPECT_EQ(frames.Next(1.0f / 30.0f, 1.0f, false)->seconds, 1.0f / 30.0f);
}

}  // namespace
