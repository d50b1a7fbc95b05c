// A profile whose prefs file cannot be read says so on the main menu, in the player's
// language, and a readable one says nothing; so does a notice the previous scene left for the menu.
#include <gtest/gtest.h>

#include <optional>

#include "common/TempFolder.h"
#include "content/texts/LanguageMgr.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "scenes/lobby/LobbyShellRecipe.h"
#include "shell/BeginMenu.h"
#include "shell/LobbyNotice.h"

namespace {

std::string NoticeOnTheMenu(bool prefs_readable, std::optional<ShellCaption> left = std::nullopt) {
    testing_support::TempFolder folder;
    // A folder where the prefs file should be cannot be read as one.
    if (!prefs_readable) std::filesystem::create_directory(folder / "prefs");
    engine::EngineConfig config;
    config.profile_dir = folder.Path().string();
    config.language = "de";
    engine::Engine engine(config);
    if (left) engine.Service<LobbyNotice>().pending = left;
    LobbyShell lobby;
    {
        engine::Scene::BuildScope scope(engine.scene());
        engine::GameObject& data = engine.scene().CreateGameObject("GameData");
        data.AddComponent<PlayDataManager>();
        data.AddComponent<LanguageMgr>();
        lobby = BuildLobbyShell(engine.scene(), {});
    }
    engine.RunFrame();
    EXPECT_TRUE(lobby.menu.menu && lobby.menu.menu->NoticeText);
    // Shown once: the next visit to the menu does not show it again.
    EXPECT_FALSE(engine.Service<LobbyNotice>().pending.has_value());
    return lobby.menu.menu->NoticeText->text;
}

TEST(ProfileNotice, AnUnreadablePrefsFileIsShownInThePlayersLanguage) {
    EXPECT_EQ(NoticeOnTheMenu(false), LocalCaption(ShellCaption::ProfileUnreadable, LanguageTable::German));
    EXPECT_EQ(NoticeOnTheMenu(true), "");
}

TEST(ProfileNotice, ANoticeLeftByTheSceneBeforeIsShownOnce) {
    EXPECT_EQ(NoticeOnTheMenu(true, ShellCaption::WatchStopped),
              LocalCaption(ShellCaption::WatchStopped, LanguageTable::German));
}

}  // namespace
