/*
 * Counts and removes a container's children, treating a child already marked for destruction as
 * gone.
 */
#include "shell/ChatContainer.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace chat_container {

int LiveChildCount(const engine::GameObject& container) {
    int count = 0;
    for (const auto& child : container.children())
        if (!child->destroyRequested()) ++count;
    return count;
}

bool RemoveOldest(engine::GameObject& container) {
    for (const auto& child : container.children()) {
        if (child->destroyRequested()) continue;
        child->SetActive(false);
        container.scene().Destroy(*child);
        return true;
    }
    return false;
}

void RemoveAll(engine::GameObject& container) {
    // Destroy marks one more child in each pass and the next pass skips it, so the loop ends when
    // no live child is left.
    while (RemoveOldest(container)) {
    }
}

}  // namespace chat_container
