#include "hud/UsingSkillicon.h"

#include "battle/MainBattleManager.h"
#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/tables/SkillTable.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/SkillTipText.h"

namespace {
constexpr float kTipPivotX = 0.5f;
// The negative value puts the pivot below the window's lower edge: a window 100 high starts 40
// above the anchor's pivot.
constexpr float kTipPivotY = -0.4f;  // the window opens above the button
}  // namespace

void UsingSkillicon::SetSkill(HEROTYPE kind, int index, const HeroData& totals) {
    m_HeroType = kind;
    m_SkillIndex = index;
    const Skilldata skill = rules::GetSkillData(kind, index, LanguageMgr::Msg);
    const engine::SpritePtr icon =
        ImageManager::current ? ImageManager::current->GetSkillImage(skill.skillicon) : nullptr;
    if (SkillText) SkillText->text = skill.Name;
    if (SkillIcon) SkillIcon->sprite = icon;
    SetTip(icon, skilltip::Name(skill, LanguageMgr::Msg), skilltip::SubName(skill, LanguageMgr::Msg),
           skilltip::Contents(skill, totals, LanguageMgr::Msg), kTipPivotX, kTipPivotY);
}

void UsingSkillicon::OnClick() {
    // Stays true when there is no battle manager, so the button is then marked by the click alone.
    bool chosen = true;
    if (auto* battle = MainBattleManager::current.get()) {
        battle->OnSkillClick(rules::GetSkillData(m_HeroType, m_SkillIndex, LanguageMgr::Msg));
        // A second click on the chosen skill clears it, and an ignored click chooses
        // nothing: the mark follows the skill the controller holds.
        const auto& using_skill = battle->GetUsingSkillData();
        // Only the index is compared, not the hero, so the mark relies on the held skill belonging
        // to the hero this bar shows.
        chosen = using_skill && using_skill->SkillIndex == m_SkillIndex;
    }
    // Clears the marks of the whole bar, this button's included, so it must run before the own
    // mark is set.
    if (SelectHeroSkillUI::current) SelectHeroSkillUI::current->AllSkillBtnDisable();
    if (chosen && SkillActiveImage) SkillActiveImage->SetActive(true);
}

void UsingSkillicon::BtnSetDisable() {
    if (SkillActiveImage) SkillActiveImage->SetActive(false);
}
