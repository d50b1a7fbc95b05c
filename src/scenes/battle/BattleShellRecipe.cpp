/*
 * Assembles the battle's shell screens in order of need: the invitation is built on the connecting
 * screen's root, so that screen comes first, and the back button takes windows from the options
 * and the invitation, so it comes after both.
 */
#include "scenes/battle/BattleShellRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "scenes/ShellWidgets.h"
#include "shell/BackButton.h"
#include "shell/MapLoader.h"
#include "shell/SceneLoader.h"

namespace {
constexpr int kBackMsg = 164;
}  // namespace

BattleShell BuildBattleShell(engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    BattleShell built;
    built.map = &scene.CreateGameObject("MapLoader").AddComponent<MapLoader>();
    built.connecting = BuildConnectingScreen(scene);
    built.invite = BuildFriendInvite(*built.connecting.root);
    built.options = BuildBattleOptions(scene);
    built.loading = BuildLoadingScreen(scene);
    // With the option canvas at 70 this one gets 71, which puts the refused-version window above
    // the option window.
    engine::GameObject& update_canvas =
        shellui::ScreenCanvas(scene, "UpdateCanvas", kBattleOptionCanvasOrder + 1).gameObject();
    built.update = BuildUpdateWindow(update_canvas, kBackMsg, [] {
        if (SceneLoader::current) SceneLoader::current->OnPlay("1.Lobby");
    });
    auto& back = scene.CreateGameObject("BackButton").AddComponent<BackButton>();
    back.CloseWindow = {built.options.window, built.options.quit_question.window, built.invite.window};
    back.OpenWindow = built.options.window;
    built.back = &back;
    return built;
}
