/*
 * Passes pointer hover over a hero's display on to the battle, reached through the hero found
 * among the parents in Awake; with no hero or no battle, both handlers do nothing.
 */
#include "heroes/HeroUISelectPrint.h"

#include "engine/core/game_object.h"
#include "heroes/HeroActor.h"
#include "heroes/HeroBattle.h"

void HeroUISelectPrint::Awake() {
    m_Herodata = gameObject().GetComponentInParent<HeroActor>();
}

void HeroUISelectPrint::OnPointerEnter(const engine::PointerEventData& /*event*/) {
    if (HeroBattle* battle = m_Herodata ? m_Herodata->heroBattle.get() : nullptr)
        battle->SetSelectHeroUI(m_Herodata.get());
}

void HeroUISelectPrint::OnPointerExit(const engine::PointerEventData& /*event*/) {
    if (HeroBattle* battle = m_Herodata ? m_Herodata->heroBattle.get() : nullptr)
        battle->SetSelectPlayingHeroUI();
}
