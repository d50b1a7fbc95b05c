/*
 * Plays a solo match in the battle scene with a scripted hand in the player's place, then loads
 * the replay kept when the engine closes. PlayAndLeave sets up the recorder and the battle log
 * before the scene loads, adds SlowHand to the loaded scene and runs a fixed number of frames.
 * SlowHand polls the battle each frame and acts through its purchase, skill and board calls,
 * drawing only from its own random stream.
 */
#include "support/PersonsPace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "battle/rules/TargetAI.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/SkillTable.h"
#include "scenes/BattleScene.h"
#include "shell/ReplayFolder.h"

namespace history_support {

void SlowHand::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || battle->GetEndCheck()) return;
    HeroActor* acting = battle->GetPlayingHero();
    // Forgetting the hero whenever team 1 is not choosing a target makes the next turn start a new
    // wait, even if the same hero acts again.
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
    // The purchase is considered once, halfway through the wait: with a wait of 3 seconds, a coin
    // flip just after 1.5 seconds decides whether to buy, and the move follows at 3.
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
    // The skill is clicked first, then the floor is selected and the pointer released on it.
    if (FloorManager* board = battle->m_FloorManager.get()) {
        board->SelectFloor(choice->floor);
        board->OnPointerReleased();
    }
}

engine::EngineConfig PaceConfig(const std::filesystem::path& profile) {
    engine::EngineConfig c;
    c.profile_dir = profile.string();
    c.seed = kPaceSeed;
    c.language = "en";
    return c;
}

void RegisterBattle(engine::Engine& engine) {
    engine.scenes().Register(std::string(kBattleSceneName),
                             [](engine::Scene& s) { BuildBattleScene(s, BattleSceneOptions{}); });
}

std::shared_ptr<replay::Replay> PlayAndLeave(const std::filesystem::path& profile,
                                             const std::filesystem::path& log, engine::FrameFeed feed,
                                             const std::function<void(engine::Scene&)>& more) {
    {
        engine::Engine engine(PaceConfig(profile));
        engine.Service<ReplayRecorder>();
        EXPECT_TRUE(engine.Service<BattleLog>().Open(log.string()));
        RegisterBattle(engine);
        engine.SetFrameFeed(std::move(feed));
        engine.scenes().LoadImmediately(kBattleSceneName);
        engine.scenes().active().CreateGameObject("Hand").AddComponent<SlowHand>();
        if (more) more(engine.scenes().active());
        engine.Run(kPaceFrames);
        EXPECT_FALSE(MainBattleManager::current->GetEndCheck()) << "the match must be left before its end";
    }  // the game closes: the scene goes and the replay is kept
    // The profile must hold no earlier replays, since exactly one is expected. Otherwise, or if
    // loading fails, the test is marked failed and the caller gets null.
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

}  // namespace history_support
