#include "heroes/BattleActorTalk.h"

#include "engine/core/game_object.h"
#include "engine/ui/Text.h"

BattleActorTalk::BattleActorTalk() {
    // Registered before the bubble is first shown, so a hide can be scheduled at once.
    RegisterOperation("DisableMsg", [this] { DisableMsg(); });
}

void BattleActorTalk::OnMSGPrint(const std::string& msg) {
    if (TalkText) TalkText->text = msg;
    gameObject().SetActive(true);
    // Each message schedules its own hide; an earlier one is not cancelled.
    Invoke("DisableMsg", kShowSeconds);
}

void BattleActorTalk::DisableMsg() {
    gameObject().SetActive(false);
}
