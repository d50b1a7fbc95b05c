// The keys of a replay playing in the battle scene: Space holds and resumes it, Up and Down change its
// speed, Right plays on to the next turn and holds there.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleLaunch.h"
#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "scenes/BattleScene.h"
#include "scenes/replay/ReplayLaunch.h"
#include "support/RecordedMatch.h"

namespace {

using H = HEROTYPE;

class PlayingReplay {
  public:
    // `max_moves` > 0: the history of a match the device left after that many moves.
    explicit PlayingReplay(int max_moves = 0) : engine_(Config(profile_)) {
        auto saved = std::make_shared<replay::Replay>();
        saved->mode = replay::Mode::Online;
        saved->history =
            history_support::RecordMatch({{H::HUMAN_WARRIOR, 1}, {H::HUMAN_CLERIC, 4}},
                                         {{H::ORC_WARRIOR, 1}, {H::UNDEAD_ARCHER, 6}}, 5, max_moves);
        PrepareReplay(engine_, saved);
        engine_.scenes().Register(std::string(kBattleSceneName),
                                  [](engine::Scene& s) { BuildBattleScene(s, BattleSceneOptions{}); });
        engine_.scenes().LoadImmediately(kBattleSceneName);
        engine_.RunFrame();
    }

    static engine::EngineConfig Config(const testing_support::TempFolder& folder) {
        engine::EngineConfig c;
        c.profile_dir = folder.Path().string();
        return c;
    }

    void Press(engine::Key key) {
        engine_.input().QueueKey(key, true);
        engine_.RunFrame();
        engine_.input().QueueKey(key, false);
        engine_.RunFrame();
    }
    // Seconds that pass in `frames` frames (before the strikes' hit-stop slows the scaled clock).
    double Passing(int frames) {
        const double before = engine_.time().unscaled_time;
        for (int i = 0; i < frames; ++i)
            engine_.RunFrame();
        return engine_.time().unscaled_time - before;
    }
    MainBattleManager& battle() { return *MainBattleManager::current; }
    engine::Engine& engine() { return engine_; }

  private:
    testing_support::TempFolder profile_;
    engine::Engine engine_;
};

TEST(ReplayControls, PauseSpeedAndStepToTheNextTurn) {
    PlayingReplay r;
    constexpr double kStep = 1.0 / 30.0;
    EXPECT_NEAR(r.Passing(30), 30 * kStep, 1e-6);

    r.Press(engine::Key::Space);
    const size_t held = r.battle().GetHeldOnlineSteps();
    const int round = r.battle().GetTurnCount();
    EXPECT_EQ(r.Passing(60), 0.0);
    EXPECT_EQ(r.battle().GetHeldOnlineSteps(), held);
    EXPECT_EQ(r.battle().GetTurnCount(), round);

    r.Press(engine::Key::Space);
    r.Press(engine::Key::Up);
    r.Press(engine::Key::Up);
    r.Press(engine::Key::Up);  // 4x is the fastest
    EXPECT_NEAR(r.Passing(30), 4 * 30 * kStep, 1e-6);
    r.Press(engine::Key::Down);
    EXPECT_NEAR(r.Passing(30), 2 * 30 * kStep, 1e-6);

    // Stepping ends held on the next turn, with another hero acting or the round moved on.
    for (int step = 0; step < 3 && !r.battle().GetEndCheck(); ++step) {
        const int turn = r.battle().GetTurnCount();
        const HeroActor* acting = r.battle().GetPlayingHero();
        r.Press(engine::Key::Right);
        int frames = 0;
        while (r.engine().speed() != 0.0f && !r.battle().GetEndCheck() && frames++ < 3000)
            r.engine().RunFrame();
        if (r.battle().GetEndCheck()) break;
        ASSERT_LT(frames, 3000);
        EXPECT_TRUE(r.battle().GetPlayingHero() != acting || r.battle().GetTurnCount() != turn) << step;
        EXPECT_EQ(r.Passing(10), 0.0);
    }
}

// Headless, a history that stops before the match ended (the device left) ends the program instead of
// waiting forever for a step that never comes.
TEST(ReplayControls, AHistoryWithoutAResultEndsTheHeadlessReplay) {
    PlayingReplay r(2);
    const int64_t frames = r.engine().Run(20000);
    EXPECT_TRUE(r.engine().quitRequested());
    EXPECT_LT(frames, 20000);
    EXPECT_FALSE(r.battle().GetEndCheck());
}

}  // namespace
