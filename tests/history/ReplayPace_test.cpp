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
#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "battle/rules/TargetAI.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/SkillTable.h"
#include "scenes/BattleScene.h"
#include "scenes/replay/ReplayLaunch.h"
#include "scenes/replay/ReplayPlayer.h"
#include "shell/ReplayFolder.h"

namespace {

constexpr uint64_t kSeed = 7;

// Chooses the player's moves as the computer would, but slowly and unevenly, as a person does: each turn
// a different while after it begins, sometimes buying first. Its draws are its own, so the match's
// gameplay draws stay those of a person playing.
class SlowHand : public engine::Component {
  public:
    void Update() override {
        MainBattleManager* battle = MainBattleManager::current.get();
        if (!battle || battle->GetEndCheck()) return;
        HeroActor* acting = battle->GetPlayingHero();
        if (!acting || acting->GetTeam() != TeamIndex::TEAM1 || !battle->GetTargeting()) {
            hero_ = nullptr;
            return;
        }
        if (acting != hero_) {
            hero_ = acting;
            waited_ = 0;
            wait_ = draws_.Float(0.3f, 4.0f);
            bought_ = false;
        }
        waited_ += time().delta_time;
        if (!bought_ && waited_ > wait_ / 2) {
            bought_ = true;
            if (draws_.Int(0, 1) == 1) battle->BuyItem(static_cast<uint8_t>(draws_.Int(0, 29)));
        }
        if (waited_ < wait_) return;
        std::vector<rules::HeroOnBoard> heroes;
        for (HeroActor* h : battle->GetHeroList())
            heroes.push_back({h->GetTeam(), h->GetPos(), h->GetHeroType(), h->GetHptoShort(), !h->GetDie()});
        const auto choice =
            rules::FindTargetAI({acting->GetHeroType(), acting->GetTeam(), acting->GetPos()}, heroes, draws_);
        wait_ = 1e9f;  // one try a turn; a turn without a choice times out
        if (!choice) return;
        battle->OnSkillClick(
            rules::GetSkillData(acting->GetHeroType(), choice->slot, [](int) { return std::string(); }));
        if (FloorManager* board = battle->m_FloorManager.get()) {
            board->SelectFloor(choice->floor);
            board->OnPointerReleased();
        }
    }

  private:
    base::RandomStream draws_{99};
    const HeroActor* hero_ = nullptr;
    float waited_ = 0;
    float wait_ = 0;
    bool bought_ = false;
};

engine::EngineConfig Config(const std::filesystem::path& profile) {
    engine::EngineConfig c;
    c.profile_dir = profile.string();
    c.seed = kSeed;
    c.language = "en";
    return c;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RegisterBattle(engine::Engine& engine) {
    engine.scenes().Register(std::string(kBattleSceneName),
                             [](engine::Scene& s) { BuildBattleScene(s, BattleSceneOptions{}); });
}

constexpr int kFrames = 2400;  // well into the match, not to its end

// Plays a solo match at a person's pace (its frames fed from `feed` when one is given) and leaves it after
// kFrames frames; returns the replay kept of it.
std::shared_ptr<replay::Replay> PlayAndLeave(const std::filesystem::path& profile,
                                             const std::filesystem::path& log, engine::FrameFeed feed = {}) {
    {
        engine::Engine engine(Config(profile));
        engine.Service<ReplayRecorder>();
        EXPECT_TRUE(engine.Service<BattleLog>().Open(log.string()));
        RegisterBattle(engine);
        engine.SetFrameFeed(std::move(feed));
        engine.scenes().LoadImmediately(kBattleSceneName);
        engine.scenes().active().CreateGameObject("Hand").AddComponent<SlowHand>();
        engine.Run(kFrames);
        EXPECT_FALSE(MainBattleManager::current->GetEndCheck()) << "the match must be left before its end";
    }  // the game closes: the scene goes and the replay is kept
    const auto files = replays::List(profile);
    EXPECT_EQ(files.size(), 1u);
    auto saved = std::make_shared<replay::Replay>();
    std::string error;
    if (files.size() != 1 || !replays::Load(files.front(), *saved, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return saved;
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

    engine::Engine engine(Config(folder.Path() / "replayed"));
    ASSERT_TRUE(engine.Service<BattleLog>().Open(replayed_log.string()));
    PrepareReplay(engine, saved);
    RegisterBattle(engine);
    engine.scenes().LoadImmediately(kBattleSceneName);
    const int64_t frames = engine.Run(3 * kFrames);
    EXPECT_TRUE(engine.quitRequested()) << "the replay ends where the player left";
    EXPECT_EQ(frames, kFrames);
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

    engine::Engine engine(Config(folder.Path() / "replayed"), std::make_unique<WallClockDevice>());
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
    run(12 * kFrames);
    EXPECT_TRUE(engine.quitRequested()) << "the replay ends where the player left";
    EXPECT_TRUE(ReadAll(replayed_log) == ReadAll(played_log));
}

}  // namespace
