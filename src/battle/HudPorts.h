#pragma once

#include <cstdint>
#include <string>

#include "battle/rules/BattleTypes.h"

class HeroActor;

// What the battle tells its HUD, one small interface per window: the HUD's windows implement them and
// the battle scene hands them to the battle controller, so the battle never reaches up to the HUD.

// The start banner: both players, shown once when the match begins.
class HudStartBanner {
  public:
    virtual ~HudStartBanner() = default;
    virtual void OnSetting(uint8_t rank, const std::string& name) = 0;
    // The banner is on screen (the turn timer waits for it).
    virtual bool IsShowing() const = 0;
};

// The turn timer: started at each turn start for the acting side, stopped once the action begins.
class HudTurnTimer {
  public:
    virtual ~HudTurnTimer() = default;
    virtual void TimerStart(TeamIndex team) = 0;
    virtual void TimerStop() = 0;
    // The running turn began before this device caught up on it: only `share` (0 to 1) of its time is
    // left. Never more than the timer already shows.
    virtual void TimerLeft(float /*share*/) {}
};

// The acting-hero panel: shows a hero and returns its total stats; its shop buttons go off while a
// hero acts.
class HudHeroPanel {
  public:
    virtual ~HudHeroPanel() = default;
    virtual HeroData OnRefresh(HeroActor* hero) = 0;
    virtual void DisableShopBtn() = 0;
};

// The skill bar of the acting hero: shown while the player chooses, filled when a turn starts,
// refreshed after a purchase, its buttons unmarked when the turn ends.
class HudSkillBar {
  public:
    virtual ~HudSkillBar() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void SelectHeroUIPrintng(HEROTYPE kind, const HeroData& totals) = 0;
    virtual void SelectHeroUIRefresh(HEROTYPE kind, const HeroData& totals) = 0;
    virtual void AllSkillBtnDisable() = 0;
};
