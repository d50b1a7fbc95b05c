/*
 * Builds the hidden update window on a given canvas: title, message and two buttons, wired to an
 * UpdateWindow component. The component receives the message text and the store button, while the
 * caller gets pointers to the window, the component and both buttons.
 */
#include "scenes/UpdateWindowRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/UpdateWindow.h"

UpdateWindowParts BuildUpdateWindow(engine::GameObject& canvas, int back_msg, std::function<void()> back) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    UpdateWindowParts built;
    engine::GameObject& panel = ModalWindow(canvas, "UpdateWindow", Centre(0.0f, 0.0f, 720.0f, 320.0f));
    // ModalWindow returns the inner panel; its parent is the object that is shown and hidden as a
    // whole.
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    auto& update = window.AddComponent<UpdateWindow>();
    built.update = &update;
    engine::Text& title = Label(panel, "Title", TopCentre(0.0f, 20.0f, 640.0f, 44.0f), 28,
                                engine::TextAnchor::MiddleCenter, colour::kGold);
    OwnCaption(title, ShellCaption::UpdateTitle);
    update.Message = &Label(panel, "Message", TopCentre(0.0f, 76.0f, 660.0f, 140.0f), 20,
                            engine::TextAnchor::MiddleCenter);
    update.Message->richText = false;  // the store address is shown as set

    built.store = &PressButton(panel, "Store", BottomCentre(-150.0f, 28.0f, 260.0f, 60.0f),
                               {-1, "Open the store"}, 22, colour::kPlay);
    OwnCaption(*built.store, ShellCaption::OpenStore);
    // The click handlers hold Refs and test them, so a click does nothing to an object that is
    // already gone.
    engine::Ref<UpdateWindow> update_ref(&update);
    built.store->onClick.AddListener([update_ref] {
        if (update_ref) update_ref->OpenStore();
    });
    update.StoreBtn = &built.store->gameObject();
    built.back = &PressButton(panel, "Back", BottomCentre(150.0f, 28.0f, 260.0f, 60.0f), {back_msg, {}}, 22,
                              colour::kQuiet);
    engine::Ref<engine::GameObject> window_ref(&window);
    // The handler keeps its own copy of `back`. When one is given, the window is not closed here:
    // that is left to the callback.
    built.back->onClick.AddListener([window_ref, back] {
        if (back) {
            back();
        } else if (window_ref) {
            window_ref->SetActive(false);
        }
    });
    window.SetActive(false);
    return built;
}
