// A replay's recorded frames: each is handed over as long as it was, the speed only saying how many a wall
// frame plays, a pause holding them all and a slow wall frame not making the replay race.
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
        {"at 1x a frame waits until the wall clock has covered it",
         {{0.025f, 2}},
         {{0.01f, 1, std::nullopt}, {0.01f, 1, std::nullopt}, {0.01f, 1, 0.025f}, {0.021f, 1, 0.025f}}},
        {"at 4x four frames play in one wall frame, drawn after the last",
         {{0.02f, 5}},
         {{0.02f, 4, 0.02f, false},
          {0.0f, 4, 0.02f, false},
          {0.0f, 4, 0.02f, false},
          {0.0f, 4, 0.02f, true},
          {0.0f, 4, std::nullopt}}},
        {"a pause holds and drops what was gathered",
         {{0.5f, 1}},
         {{0.1f, 1, std::nullopt}, {0.1f, 0, std::nullopt}, {0.45f, 1, std::nullopt}, {0.06f, 1, 0.5f}}},
        {"a long wall frame plays a quarter second ahead, no more",
         {{0.1f, 10}},
         {{10.0f, 1, 0.1f, false}, {0.0f, 1, 0.1f, false}, {0.0f, 1, 0.1f, true}, {0.0f, 1, std::nullopt}}},
        {"a frame longer than the lag allowed still comes",
         {{2.0f, 1}},
         {{1.5f, 1, std::nullopt}, {1.5f, 1, 2.0f}}},
        {"frames of their own lengths, then the clock's step times the speed",
         {{0.0f, 1}, {1.0f / 60.0f, 1}},
         {{1.0f / 60.0f, 1, 0.0f, false}, {0.0f, 1, 1.0f / 60.0f}, {0.04f, 2, 0.08f}, {0.04f, 0, 0.0f}}},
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
