/*
 * Passes pointer enter and exit on to the battle manager, using the hero found among its parents
 * at Awake; without a hero or a manager both events are ignored.
 */
#include "heroes/HeroUISelectPrint.h"

#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "heroes/HeroActor.h"

void HeroUISelectPrint::Awake() {
    m_Herodata = gameObject().GetComponentInParent<HeroActor>();
}

void HeroUISelectPrint::OnPointerEnter(const engine::PointerEventData& /*event*/) {
    if (m_Herodata && MainBattleManager::current)
        MainBattleManager::current->SetSelectHeroUI(m_Herodata.get());
}

void HeroUISelectPrint::OnPointerExit(const engine::PointerEventData& /*event*/) {
    if (m_Herodata && MainBattleManager::current) MainBattleManager::current->SetSelectPlayingHeroUI();
}
