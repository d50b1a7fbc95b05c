#include "shell/RosterHover.h"

#include "engine/core/game_object.h"
#include "shell/HeroInfoCard.h"
#include "shell/HeroSelectSlot.h"

void RosterHover::OnPointerEnter(const engine::PointerEventData& /*event*/) {
    // Picker entries are copies of one template: they find the window's card above them.
    if (!card) card = gameObject().GetComponentInParent<HeroInfoCard>();
    if (slot && card) card->Hover(slot->m_HeroType, floor);
}

void RosterHover::OnPointerExit(const engine::PointerEventData& /*event*/) {
    if (card) card->Leave();
}
