/*
 * Assembles the lobby in one pass: data, picture and audio objects first, then the server
 * connection, then the screens, which receive their ways into a battle as callbacks. Those
 * callbacks share the engine's BattleLaunch service and record there which kind of battle is meant
 * before the scene change is asked for.
 */
#include "scenes/LobbyScene.h"

#include "audio/BGMPlayer.h"
#include "audio/ObjSoundPlayer.h"
#include "battle/BattleLaunch.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "net/CRankTitle.h"
#include "profile/PlayDataManager.h"
#include "scenes/BattleScene.h"
#include "scenes/TurnPhoneNoticeRecipe.h"
#include "scenes/WindowOpener.h"
#include "scenes/autoplay/ShellAutoPlayer.h"
#include "scenes/battle/AudioRecipe.h"
#include "scenes/battle/ImageManagerRecipe.h"
#include "scenes/lobby/LobbyShellRecipe.h"
#include "scenes/lobby/LobbyWindowOpening.h"
#include "shell/SceneLoader.h"
#include "shell/ShellOnlineScreens.h"
#include "shell/UpdateWindow.h"

void BuildLobbyScene(engine::Scene& scene, const LobbySceneOptions& options) {
    engine::GameObject& data = scene.CreateGameObject("GameData");
    data.AddComponent<PlayDataManager>();
    data.AddComponent<LanguageMgr>();
    BuildImageManager(scene, &data);
    BuildBGMPlayer(scene, true);
    BuildObjSoundPlayer(scene);
    BuildShellMusic(scene);

    engine::GameObject& network = scene.CreateGameObject("LobbyConnection");
    auto& connection = network.AddComponent<CRankTitle>();
    connection.LobbyCheck = true;
    connection.screens = std::make_shared<ShellOnlineScreens>();

    LobbyActions actions;
    actions.play = [&engine = scene.engine()](bool solo) {
        // Written on both paths, false here and true for the story, so a choice left from an
        // earlier launch never carries over.
        engine.Service<BattleLaunch>().story_stage = false;
        PlayFromLobby(solo);
    };
    actions.story_battle = [&engine = scene.engine()] {
        engine.Service<BattleLaunch>().story_stage = true;
        if (PlayDataManager::current) PlayDataManager::current->SetIsSoloGame(true);
        // Without a loader the click changes the launch settings but starts no scene change.
        if (SceneLoader::current) SceneLoader::current->OnPlay(std::string(kBattleSceneName));
    };
    const LobbyShell shell = BuildLobbyShell(scene, actions);
    BuildTurnPhoneNotice(scene);
    // The connection keeps the callback below, so it holds a Ref it can test at call time instead
    // of a bare pointer to the window.
    engine::Ref<UpdateWindow> update(shell.update.update);
    connection.on_version_refused = [update](std::optional<int16_t> server_version) {
        if (update) update->Open(server_version);
    };
    if (options.autoplay) network.AddComponent<LobbyAutoPlayer>(shell);
    if (!options.open_window.empty()) {
        // The opener exists only when a window was named; `options.name` is used nowhere else
        // here.
        auto& opener = scene.CreateGameObject("WindowOpener").AddComponent<WindowOpener>();
        opener.open = LobbyWindowOpening(shell, options.open_window, options.name);
        opener.name = options.open_window;
    }
}
