// The length of a frame as the game sees it, on a device whose frames follow the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/engine.h"

namespace {

// A window or a page: frame times come from the wall clock.
class WallClockDevice : public engine::Platform {
  public:
    bool realClock() const override { return true; }
};

// The game time of a frame that took at least `wall` seconds of the wall clock.
float FrameAfter(float rate, double wall) {
    engine::EngineConfig config;
    config.rate = rate;
    engine::Engine engine(config, std::make_unique<WallClockDevice>());
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::duration<double>(wall));
    engine.RunFrame();
    return engine.time().delta_time;
}

TEST(FrameClock, TheRateSpeedsAWallClockAndALongFrameCountsAsTheLongestAllowed) {
    const float max_delta = engine::EngineConfig{}.max_delta;
    struct Case {
        float rate;
        double wall;  // seconds slept between the frames
        float least, most;
    };
    // A busy machine may stretch the short frame, never past the longest one allowed.
    const Case cases[] = {
        {1.0f, 0.03, 0.03f, max_delta},
        {3.0f, 0.03, 0.09f, 3.0f * max_delta},
        {1.0f, 0.3, max_delta, max_delta},
        {3.0f, 0.3, 3.0f * max_delta, 3.0f * max_delta},
    };
    for (const Case& c : cases) {
        const float delta = FrameAfter(c.rate, c.wall);
        EXPECT_GE(delta, c.least - 1e-4f) << "rate " << c.rate << ", " << c.wall << " s";
        EXPECT_LE(delta, c.most + 1e-4f) << "rate " << c.rate << ", " << c.wall << " s";
    }
}

}  // namespace
