/*
 * Forwards skill queries to the free functions in rules and stores no skill data. Only
 * GetSkillData needs the language lookup, since the cost and the slot count contain no text.
 */
#include "heroes/SkillDataManager.h"

#include "content/texts/LanguageMgr.h"
#include "engine/core/singleton.h"
#include "heroes/tables/SkillTable.h"

void SkillDataManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single SkillDataManager");
}

Skilldata SkillDataManager::GetSkillData(HEROTYPE HeroType, int SkillIndex) const {
    return rules::GetSkillData(HeroType, SkillIndex, LanguageMgr::Msg);
}

float SkillDataManager::GetSkillSP(HEROTYPE HeroType, int SkillIndex) const {
    return rules::GetSkillSP(HeroType, SkillIndex);
}

int SkillDataManager::GetSkillMaxCount(HEROTYPE HeroType) const {
    return rules::GetSkillMaxCount(HeroType);
}
