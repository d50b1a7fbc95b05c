#include "heroes/HeroDataManager.h"

#include "engine/core/singleton.h"
#include "heroes/tables/BuffState.h"
#include "heroes/tables/HeroDataTable.h"
#include "shell/LanguageMgr.h"

void HeroDataManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single HeroDataManager");
}

HeroData HeroDataManager::GetHeroData(HEROTYPE type) const {
    return rules::GetHeroData(type);
}

std::string HeroDataManager::GetHeroName(HEROTYPE type) const {
    const int msg = rules::HeroNameMessage(type);
    return msg < 0 ? std::string() : LanguageMgr::Msg(msg);
}

void HeroDataManager::AddBuffState(HeroData& data, const std::vector<HeroActorStateBuff>& m_BuffList) const {
    rules::AddBuffState(data, m_BuffList);
}
