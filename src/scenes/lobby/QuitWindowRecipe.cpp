/*
 * Builds the hidden window that asks before the program ends. OK hands the quit to the current
 * SceneLoader or, when there is none, to the engine itself; NO only hides the window again.
 */
#include "scenes/lobby/QuitWindowRecipe.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/SceneLoader.h"

namespace {
constexpr int kTitleMsg = 25;
constexpr int kQuestionMsg = 26;
constexpr int kOkMsg = 27;
constexpr int kNoMsg = 28;
}  // namespace

QuitWindow BuildQuitWindow(engine::GameObject& canvas, std::optional<ShellCaption> question) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    QuitWindow built;
    engine::GameObject& panel = ModalWindow(canvas, "QuitWindow", Centre(0.0f, 0.0f, 560.0f, 280.0f));
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    WindowTitle(panel, TopCentre(0.0f, 24.0f, 500.0f, 44.0f), kTitleMsg);
    // The caller's own caption gets a box 70 units high instead of 40, which leaves room for a
    // longer warning.
    if (question) {
        engine::Text& label = Label(panel, "Question", Centre(0.0f, 10.0f, 500.0f, 70.0f), 22,
                                    engine::TextAnchor::MiddleCenter);
        OwnCaption(label, *question);
    } else {
        MessageLabel(panel, "Question", Centre(0.0f, 10.0f, 500.0f, 40.0f), kQuestionMsg, 22,
                     engine::TextAnchor::MiddleCenter);
    }
    built.ok = &PressButton(panel, "OK", BottomCentre(-110.0f, 28.0f, 180.0f, 56.0f), {kOkMsg, {}});
    engine::Engine* owner = &canvas.engine();
    built.ok->onClick.AddListener([owner] {
        // Looked up at the click and not while building, so a loader that appears or goes away
        // later is still respected.
        if (SceneLoader::current) {
            SceneLoader::current->Quit();
        } else {
            owner->Quit();
        }
    });
    built.no = &PressButton(panel, "NO", BottomCentre(110.0f, 28.0f, 180.0f, 56.0f), {kNoMsg, {}}, 22,
                            colour::kQuiet);
    // The handler keeps a Ref and tests it, so a click does nothing when the window no longer
    // exists.
    engine::Ref<engine::GameObject> window_ref(&window);
    built.no->onClick.AddListener([window_ref] {
        if (window_ref) window_ref->SetActive(false);
    });
    window.SetActive(false);
    return built;
}
