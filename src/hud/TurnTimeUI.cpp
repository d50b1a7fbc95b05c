#include "hud/TurnTimeUI.h"

#include <algorithm>

#include "base/numbers.h"
#include "battle/MainBattleManager.h"
#include "content/texts/LanguageMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kDrainPerSecond = 0.06f;  // a full fill lasts about 16.7 s
// The text is scaled from the fill and is not real time: a fill of 0.5 reads 8s, although about
// 8.3 seconds remain.
constexpr float kShownSeconds = 16.0f;
constexpr int kMyTurnMessage = 118;
constexpr int kEnemyTurnMessage = 119;
constexpr const char* kStateParameter = "State";
}  // namespace

void TurnTimeUI::Awake() {
    TimerStop();
}

void TurnTimeUI::Update() {
    if (!TimeGoing) return;
    // The first turn's time runs once the start banner over it is gone.
    if (const MainBattleManager* battle = MainBattleManager::current.get();
        battle && battle->StartingUI && battle->StartingUI->IsShowing())
        return;
    // The fill is an image's fill amount, which never goes below empty.
    SetFill(m_Fill - time().delta_time * kDrainPerSecond);
    ShowSeconds();
    SendTurnTime();
}

void TurnTimeUI::TimerStart(TeamIndex team) {
    const bool mine = team == TeamIndex::TEAM1;
    if (TurnNameText) TurnNameText->text = LanguageMgr::Msg(mine ? kMyTurnMessage : kEnemyTurnMessage);
    const std::vector<engine::SpritePtr>& colours = mine ? RedSprite : BlueSprite;
    // Stops at the shorter list, so images without a matching sprite keep the one they had.
    for (size_t k = 0; k < ColorUIImage.size() && k < colours.size(); ++k)
        if (ColorUIImage[k]) ColorUIImage[k]->sprite = colours[k];
    SetFill(1.0f);
    ShowSeconds();
    TimeGoing = true;
    SetWindowState(true);
}

void TurnTimeUI::TimerStop() {
    SetWindowState(false);
    TimeGoing = false;
}

void TurnTimeUI::TimerLeft(float share) {
    if (!TimeGoing) return;
    SetFill(std::min(m_Fill, share));
    ShowSeconds();
}

void TurnTimeUI::SendTurnTime() {
    if (m_Fill > 0.0f) return;
    // The timer stops only when TurnTimeEnd returns true. Otherwise TimeGoing stays set, the fill
    // stays at 0 and the request is repeated in the next Update.
    if (MainBattleManager::current && MainBattleManager::current->TurnTimeEnd()) TimerStop();
}

void TurnTimeUI::SetFill(float fill) {
    m_Fill = std::clamp(fill, 0.0f, 1.0f);
    if (TimeFillSlider) TimeFillSlider->SetFillAmount(m_Fill);
}

void TurnTimeUI::ShowSeconds() {
    if (!TimeText) return;
    const int seconds = base::RoundHalfEven(m_Fill * kShownSeconds);
    if (seconds == shown_seconds_ && TimeText->text == shown_text_) return;
    shown_seconds_ = seconds;
    shown_text_ = base::Decimal(seconds) + "s";
    TimeText->text = shown_text_;
}

void TurnTimeUI::SetWindowState(bool open) {
    m_WindowOpen = open;
    if (TurnWindow) TurnWindow->SetBool(kStateParameter, open);
}
