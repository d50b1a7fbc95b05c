// Playing a match again leaves the player's record alone: the result still waiting to be reported to the
// lobby server (the points of the last match really played, and the id that names them) is the same
// after a replay, whichever way the replayed match went.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/prefs/Preferences.h"
#include "scenes/BattleScene.h"
#include "scenes/replay/ReplayLaunch.h"
#include "support/RecordedMatch.h"

namespace {

using H = HEROTYPE;

replay::Replay Online() {
    replay::Replay r;
    r.mode = replay::Mode::Online;
    r.history = history_support::RecordMatch({{H::HUMAN_WARRIOR, 1}, {H::HUMAN_CLERIC, 4}},
                                             {{H::ORC_WARRIOR, 1}, {H::UNDEAD_ARCHER, 6}}, 5);
    return r;
}

replay::Replay Solo() {
    replay::Replay r;
    r.mode = replay::Mode::Solo;
    r.random_state = base::RandomStream(11).State();
    r.autoplay = true;
    r.roster = {{H::HUMAN_WARRIOR, 1}, {H::DWARF_WARRIOR, 4}};
    return r;
}

TEST(ReplayRecord, AReplayLeavesTheResultWaitingToBeReported) {
    constexpr int kPending = 25;
    constexpr int kPendingId = 424242;
    const std::vector<std::pair<const char*, replay::Replay>> cases = {{"online", Online()},
                                                                       {"solo", Solo()}};
    for (const auto& [name, played] : cases) {
        SCOPED_TRACE(name);
        testing_support::TempFolder profile;
        engine::EngineConfig config;
        config.profile_dir = profile.Path().string();
        engine::Engine engine(config);
        engine::SecureStore& store = engine.Service<engine::Preferences>().secure();
        store.SetInt("EndGamePt", kPending);
        store.SetInt("EndGameId", kPendingId);
        PrepareReplay(engine, std::make_shared<replay::Replay>(played));
        engine.scenes().Register(std::string(kBattleSceneName),
                                 [](engine::Scene& s) { BuildBattleScene(s, BattleSceneOptions{}); });
        engine.scenes().LoadImmediately(kBattleSceneName);
        for (int frame = 0; frame < 40000 && !MainBattleManager::current->GetEndCheck(); ++frame)
            engine.RunFrame();
        ASSERT_TRUE(MainBattleManager::current->GetEndCheck()) << "the replayed match ends";
        for (int frame = 0; frame < 10; ++frame)  // the result window has shown
            engine.RunFrame();
        EXPECT_EQ(store.GetInt("EndGamePt", 0), kPending);
        EXPECT_EQ(store.GetInt("EndGameId", 0), kPendingId);
    }
}

}  // namespace
