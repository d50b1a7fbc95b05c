#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"

class HeroActor;

// What a hero asks of the battle it stands in: the acting hero and its skill, the damage a strike
// does to it, the floating text of an effect over time, the heroes the acting skill hits, and the
// hero the acting-hero panel shows while the pointer is over one. The battle controller implements
// it and hands itself to each hero it creates, so the heroes never reach up to the battle.
class HeroBattle {
  public:
    virtual ~HeroBattle() = default;

    virtual HeroActor* GetPlayingHero() const = 0;
    virtual const std::optional<Skilldata>& GetUsingSkillData() const = 0;
    virtual float GetTotalDamage(HeroActor& target) = 0;
    virtual void DamagePrint(const std::string& text, HeroActor& hero, int stack, int icon) = 0;
    virtual std::vector<HeroActor*> GetTargetHeroList() const = 0;
    virtual void SetSelectHeroUI(HeroActor* hero) = 0;
    virtual void SetSelectPlayingHeroUI() = 0;
};
