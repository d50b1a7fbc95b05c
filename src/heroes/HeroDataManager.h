#pragma once

#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

// The battle scene's access to the fixed hero stats and the buff rules.
class HeroDataManager : public engine::Component {
  public:
    static inline engine::Ref<HeroDataManager> current;

    void Awake() override;

    HeroData GetHeroData(HEROTYPE type) const;
    std::string GetHeroName(HEROTYPE type) const;
    void AddBuffState(HeroData& data, const std::vector<HeroActorStateBuff>& m_BuffList) const;
};
