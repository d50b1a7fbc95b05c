/*
 * Builds the option window and its opening button on their own canvas, then wires the four
 * buttons. Open and resume only show and hide the window; lobby and quit go through its
 * OptionWindow component. The window is built active and hidden as the last step.
 */
#include "scenes/battle/BattleOptionRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/ShellWidgets.h"
#include "shell/OptionWindow.h"

namespace {
constexpr int kTitleMsg = 33;
constexpr int kContinueMsg = 163;
constexpr int kLobbyMsg = 164;
constexpr int kQuitMsg = 165;
}  // namespace

BattleOptions BuildBattleOptions(engine::Scene& scene) {
    using namespace shellui;
    engine::Scene::BuildScope scope(scene);
    BattleOptions built;
    engine::GameObject& canvas =
        ScreenCanvas(scene, "BattleOptionCanvas", kBattleOptionCanvasOrder).gameObject();
    // This label is literal text with -1 as its message number; the window's buttons pass a number
    // and empty text.
    built.open = &PressButton(canvas, "OptionOpen", TopRight(12.0f, 12.0f, 52.0f, 52.0f), {-1, "≡"}, 30,
                              colour::kQuiet);

    engine::GameObject& panel = ModalWindow(canvas, "OptionWindow", Centre(0.0f, 0.0f, 480.0f, 380.0f));
    // The panel sits inside the window object, so hiding the parent takes the panel and all its
    // buttons along.
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    auto& option = window.AddComponent<OptionWindow>();
    built.option = &option;
    WindowTitle(panel, TopCentre(0.0f, 24.0f, 400.0f, 44.0f), kTitleMsg);
    // The three buttons start at 96, 176 and 256. With a height of 64, each step of 80 leaves a
    // gap of 16.
    built.resume =
        &PressButton(panel, "Continue", TopCentre(0.0f, 96.0f, 320.0f, 64.0f), {kContinueMsg, {}}, 24);
    built.lobby =
        &PressButton(panel, "GotoLobby", TopCentre(0.0f, 176.0f, 320.0f, 64.0f), {kLobbyMsg, {}}, 24);
    built.quit = &PressButton(panel, "Exit", TopCentre(0.0f, 256.0f, 320.0f, 64.0f), {kQuitMsg, {}}, 24,
                              colour::kQuiet);

    // The listeners hold references instead of raw pointers, so a click after the window is
    // destroyed finds null and does nothing.
    engine::Ref<engine::GameObject> window_ref(&window);
    engine::Ref<OptionWindow> option_ref(&option);
    built.open->onClick.AddListener([window_ref] {
        if (window_ref) window_ref->SetActive(true);
    });
    built.resume->onClick.AddListener([window_ref] {
        if (window_ref) window_ref->SetActive(false);
    });
    built.lobby->onClick.AddListener([option_ref] {
        if (option_ref) option_ref->OnGotoLobby();
    });
    built.quit->onClick.AddListener([option_ref] {
        if (option_ref) option_ref->OnExitClick();
    });
    window.SetActive(false);
    return built;
}
