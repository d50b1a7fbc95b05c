#pragma once

#include "engine/core/object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch; a click flips it. `graphic` (the check mark) is enabled
// exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return is_on_; }
    // Tells the listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& event) override;

  private:
    void ShowState();

    bool is_on_ = true;
};

}  // namespace engine
