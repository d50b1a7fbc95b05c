#include "hud/SelectHeroSkillUI.h"

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "heroes/tables/SkillTable.h"
#include "hud/ToolTipManager.h"
#include "hud/UsingSkillicon.h"

void SelectHeroSkillUI::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single SelectHeroSkillUI");
    SkillbtnList.clear();
}

void SelectHeroSkillUI::OnDisable() {
    if (ToolTipManager::current) ToolTipManager::current->DisableWindow();
}

void SelectHeroSkillUI::SelectHeroUIPrintng(HEROTYPE kind, const HeroData& totals) {
    SkillAllClear();
    for (int index = 0; index < rules::GetSkillMaxCount(kind); ++index)
        AddSkill(kind, index, totals);
}

void SelectHeroSkillUI::AddSkill(HEROTYPE kind, int index, const HeroData& totals) {
    if (!ButtonTemplate || !SkillBtnArrayParant) return;
    engine::GameObject& button = scene().Instantiate(*ButtonTemplate, SkillBtnArrayParant.get());
    auto* icon = button.GetComponentInChildren<UsingSkillicon>(true);
    if (!icon) {
        log().Error("SelectHeroSkillUI: the button template has no UsingSkillicon");
        // The instance is already parented to the bar, so it has to be removed again or a button
        // without a skill would stay there.
        scene().Destroy(button);
        return;
    }
    icon->SetSkill(kind, index, totals);
    SkillbtnList.emplace_back(icon);
}

void SelectHeroSkillUI::SelectHeroUIRefresh(HEROTYPE kind, const HeroData& totals) {
    // The list position serves as the skill index, which holds because SelectHeroUIPrintng adds
    // skills from 0 upwards to an emptied list.
    for (size_t i = 0; i < SkillbtnList.size(); ++i)
        if (SkillbtnList[i]) SkillbtnList[i]->SetSkill(kind, static_cast<int>(i), totals);
}

void SelectHeroSkillUI::SkillAllClear() {
    SkillbtnList.clear();
    // A tip of a removed button must not stay open.
    if (ToolTipManager::current) ToolTipManager::current->DisableWindow();
    if (!SkillBtnArrayParant) return;
    // Hidden at once so the old buttons leave the bar's layout in this frame; they are
    // freed at the end of it.
    for (const auto& child : SkillBtnArrayParant->children()) {
        // Destroyed children stay in the list until the frame ends, so a second rebuild in the
        // same frame meets them again.
        if (child->destroyRequested()) continue;
        child->SetActive(false);
        scene().Destroy(*child);
    }
}

// Only takes the chosen mark off the buttons; their tooltips and click handling are left as they
// are.
void SelectHeroSkillUI::AllSkillBtnDisable() {
    for (const auto& button : SkillbtnList)
        if (button) button->BtnSetDisable();
}
