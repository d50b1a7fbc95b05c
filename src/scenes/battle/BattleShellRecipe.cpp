#include "scenes/battle/BattleShellRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "shell/BackButton.h"
#include "shell/MapLoader.h"

BattleShell BuildBattleShell(engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    BattleShell built;
    built.map = &scene.CreateGameObject("MapLoader").AddComponent<MapLoader>();
    built.connecting = BuildConnectingScreen(scene);
    built.invite = BuildFriendInvite(*built.connecting.root);
    built.options = BuildBattleOptions(scene);
    built.loading = BuildLoadingScreen(scene);
    auto& back = scene.CreateGameObject("BackButton").AddComponent<BackButton>();
    back.CloseWindow = {built.options.window, built.options.quit_question.window, built.invite.window};
    back.OpenWindow = built.options.window;
    built.back = &back;
    return built;
}
