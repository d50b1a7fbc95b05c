/*
 * Turns the pointer's enter, exit, down and up calls into two flags, and works out the control's
 * state and tint from them whenever they are asked for. The state is not stored, so a change of
 * `interactable` or of a canvas group above counts at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

SelectionState Selectable::state() const {
    // The order sets the priority: a control that is held stays Pressed even when the pointer has
    // slid off it, and Disabled hides both flags.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointer_down_) return SelectionState::Pressed;
    if (pointer_inside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Vec4 Selectable::StateTint() const {
    // Most controls tint nothing; they skip the walk up the canvas groups.
    if (colors.highlighted == colors.normal && colors.pressed == colors.normal &&
        colors.disabled == colors.normal)
        return colors.normal;
    switch (state()) {
        case SelectionState::Highlighted:
            return colors.highlighted;
        case SelectionState::Pressed:
            return colors.pressed;
        case SelectionState::Disabled:
            return colors.disabled;
        case SelectionState::Normal:
            break;
    }
    return colors.normal;
}

void Selectable::OnPointerEnter(const PointerEventData& /*event*/) {
    pointer_inside_ = true;
}

void Selectable::OnPointerExit(const PointerEventData& /*event*/) {
    pointer_inside_ = false;
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    if (event.button == 0) pointer_down_ = true;
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    if (event.button == 0) pointer_down_ = false;
}

// Forgets the pointer, so a control disabled in mid-press does not come back pressed when it is
// enabled again.
void Selectable::OnDisable() {
    pointer_inside_ = false;
    pointer_down_ = false;
}

}  // namespace engine
