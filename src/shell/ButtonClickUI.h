#pragma once

#include "audio/SOUNDNAME.h"
#include "engine/core/component.h"
#include "engine/ui/EventHandlers.h"

// Plays a sound when a control is released, nothing else.
class ButtonClickUI : public engine::Component, public engine::IPointerUpHandler {
  public:
    SOUNDNAME soundtype = SOUNDNAME::ZCLICK;

    void OnPointerUp(const engine::PointerEventData& event) override;
};
