/*
 * Gives the battle scene hero stats, localized names and buff rules, mostly by forwarding to the
 * rules namespace. RunEndTurnBuff is the part that acts on a hero: it works out the effects and
 * passes them back to the hero one by one.
 */
#include "heroes/HeroDataManager.h"

#include "battle/rules/BuffEffects.h"
#include "battle/rules/HeroTotals.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/singleton.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/BuffState.h"
#include "heroes/tables/HeroDataTable.h"

void HeroDataManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single HeroDataManager");
}

HeroData HeroDataManager::GetHeroData(HEROTYPE type) const {
    return rules::GetHeroData(type);
}

// A negative message number means the type has no name, which gives an empty string.
std::string HeroDataManager::GetHeroName(HEROTYPE type) const {
    const int msg = rules::HeroNameMessage(type);
    return msg < 0 ? std::string() : LanguageMgr::Msg(msg);
}

void HeroDataManager::AddBuffState(HeroData& data, const std::vector<HeroActorStateBuff>& m_BuffList) const {
    rules::AddBuffState(data, m_BuffList);
}

void HeroDataManager::RunEndTurnBuff(HeroActor& Hero, const std::vector<HeroActorStateBuff>& m_BuffList) {
    const std::vector<HeroActorStateBuff> buffs = m_BuffList;  // the effects may not change it, but stay safe
    const HeroData totals = rules::GetTotalHeroState(Hero.GetHeroType(), buffs, Hero.GetEquipItemList());
    // The whole list is worked out from the hit points at entry, so an effect does not see what
    // earlier ones changed.
    const auto effects =
        rules::EndTurnBuff(buffs, Hero.GetHp(), Hero.GetMaxHpValue(), totals.HpRecovery, Hero.GetDie());
    for (const auto& effect : effects)
        Hero.OnBuffDamage(effect.buff, effect.index);
}
