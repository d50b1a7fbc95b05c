// A solo match played at a person's pace and left before its end: the replay makes each of the player's
// choices as far into its turn as the player made it, and stops in the frame the player left in, so that
// it writes the match's battle log byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "scenes/BattleScene.h"
#include "scenes/replay/ReplayLaunch.h"
#include "scenes/replay/ReplayPlayer.h"
#include "support/PersonsPace.h"

namespace {

using history_support::kPaceFrames;
using history_support::PaceConfig;
using history_support::PlayAndLeave;
using history_support::RegisterBattle;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plays `saved` back headless in `engine`, writing its battle log to `log`, until it ends where the player
// left; returns the frames it ran.
int64_t ReplayHeadless(engine::Engine& engine, const std::shared_ptr<replay::Replay>& saved,
                       const std::filesystem::path& log) {
    EXPECT_TRUE(engine.Service<BattleLog>().Open(log.string()));
    PrepareReplay(engine, saved);
    RegisterBattle(engine);
    engine.scenes().LoadImmediately(kBattleSceneName);
    const int64_t frames = engine.Run(3 * kPaceFrames);
    EXPECT_TRUE(engine.quitRequested()) << "the replay ends where the player left";
    return frames;
}

TEST(ReplayPace, AMatchPlayedAtAPersonsPaceAndLeftReplaysToTheSameLog) {
    testing_support::TempFolder folder;
    const std::filesystem::path played_log = folder.Path() / "played.jsonl";
    const std::filesystem::path replayed_log = folder.Path() / "replayed.jsonl";
    const std::shared_ptr<replay::Replay> saved = PlayAndLeave(folder.Path() / "played", played_log);
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->left_after_seconds.has_value());
    size_t moves = 0;
    for (const replay::Choice& c : saved->choices) {
        moves += c.kind == replay::Choice::Kind::Move ? 1 : 0;
        EXPECT_GT(c.after_seconds, 0.2) << "the player's pace was kept";
    }
    ASSERT_GE(moves, 3u) << "the player chose on several turns";

    engine::Engine engine(PaceConfig(folder.Path() / "replayed"));
    EXPECT_EQ(ReplayHeadless(engine, saved, replayed_log), kPaceFrames);
    // In a window it would hold there: the battle switched off, the clock stopped, the controls gone and
    // the reason on screen.
    ASSERT_NE(MainBattleManager::current, nullptr);
    EXPECT_FALSE(MainBattleManager::current->enabled());
    EXPECT_EQ(engine.speed(), 0.0f);
    engine::GameObject* state = engine.scene().Find("ReplayState");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetComponent<engine::Text>()->text, "The player left the match here.");
    engine::GameObject* controls = engine.scene().Find("ReplayControls");
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(controls->activeSelf());
    const std::string played = ReadAll(played_log);
    ASSERT_FALSE(played.empty());
    EXPECT_TRUE(ReadAll(replayed_log) == played);
}

// A window's frames follow the wall clock: a replay there hands over one recorded frame per drawn one at
// 1x, more at 2x and 4x, none while paused.
class WallClockDevice : public engine::Platform {
  public:
    bool realClock() const override { return true; }
};

// A match played in a window and a viewer who pauses its replay, steps it turn by turn and changes its
// speed while it plays (each key pressed within a drawn frame or between two): the replay still writes
// the match's battle log byte for byte, and ends in the frame the player left in.
TEST(ReplayPace, PausingSteppingAndChangingTheSpeedKeepTheBattleLog) {
    testing_support::TempFolder folder;
    const std::filesystem::path played_log = folder.Path() / "played.jsonl";
    const std::filesystem::path replayed_log = folder.Path() / "replayed.jsonl";
    // Uneven frames, as a window's are: a frame played twice or left out would show in the heroes' SP.
    auto lengths = std::make_shared<base::RandomStream>(11);
    const std::shared_ptr<replay::Replay> saved =
        PlayAndLeave(folder.Path() / "played", played_log, [lengths](float /*clock*/, float /*speed*/) {
            return std::optional<engine::FedFrame>(engine::FedFrame{lengths->Float(0.008f, 0.06f), true});
        });
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->left_after_seconds.has_value());
    ASSERT_FALSE(saved->frames.empty());

    engine::Engine engine(PaceConfig(folder.Path() / "replayed"), std::make_unique<WallClockDevice>());
    ASSERT_TRUE(engine.Service<BattleLog>().Open(replayed_log.string()));
    PrepareReplay(engine, saved);
    RegisterBattle(engine);
    engine.scenes().LoadImmediately(kBattleSceneName);
    engine::GameObject* controller = engine.scene().Find("MainBattleManager");
    ASSERT_NE(controller, nullptr);
    const engine::Ref<ReplayPlayer> player(controller->GetComponent<ReplayPlayer>());
    ASSERT_TRUE(player);

    int64_t ran = 0;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames && !engine.quitRequested(); ++i, ++ran)
            engine.RunFrame();
    };
    const auto press = [&](engine::Key key) {
        engine.input().QueueKey(key, true);
        run(1);
        engine.input().QueueKey(key, false);
    };
    // Right: on to the next turn, where the replay holds; it then stays held however long one waits.
    const auto step = [&] {
        press(engine::Key::Right);
        for (int i = 0; i < 4000 && !player->paused() && !engine.quitRequested(); ++i)
            run(1);
        EXPECT_TRUE(player->paused() || engine.quitRequested());
        const double at = engine.time().unscaled_time;
        run(25);
        EXPECT_EQ(engine.time().unscaled_time, at) << "a held replay plays no frame";
    };
    run(150);
    press(engine::Key::Space);  // pause
    run(40);
    press(engine::Key::Space);  // play on
    run(37);
    press(engine::Key::Up);  // 2x
    run(45);
    press(engine::Key::Up);  // 4x
    run(63);
    press(engine::Key::Space);  // paused within a drawn frame's four recorded ones
    run(30);
    press(engine::Key::Space);
    run(21);
    step();
    step();
    press(engine::Key::Down);  // 2x, from a hold
    press(engine::Key::Space);
    run(90);
    step();
    press(engine::Key::Space);  // 2x on from the step's hold
    run(55);
    press(engine::Key::Down);  // 1x
    run(400);
    EXPECT_FALSE(engine.quitRequested()) << "the controls were tried before the match's end";
    step();
    press(engine::Key::Up);
    press(engine::Key::Up);
    press(engine::Key::Space);
    run(12 * kPaceFrames);
    EXPECT_TRUE(engine.quitRequested()) << "the replay ends where the player left";
    EXPECT_TRUE(ReadAll(replayed_log) == ReadAll(played_log));
}

// Opens the options window (Escape) for kOpenFrames frames, twice: while the player's hero is choosing,
// and then while a hero's action plays out; the solo match stands still meanwhile. When told, opens it
// once more shortly before the player leaves, who then leaves with it open.
class OptionsOpener : public engine::Component {
  public:
    static constexpr int kOpenFrames = 90;
    static constexpr int kOpenBeforeLeaving = 40;

    void Update() override {
        MainBattleManager* battle = MainBattleManager::current.get();
        if (!battle || battle->GetEndCheck()) return;
        if (leave_held && time().frame_count == kPaceFrames - kOpenBeforeLeaving) Press();
        if (open_for_ > 0) {
            if (--open_for_ == 0) Press();  // closes it
            *held_frames += engine().time().delta_time == 0.0f ? 1 : 0;
            return;
        }
        const HeroActor* acting = battle->GetPlayingHero();
        if (!acting || times_opened_ >= 2) return;
        const bool choosing = acting->GetTeam() == TeamIndex::TEAM1 && battle->GetTargeting();
        if (times_opened_ == 0 ? !choosing : battle->GetTargeting()) return;
        ++times_opened_;
        open_for_ = kOpenFrames;
        Press();
    }

    bool leave_held = false;
    // Frames the match stood still in while the window was open; outlives the match.
    std::shared_ptr<int> held_frames = std::make_shared<int>(0);

  private:
    // Read in the next frame, as a key pressed between two frames is.
    void Press() {
        engine().input().QueueKey(engine::Key::Escape, true);
        engine().input().QueueKey(engine::Key::Escape, false);
    }

    int times_opened_ = 0;
    int open_for_ = 0;
};

// The battle stands still while the options window is open in a solo match; its replay, which does not
// hold, writes the same battle log all the same and ends in the frame the player left in, headless and
// with the uneven frames of a window alike, and when the player left with the window open.
TEST(ReplayPace, AMatchHeldByTheOptionsWindowReplaysToTheSameLog) {
    struct Case {
        const char* name;
        bool uneven;
        bool leave_held;
    };
    for (const Case c : {Case{"headless", false, false}, Case{"window", true, false},
                         Case{"left while held", false, true}, Case{"window, left while held", true, true}}) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const std::filesystem::path played_log = folder.Path() / "played.jsonl";
        const std::filesystem::path replayed_log = folder.Path() / "replayed.jsonl";
        engine::FrameFeed feed;
        if (c.uneven) {
            auto lengths = std::make_shared<base::RandomStream>(13);
            feed = [lengths](float /*clock*/, float /*speed*/) {
                return std::optional<engine::FedFrame>(engine::FedFrame{lengths->Float(0.008f, 0.06f), true});
            };
        }
        std::shared_ptr<int> held_frames;
        const std::shared_ptr<replay::Replay> saved = PlayAndLeave(
            folder.Path() / "played", played_log, feed, [&held_frames, &c](engine::Scene& scene) {
                auto& opener = scene.CreateGameObject("Opener").AddComponent<OptionsOpener>();
                opener.leave_held = c.leave_held;
                held_frames = opener.held_frames;
            });
        ASSERT_NE(saved, nullptr);
        ASSERT_NE(held_frames, nullptr);
        EXPECT_GE(*held_frames, 2 * (OptionsOpener::kOpenFrames - 2)) << "the window held the match twice";
        ASSERT_TRUE(saved->left_after_seconds.has_value());

        engine::Engine engine(PaceConfig(folder.Path() / "replayed"));
        EXPECT_EQ(ReplayHeadless(engine, saved, replayed_log), kPaceFrames);
        const std::string played = ReadAll(played_log);
        ASSERT_FALSE(played.empty());
        EXPECT_TRUE(ReadAll(replayed_log) == played);
    }
}

}  // namespace
