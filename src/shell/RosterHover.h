#pragma once

#include "engine/core/component.h"
#include "engine/ui/EventHandlers.h"

class HeroInfoCard;
class HeroSelectSlot;

// On a roster floor or a picker entry: pointing at it shows its hero on the card.
class RosterHover : public engine::Component,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
  public:
    engine::Ref<HeroSelectSlot> slot;
    engine::Ref<HeroInfoCard> card;  // found above the slot when not given
    bool floor = false;              // a floor of the board rather than a picker entry

    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
};
