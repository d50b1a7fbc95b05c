/*
 * Assembles a full-screen loading picture with a progress bar, three lines of text and a restart
 * button, then the SceneLoader that refers to it. Each widget the LoadingImage needs is stored in
 * its fields as soon as it is built, and the loader gets its link to that LoadingImage last. The
 * returned struct holds plain pointers to these scene objects.
 */
#include "scenes/LoadingScreenRecipe.h"

#include "content/ui/UiSkin.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/LoadingImage.h"
#include "shell/SceneLoader.h"

namespace {
constexpr int kBackMsg = 164;
}

LoadingScreen BuildLoadingScreen(engine::Scene& scene) {
    using namespace shellui;
    engine::Scene::BuildScope scope(scene);
    LoadingScreen built;
    engine::GameObject& canvas = ScreenCanvas(scene, "LoadingCanvas", kLoadingCanvasOrder).gameObject();

    engine::GameObject& root = Stretched(canvas, "LoadingImage");
    ScreenBackdrop(root);
    auto& screen = root.AddComponent<LoadingImage>();
    screen.MainText =
        &Label(root, "MainText", Centre(0.0f, 90.0f, 1000.0f, 60.0f), 36, engine::TextAnchor::MiddleCenter);

    engine::GameObject& bar = Element(root, "ProgressBar", Centre(0.0f, 0.0f, 800.0f, 28.0f));
    engine::Image& track = Backdrop(bar, colour::kTrack);
    track.raycastTarget = false;
    SkinImage(track, skin::kTrack);
    // The 4-unit margins leave a rim of track around the fill: 792 by 20 units inside the 800 by
    // 28 bar.
    engine::Image& fill = Backdrop(Stretched(bar, "Fill", {4.0f, 4.0f, 4.0f, 4.0f}), colour::kGold);
    fill.raycastTarget = false;
    // A fill cuts its picture to the progress: one that is the same all along stretches well.
    SkinImage(fill, skin::kFillBar);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    // Start empty, so the first frame shown has no leftover progress.
    fill.SetFillAmount(0.0f);
    screen.LoadingImageAmount = &fill;
    screen.LoadText =
        &Label(root, "LoadText", Centre(0.0f, -44.0f, 200.0f, 36.0f), 24, engine::TextAnchor::MiddleCenter);
    screen.TipText = &Label(root, "TipText", BottomCentre(0.0f, 48.0f, 1100.0f, 40.0f), 22,
                            engine::TextAnchor::MiddleCenter, colour::kDim);
    // Over the painted landscape every line gets a dark rim.
    for (engine::Text* text : {screen.MainText.get(), screen.LoadText.get(), screen.TipText.get()})
        text->outline = true;

    engine::Button& restart =
        PressButton(root, "ReStartBtn", Centre(0.0f, -130.0f, 260.0f, 60.0f), {kBackMsg, {}});
    // The loader is looked up at click time, since it is created further down; with no current
    // loader the click does nothing.
    restart.onClick.AddListener([] {
        if (SceneLoader::current) SceneLoader::current->OnReconnectBtn();
    });
    // The button has its own hidden state: it shows once both it and the root are active.
    restart.gameObject().SetActive(false);
    screen.ReStartBtn = &restart.gameObject();
    root.SetActive(false);

    // The loader sits on an object outside the root, so hiding the loading picture leaves the
    // loader active.
    auto& loader = scene.CreateGameObject("SceneLoader").AddComponent<SceneLoader>();
    loader.loaing = &screen;
    built.loader = &loader;
    built.screen = &screen;
    built.restart = &restart;
    return built;
}
