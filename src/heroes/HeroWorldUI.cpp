/*
 * Forwards a hero's values to the widgets of its overhead display, skipping a widget whose
 * reference is unset. OnInitSetting comes before SpChange, as it is the one method here that gives
 * the SP bar its maximum. The buff methods change the shared list through the rules functions and
 * then redraw the icons from it; code that edits the list through GetBuffList has to call
 * BuffUIRefresh itself.
 */
#include "heroes/HeroWorldUI.h"

#include "base/numbers.h"
#include "battle/rules/BuffList.h"
#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "heroes/BattleActorTalk.h"
#include "heroes/HeroBuffUI.h"
#include "heroes/UISliderBar.h"

namespace {
constexpr int kHpBar = 0;
constexpr int kSpBar = 1;
}  // namespace

void HeroWorldUI::OnInitSetting(float MaxHp, float MaxSp) {
    if (Hpbar) Hpbar->InitSliderSetting(kHpBar, MaxHp);
    if (Spbar) Spbar->InitSliderSetting(kSpBar, MaxSp);
}

void HeroWorldUI::HpSetting(float MaxHp, float CurrentHp) {
    if (!Hpbar) return;
    // Setting the maximum also refills the bar, so the current value has to follow: 60 of 100
    // would otherwise read 100/100.
    Hpbar->InitSliderSetting(kHpBar, MaxHp);
    Hpbar->SetSliderValue(CurrentHp);
}

void HeroWorldUI::HpChange(float CurrentHp) {
    if (Hpbar) Hpbar->SetSliderValue(CurrentHp);
}

void HeroWorldUI::SpChange(float CurrentSp) {
    if (Spbar) Spbar->SetSliderValue(CurrentSp);
}

void HeroWorldUI::SetOrderNum(int index) {
    if (NumberText) NumberText->text = base::Decimal(index);
}

void HeroWorldUI::SetTypeText(const std::string& text) {
    if (AtkTypeText) AtkTypeText->text = text;
}

void HeroWorldUI::SetScale(int ScaleIndex) {
    transform().SetLocalScale(engine::Vec3(ScaleIndex == 0 ? kNormalScale : kSmallScale));
}

void HeroWorldUI::SetMsg(const std::string& msg) {
    if (talkMsg) talkMsg->OnMSGPrint(msg);
}

void HeroWorldUI::AddBuff(HEROBUFF buff_index, int turn_count, float power) {
    rules::AddBuff(m_BuffList, buff_index, turn_count, power);
    BuffUIRefresh();
}

void HeroWorldUI::AllBuffClear() {
    rules::AllBuffClear(m_BuffList);
    BuffUIRefresh();
}

void HeroWorldUI::BuffTurnUpdate() {
    rules::BuffTurnCountDown(m_BuffList);
    BuffUIRefresh();
}

void HeroWorldUI::BuffUIRefresh() {
    if (BuffUI) BuffUI->ImageRefresh(m_BuffList);
}
