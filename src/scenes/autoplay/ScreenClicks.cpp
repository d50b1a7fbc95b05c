/*
 * Turns a UI element into a queued click at the centre of its screen rectangle, refusing elements
 * that are hidden or have no rectangle.
 */
#include "scenes/autoplay/ScreenClicks.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/RectTransform.h"

bool Shown(const engine::GameObject* object) {
    // A null object counts as hidden.
    return object && object->activeInHierarchy();
}

bool ClickElement(engine::Engine& engine, engine::GameObject& element) {
    if (!Shown(&element)) return false;
    const auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect r = rect->screenRect();
    engine.input().QueueClick(r.center());
    return true;
}
