#pragma once

#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

class HeroActor;

// The battle scene's access to the fixed hero stats and the buff rules.
class HeroDataManager : public engine::Component {
  public:
    static inline engine::Ref<HeroDataManager> current;

    void Awake() override;

    HeroData GetHeroData(HEROTYPE type) const;
    std::string GetHeroName(HEROTYPE type) const;
    void AddBuffState(HeroData& data, const std::vector<HeroActorStateBuff>& m_BuffList) const;
    // The effects over time of the hero's buffs, then its hit point recovery.
    void EndTurnBuff(HeroActor& Hero, const std::vector<HeroActorStateBuff>& m_BuffList) const {
        RunEndTurnBuff(Hero, m_BuffList);
    }
    // The same rule without an instance (the table holds no state).
    static void RunEndTurnBuff(HeroActor& Hero, const std::vector<HeroActorStateBuff>& m_BuffList);
};
