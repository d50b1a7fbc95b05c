/*
 * Builds the window that asks a new player for a name and connects it to the BeginMenu. Return and
 * the OK button both end in BeginMenu::OnEndEditName. The window is set as the menu's NewBieWindow
 * and left hidden.
 */
#include "scenes/lobby/NameWindowRecipe.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "scenes/ShellWidgets.h"
#include "shell/BeginMenu.h"

namespace {
constexpr int kEnterNameMsg = 7;
constexpr int kOkMsg = 27;
}  // namespace

NameWindow BuildNameWindow(engine::GameObject& canvas, BeginMenu& menu) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    NameWindow built;
    engine::GameObject& panel = ModalWindow(canvas, "NameWindow", Centre(0.0f, 0.0f, 720.0f, 300.0f));
    // ModalWindow returns the inner panel; its parent is the object to show and hide.
    built.window = panel.parent();
    MessageLabel(panel, "Prompt", TopCentre(0.0f, 30.0f, 680.0f, 60.0f), kEnterNameMsg, 20,
                 engine::TextAnchor::MiddleCenter);
    engine::InputField& field = TextField(panel, "NameField", Centre(0.0f, 0.0f, 440.0f, 56.0f), 26, "??");
    field.SetCharacterLimit(kNameLimit);
    engine::Ref<BeginMenu> owner(&menu);
    field.onEndEdit.AddListener([owner](const std::string& name) {
        if (owner) owner->OnEndEditName(name);
    });
    built.field = &field;

    // For a touch screen: OK ends the edit like Return does.
    built.ok = &PressButton(panel, "OK", BottomCentre(0.0f, 28.0f, 200.0f, 56.0f), {kOkMsg, {}});
    engine::Ref<engine::InputField> field_ref(&field);
    built.ok->onClick.AddListener([owner, field_ref] {
        if (!owner || !field_ref) return;
        // While the field has the focus, ending the edit raises onEndEdit, and the listener above
        // stores the name. Calling the menu here as well would submit it twice. Without the focus
        // there is no edit to end, so the text is passed on directly.
        if (field_ref->isFocused()) {
            field_ref->DeactivateInputField();
        } else {
            owner->OnEndEditName(field_ref->text());
        }
    });
    menu.NewBieWindow = built.window;
    built.window->SetActive(false);
    return built;
}
