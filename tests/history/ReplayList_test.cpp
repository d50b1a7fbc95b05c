// The lobby's replays window: it lists the profile's replays newest first, and a row plays its replay
// in the battle scene; a file that cannot be read says so and loads nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "battle/BattleLaunch.h"
#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/BattleScene.h"
#include "scenes/GameApp.h"
#include "scenes/LobbyScene.h"
#include "scenes/replay/ReplayPlayer.h"
#include "shell/ReplayFolder.h"
#include "shell/ReplayList.h"
#include "support/RecordedMatch.h"

namespace {

using H = HEROTYPE;

// The language is fixed because the tests compare window texts such as "Online" and "No replays
// yet." word for word.
engine::EngineConfig Config(const testing_support::TempFolder& folder) {
    engine::EngineConfig c;
    c.profile_dir = folder.Path().string();
    c.language = "en";
    return c;
}

// Switches the window on and runs one frame before looking for the list, so that the list has
// shown the folder's present files by the time it is returned. Calling it again after the window
// was switched off shows the folder afresh: the second test gets no files the first time and one
// the next.
ReplayList& OpenList(engine::Engine& engine) {
    engine::GameObject* window = engine.scene().Find("ReplaysWindow");
    EXPECT_NE(window, nullptr);
    window->SetActive(true);
    engine.RunFrame();
    ReplayList* list = window->GetComponentInChildren<ReplayList>();
    EXPECT_NE(list, nullptr);
    return *list;
}

TEST(ReplayList, ARowPlaysItsReplayInTheBattleScene) {
    testing_support::TempFolder profile;
    // The older replay is only listed, never played, so it needs no history. It is saved first, so
    // the order expected below differs from the order of saving.
    replay::Replay older;
    older.mode = replay::Mode::Solo;
    older.started_at_unix_ms = 1000;
    replay::Replay newer;
    newer.mode = replay::Mode::Online;
    newer.started_at_unix_ms = 2000;
    // One hero on each side, which makes the two heroes counted at the end.
    newer.history = history_support::RecordMatch({{H::HUMAN_ARCHER, 0}}, {{H::ORC_SCOUT, 4}}, 3);
    std::string error;
    ASSERT_FALSE(replays::Save(profile.Path(), older, error).empty()) << error;
    ASSERT_FALSE(replays::Save(profile.Path(), newer, error).empty()) << error;

    engine::Engine engine(Config(profile));
    RegisterGameScenes(engine);
    engine.scenes().LoadImmediately(kLobbySceneName);
    engine.RunFrame();
    ReplayList& list = OpenList(engine);
    ASSERT_EQ(list.files().size(), 2u);
    EXPECT_NE(list.Rows[0]->gameObject().GetComponentInChildren<engine::Text>(true)->text.find("Online"),
              std::string::npos);
    // Two files fill rows 0 and 1; the third row exists all the same but stays hidden.
    EXPECT_FALSE(list.Rows[2]->gameObject().activeSelf());

    list.Choose(0);
    // Choosing a row does not have to bring the battle up at once, so frames run until its manager
    // exists. The limit turns a load that never comes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 300 && !MainBattleManager::current; ++i)
        engine.RunFrame();
    ASSERT_NE(MainBattleManager::current, nullptr);
    engine.RunFrame();
    EXPECT_NE(engine.scene().Find("MainBattleManager")->GetComponent<ReplayPlayer>(), nullptr);
    // An online start shows that row 0 played the newer replay, as the older one is solo.
    EXPECT_TRUE(MainBattleManager::current->IsOnlineStart());
    EXPECT_EQ(MainBattleManager::current->GetHeroList().size(), 2u);
}

TEST(ReplayList, AnEmptyFolderAndAnUnreadableFileAreShown) {
    testing_support::TempFolder profile;
    engine::Engine engine(Config(profile));
    RegisterGameScenes(engine);
    engine.scenes().LoadImmediately(kLobbySceneName);
    engine.RunFrame();
    {
        ReplayList& list = OpenList(engine);
        EXPECT_TRUE(list.files().empty());
        EXPECT_EQ(list.Status->text, "No replays yet.");
        // Switched off here so that the next OpenList switches it on again and lists the file
        // written in between.
        list.gameObject().parent()->SetActive(false);
    }
    // A damaged file, and one removed after the list was shown (another run of the game kept newer ones).
    std::filesystem::create_directories(replays::Folder(profile.Path()));
    const auto file = replays::Folder(profile.Path()) / "000000000001000-solo.nfreplay";
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "damaged");
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the list opens. The second pass overwrites the file the first one left.
        std::ofstream(file) << "damaged";
        ReplayList& list = OpenList(engine);
        ASSERT_EQ(list.files().size(), 1u);
        // Removed only after the list has counted it, so the row still points at a file that is
        // gone when it is chosen.
        if (removed) std::filesystem::remove(file);
        list.Choose(0);
        EXPECT_EQ(list.Status->text, "This replay cannot be read.");
        engine.RunFrame();
        EXPECT_EQ(MainBattleManager::current, nullptr);
        // No replay may be left waiting in the launch service either, where a later battle could
        // find it.
        EXPECT_FALSE(engine.Service<BattleLaunch>().replay);
        list.gameObject().parent()->SetActive(false);
    }
}

}  // namespace
