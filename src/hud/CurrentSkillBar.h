#pragma once

#include "battle/HudPorts.h"

// Hands each request to the bar that is SelectHeroSkillUI::current when it comes; with no bar it is
// dropped. Shown and hidden means its game object's.
class CurrentSkillBar final : public HudSkillBar {
  public:
    void SetShown(bool shown) override;
    void SelectHeroUIPrintng(HEROTYPE kind, const HeroData& totals) override;
    void SelectHeroUIRefresh(HEROTYPE kind, const HeroData& totals) override;
    void AllSkillBtnDisable() override;
};
