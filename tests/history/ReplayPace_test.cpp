// A solo match played at a person's pace and left before its end: the replay makes each of the player's
// choices as far into its turn as the player made it, and stops in the frame the player left in, so that
// it writes the match's battle log byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

TEST(ReplayPace, AMatchPlayedAtAPersonsPaceAndLeftReplaysToTheSameLog) {
    testing_support::TempFolder folder;
    const std::filesystem::path played_log = folder.Path() / "played.jsonl";
    const std::filesystem::path replayed_log = folder.Path() / "replayed.jsonl";
    constexpr int kFrames = 2400;  // well into the match, not to its end
    {
        engine::Engine engine(Config(folder.Path() / "played"));
        engine.Service<ReplayRecorder>();
        ASSERT_TRUE(engine.Service<BattleLog>().Open(played_log.string()));
        RegisterBattle(engine);
        engine.scenes().LoadImmediately(kBattleSceneName);
        engine.scenes().active().CreateGameObject("Hand").AddComponent<SlowHand>();
        engine.Run(kFrames);
        ASSERT_FALSE(MainBattleManager::current->GetEndCheck()) << "the match must be left before its end";
    }  // the game closes: the scene goes and the replay is kept
    const auto files = replays::List(folder.Path() / "played");
    ASSERT_EQ(files.size(), 1u);
    auto saved = std::make_shared<replay::Replay>();
    std::string error;
    ASSERT_TRUE(replays::Load(files.front(), *saved, error)) << error;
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

}  // namespace
