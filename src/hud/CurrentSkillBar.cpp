#include "hud/CurrentSkillBar.h"

#include "engine/core/game_object.h"
#include "hud/SelectHeroSkillUI.h"

void CurrentSkillBar::SetShown(bool shown) {
    if (SelectHeroSkillUI::current) SelectHeroSkillUI::current->gameObject().SetActive(shown);
}

void CurrentSkillBar::SelectHeroUIPrintng(HEROTYPE kind, const HeroData& totals) {
    if (SelectHeroSkillUI::current) SelectHeroSkillUI::current->SelectHeroUIPrintng(kind, totals);
}

void CurrentSkillBar::SelectHeroUIRefresh(HEROTYPE kind, const HeroData& totals) {
    if (SelectHeroSkillUI::current) SelectHeroSkillUI::current->SelectHeroUIRefresh(kind, totals);
}

void CurrentSkillBar::AllSkillBtnDisable() {
    if (SelectHeroSkillUI::current) SelectHeroSkillUI::current->AllSkillBtnDisable();
}
