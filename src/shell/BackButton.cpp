/*
 * In the frame Escape goes down, hides the windows of the list that are showing, and shows
 * OpenWindow only if it hid none.
 */
#include "shell/BackButton.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"

void BackButton::Update() {
    if (!engine().input().GetKeyDown(engine::Key::Escape)) return;
    bool closed = false;
    for (const auto& window : CloseWindow) {
        // A window under a hidden parent is skipped too, so it does not count as closed.
        if (!window || !window->activeInHierarchy()) continue;
        window->SetActive(false);
        closed = true;
    }
    if (!closed && OpenWindow) OpenWindow->SetActive(true);
}
