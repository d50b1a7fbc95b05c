// The length of a frame as the game sees it, on a device whose frames follow the wall clock, and while
// frames are fast-forwarded.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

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

// A window that counts what it draws.
class CountingWindow : public WallClockDevice {
  public:
    explicit CountingWindow(int& drawn) : drawn_(drawn) {}
    void Render(engine::Engine& /*engine*/) override { ++drawn_; }

  private:
    int& drawn_;
};

TEST(FrameClock, FastForwardedFramesTakeTheFixedStepAtOnceAndDrawNothing) {
    int drawn = 0;
    engine::Engine window({}, std::make_unique<CountingWindow>(drawn));
    const float step = window.config().fixed_step;
    window.RunFrame();
    ASSERT_EQ(drawn, 1);
    window.SetFastForward(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    window.RunFrame();
    EXPECT_FLOAT_EQ(window.time().delta_time, step) << "not the wall clock's 0.2 s";
    EXPECT_EQ(drawn, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    window.SetFastForward(false);
    window.RunFrame();
    EXPECT_EQ(drawn, 2);
    EXPECT_LT(window.time().delta_time, 0.1f) << "the time fast-forwarded through is not counted again";

    // Headless at the wall clock's pace: two seconds of frames pass at once.
    engine::EngineConfig paced;
    paced.realtime = true;
    engine::Engine headless(paced);
    headless.RunFrame();
    headless.SetFastForward(true);
    const auto began = std::chrono::steady_clock::now();
    const double from = headless.time().time;
    for (int i = 0; i < 60; ++i)
        headless.RunFrame();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1000));
    EXPECT_NEAR(headless.time().time - from, 60 * step, 1e-4);
}

// Counts the frames drawn; its frames take the fixed step.
class CountingDevice : public engine::Platform {
  public:
    explicit CountingDevice(int& drawn) : drawn_(drawn) {}
    void Render(engine::Engine& /*engine*/) override { ++drawn_; }

  private:
    int& drawn_;
};

// Sums the frame times a scene's update saw.
class FrameWatcher : public engine::Component {
  public:
    void Update() override {
        ++updates;
        seen += time().unscaled_delta_time;
    }
    int updates = 0;
    double seen = 0;
};

// A replay feeds the frames its match had: each lasts exactly as fed whatever the speed, a held frame runs
// no update and moves no time but still takes input and draws, and one marked undrawn is not drawn.
TEST(FrameClock, FedFramesLastAsFedAndHeldFramesRunNoUpdate) {
    int drawn = 0;
    engine::Engine engine({}, std::make_unique<CountingDevice>(drawn));
    engine.SetSpeed(4.0f);
    FrameWatcher& watcher = engine.scene().CreateGameObject("Watcher").AddComponent<FrameWatcher>();
    int inputs = 0;
    engine.AddFrameHook(engine::FramePhase::Input, [&] { ++inputs; });
    const std::vector<std::optional<engine::FedFrame>> fed = {engine::FedFrame{0.3f, false}, std::nullopt,
                                                              engine::FedFrame{0.0625f, true}, std::nullopt};
    size_t next = 0;
    std::vector<float> speeds;
    engine.SetFrameFeed([&](float /*clock*/, float speed) {
        speeds.push_back(speed);
        return fed[next++];
    });
    for (size_t i = 0; i < fed.size(); ++i)
        engine.RunFrame();
    EXPECT_EQ(watcher.updates, 2);
    EXPECT_EQ(watcher.seen, static_cast<double>(0.3f) + 0.0625);
    EXPECT_EQ(engine.time().unscaled_time, watcher.seen);
    EXPECT_EQ(engine.time().frame_count, 2);
    EXPECT_EQ(engine.time().delta_time, 0.0f) << "held: no time passes";
    EXPECT_EQ(inputs, 4);
    EXPECT_EQ(drawn, 3) << "all but the undrawn one";
    EXPECT_EQ(speeds, std::vector<float>(4, 4.0f));

    // Without a feed the clock's step and the speed come back.
    engine.SetFrameFeed({});
    engine.RunFrame();
    EXPECT_EQ(watcher.updates, 3);
    EXPECT_FLOAT_EQ(engine.time().unscaled_delta_time, 4.0f * engine.config().fixed_step);
}

}  // namespace
