/*
 * Passes a click from the event system on to the button's listeners.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
