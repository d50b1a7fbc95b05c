#pragma once

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

// The battle scene's access to the skill table; names come in the current language.
class SkillDataManager : public engine::Component {
  public:
    static inline engine::Ref<SkillDataManager> current;

    void Awake() override;

    Skilldata GetSkillData(HEROTYPE HeroType, int SkillIndex) const;
    float GetSkillSP(HEROTYPE HeroType, int SkillIndex) const;
    int GetSkillMaxCount(HEROTYPE HeroType) const;
};
