/*
 * Builds the start scene's screen: a canvas, a stretched root with the backdrop, and the title on
 * it. The StartingOption component sits on a scene object of its own, not under the canvas, and is
 * returned together with the title.
 */
#include "scenes/start/StartShellRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/StartingOption.h"

StartShell BuildStartShell(engine::Scene& scene) {
    using namespace shellui;
    engine::Scene::BuildScope scope(scene);
    StartShell built;
    engine::GameObject& canvas = ScreenCanvas(scene, "StartCanvas", 0).gameObject();
    engine::GameObject& root = Stretched(canvas, "Splash");
    ScreenBackdrop(root);
    built.title = &Logo(root, "Title", Centre(0.0f, 20.0f, 900.0f, 120.0f), 80, "NINEFOLD");
    built.option = &scene.CreateGameObject("StartingOption").AddComponent<StartingOption>();
    return built;
}
