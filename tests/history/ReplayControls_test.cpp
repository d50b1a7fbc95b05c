// The controls of a replay playing in the battle scene, as buttons clicked through the engine's input
// and as keys: Space or the pause button holds and resumes it, Up and Down or the speed buttons change
// its speed, Right or the next-turn button plays on to the next turn and holds there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLaunch.h"
#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
    // The scene's object of this name, shown or not (nullptr when there is none).
    engine::GameObject* Find(const std::string& name) {
        for (const auto& root : engine_.scenes().active().roots())
            for (engine::RectTransform* rect : root->GetComponentsInChildren<engine::RectTransform>(true))
                if (rect->gameObject().name() == name) return &rect->gameObject();
        return nullptr;
    }
    engine::Rect ScreenRect(const std::string& name) {
        engine::GameObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    // A click of the mouse on the middle of the named element, as the window would deliver it.
    void Click(const std::string& name) {
        engine_.input().QueueClick(ScreenRect(name).center());
        engine_.RunFrame();
        engine_.RunFrame();
    }
    std::string Caption(const std::string& name) {
        engine::GameObject* object = Find(name);
        const engine::Text* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : std::string();
    }
    bool Shown(const std::string& name) {
        engine::GameObject* object = Find(name);
        return object && object->activeInHierarchy();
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

// Each way of working the replay: the buttons clicked with the mouse, or the keys.
struct Controls {
    const char* name;
    std::function<void(PlayingReplay&)> pause, fastest, slowest, next_turn;
};

TEST(ReplayControls, PauseSpeedAndStepToTheNextTurnByButtonAndByKey) {
    const std::vector<Controls> ways = {
        {"buttons", [](PlayingReplay& r) { r.Click("ReplayPause"); },
         [](PlayingReplay& r) { r.Click("ReplaySpeed4"); }, [](PlayingReplay& r) { r.Click("ReplaySpeed1"); },
         [](PlayingReplay& r) { r.Click("ReplayNextTurn"); }},
        {"keys", [](PlayingReplay& r) { r.Press(engine::Key::Space); },
         [](PlayingReplay& r) {
             for (int i = 0; i < 3; ++i)
                 r.Press(engine::Key::Up);  // one more than needed: 4x is the fastest
         },
         [](PlayingReplay& r) {
             r.Press(engine::Key::Down);
             r.Press(engine::Key::Down);
         },
         [](PlayingReplay& r) { r.Press(engine::Key::Right); }},
    };
    constexpr double kStep = 1.0 / 30.0;
    for (const Controls& way : ways) {
        SCOPED_TRACE(way.name);
        PlayingReplay r;
        EXPECT_NEAR(r.Passing(30), 30 * kStep, 1e-6);
        EXPECT_EQ(r.Caption("ReplayPause"), "Pause");

        way.pause(r);
        const size_t held = r.battle().GetHeldOnlineSteps();
        const int round = r.battle().GetTurnCount();
        EXPECT_EQ(r.Passing(60), 0.0);
        EXPECT_EQ(r.battle().GetHeldOnlineSteps(), held);
        EXPECT_EQ(r.battle().GetTurnCount(), round);
        EXPECT_EQ(r.Caption("ReplayPause"), "Play");
        way.pause(r);
        EXPECT_EQ(r.Caption("ReplayPause"), "Pause");

        // The chosen speed is marked, and named on screen.
        way.fastest(r);
        EXPECT_NEAR(r.Passing(30), 4 * 30 * kStep, 1e-6);
        EXPECT_TRUE(r.Shown("ReplaySpeedMark4"));
        EXPECT_FALSE(r.Shown("ReplaySpeedMark1"));
        EXPECT_EQ(r.Caption("ReplayState").rfind("Replay 4x", 0), 0u) << r.Caption("ReplayState");
        way.slowest(r);
        EXPECT_NEAR(r.Passing(30), 30 * kStep, 1e-6);
        EXPECT_TRUE(r.Shown("ReplaySpeedMark1"));
        EXPECT_FALSE(r.Shown("ReplaySpeedMark4"));

        // Stepping ends held on the next turn, with another hero acting or the round moved on.
        for (int step = 0; step < 3 && !r.battle().GetEndCheck(); ++step) {
            const int turn = r.battle().GetTurnCount();
            const HeroActor* acting = r.battle().GetPlayingHero();
            way.next_turn(r);
            int frames = 0;
            while (r.engine().speed() != 0.0f && !r.battle().GetEndCheck() && frames++ < 3000)
                r.engine().RunFrame();
            if (r.battle().GetEndCheck()) break;
            ASSERT_LT(frames, 3000);
            EXPECT_TRUE(r.battle().GetPlayingHero() != acting || r.battle().GetTurnCount() != turn) << step;
            EXPECT_EQ(r.Passing(10), 0.0);
            EXPECT_EQ(r.Caption("ReplayPause"), "Play");
        }
    }
}

// The browser build runs on phones: every control is a finger's height on the 1280x720 screen, and none
// covers another, the HUD's panel and skill bar, or leaves the screen.
TEST(ReplayControls, TheButtonsAreFingerSizedAndApart) {
    PlayingReplay r;
    ASSERT_EQ(r.engine().screen().width, 1280);
    ASSERT_EQ(r.engine().screen().height, 720);
    const std::vector<std::string> names = {"ReplayPause", "ReplaySpeed1", "ReplaySpeed2", "ReplaySpeed4",
                                            "ReplayNextTurn"};
    std::vector<engine::Rect> rects = {r.ScreenRect("SelectHeroInfo"), r.ScreenRect("SelectHeroSkillUI")};
    const engine::Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
    for (const std::string& name : names) {
        const engine::Rect rect = r.ScreenRect(name);
        EXPECT_GE(rect.height, 48.0f) << name;
        EXPECT_GE(rect.width, 48.0f) << name;
        EXPECT_TRUE(screen.Encloses(rect)) << name;
        for (const engine::Rect& other : rects)
            EXPECT_FALSE(rect.Overlaps(other)) << name;
        rects.push_back(rect);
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
