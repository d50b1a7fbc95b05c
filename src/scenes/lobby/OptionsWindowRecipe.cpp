/*
 * Builds the hidden options window: the title, close button, shared settings controls and
 * frame-rate text are laid out around one panel, while the object that is shown and hidden is that
 * panel's parent.
 */
#include "scenes/lobby/OptionsWindowRecipe.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SettingsControlsRecipe.h"
#include "scenes/ShellWidgets.h"
#include "shell/FPSDisplay.h"

namespace {
constexpr int kTitleMsg = 33;
}  // namespace

OptionsWindow BuildOptionsWindow(engine::GameObject& canvas) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    OptionsWindow built;
    engine::GameObject& panel = ModalWindow(canvas, "OptionsWindow", Centre(0.0f, 0.0f, 920.0f, 560.0f));
    engine::GameObject& window = *panel.parent();
    built.window = &window;

    WindowTitle(panel, TopCentre(0.0f, 20.0f, 600.0f, 44.0f), kTitleMsg);
    built.close = &CloseButton(panel, window);

    // Assigns only the SettingsControls base part of built, so the window and close pointers set
    // above keep their values.
    static_cast<SettingsControls&>(built) = BuildSettingsControls(canvas, window, panel, 84.0f);

    auto& fps = window.AddComponent<FPSDisplay>();
    fps.fpsText = &Label(panel, "FpsText", BottomRight(24.0f, 20.0f, 200.0f, 30.0f), 18,
                         engine::TextAnchor::MiddleRight, colour::kDim);
    built.fps = &fps;
    window.SetActive(false);
    return built;
}
