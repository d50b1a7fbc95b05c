/*
 * Builds the option canvas: a corner button, the hidden option window with its settings and three
 * buttons, and the quit question above it. The window and question clicks run through listeners
 * that hold Refs and test them first, so a click on an empty Ref does nothing. Quit only shows the
 * question; its OK button is what reaches OptionWindow::OnExitClick. SoloPause gets both windows,
 * so it is filled after they are built.
 */
#include "scenes/battle/BattleOptionRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/ShellWidgets.h"
#include "shell/OptionWindow.h"
#include "shell/SoloPause.h"

namespace {
constexpr int kTitleMsg = 33;
constexpr int kContinueMsg = 163;
constexpr int kLobbyMsg = 164;
constexpr int kQuitMsg = 165;
constexpr float kSettingsTop = 84.0f;
constexpr float kButtonWidth = 250.0f;
// Measured from centre to centre: with 250-wide buttons a step of 280 leaves 30 units between
// them, and the outer edges, 405 from the middle, stay inside the 920-wide panel's 460.
constexpr float kButtonStep = 280.0f;
}  // namespace

BattleOptions BuildBattleOptions(engine::Scene& scene) {
    using namespace shellui;
    engine::Scene::BuildScope scope(scene);
    BattleOptions built;
    engine::GameObject& canvas =
        ScreenCanvas(scene, "BattleOptionCanvas", kBattleOptionCanvasOrder).gameObject();
    built.open = &PressButton(canvas, "OptionOpen", TopRight(12.0f, 12.0f, 52.0f, 52.0f), {-1, "≡"}, 30,
                              colour::kQuiet);

    engine::GameObject& panel = ModalWindow(canvas, "OptionWindow", Centre(0.0f, 0.0f, 920.0f, 540.0f));
    // The panel's parent is the object that gets shown and hidden, so the panel, its settings and
    // its buttons go with it.
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    auto& option = window.AddComponent<OptionWindow>();
    built.option = &option;
    WindowTitle(panel, TopCentre(0.0f, 20.0f, 600.0f, 44.0f), kTitleMsg);
    built.settings = BuildSettingsControls(canvas, window, panel, kSettingsTop);
    built.resume = &PressButton(panel, "Continue", BottomCentre(-kButtonStep, 28.0f, kButtonWidth, 60.0f),
                                {kContinueMsg, {}}, 24);
    built.lobby =
        &PressButton(panel, "GotoLobby", BottomCentre(0.0f, 28.0f, kButtonWidth, 60.0f), {kLobbyMsg, {}}, 24);
    built.quit = &PressButton(panel, "Exit", BottomCentre(kButtonStep, 28.0f, kButtonWidth, 60.0f),
                              {kQuitMsg, {}}, 24, colour::kQuiet);
    // Quitting loses the match: the question comes first, above the window.
    built.quit_question = BuildQuitWindow(canvas, ShellCaption::QuitMatchQuestion);

    engine::Ref<engine::GameObject> window_ref(&window);
    engine::Ref<engine::GameObject> question_ref(built.quit_question.window);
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
    built.quit->onClick.AddListener([question_ref] {
        if (question_ref) question_ref->SetActive(true);
    });
    // Drops whatever listeners BuildQuitWindow attached to the button, so that OK runs OnExitClick
    // alone.
    built.quit_question.ok->onClick.RemoveAllListeners();
    built.quit_question.ok->onClick.AddListener([option_ref] {
        if (option_ref) option_ref->OnExitClick();
    });

    // On the canvas, which stays active: it watches both windows.
    auto& pause = canvas.AddComponent<SoloPause>();
    pause.windows = {window_ref, question_ref};
    built.pause = &pause;
    window.SetActive(false);
    return built;
}
