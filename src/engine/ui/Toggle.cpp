/*
 * Flips a stored flag on a click of button 0 and shows it through the graphic's enabled state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == is_on_) return;
    // Done before the listeners run, so isOn() already gives them the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    is_on_ = on;
    ShowState();
}

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    SetIsOn(!is_on_);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.get()) g->SetEnabled(is_on_);
}

}  // namespace engine
