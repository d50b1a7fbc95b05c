/*
 * Keeps one status line with two modes, told apart by counting_: a fixed reconnecting text, or a
 * countdown that Update rewrites while the line is visible. The end of the battle hides it from
 * Update.
 */
#include "shell/MatchSeatNotice.h"

#include <algorithm>
#include <cmath>

#include "battle/MainBattleManager.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/ui/Text.h"

void MatchSeatNotice::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single MatchSeatNotice");
    Hide();
}

void MatchSeatNotice::Update() {
    if (!Showing()) return;
    if (MainBattleManager::current && MainBattleManager::current->GetEndCheck()) return Hide();
    if (counting_) ShowCountdown();
}

void MatchSeatNotice::ShowReconnecting(int attempt) {
    // Stops the countdown first, or the next Update would overwrite the reconnecting text.
    counting_ = false;
    if (!Status) return;
    Status->text = FormatCaption(DeviceCaption(ShellCaption::Reconnecting), {std::to_string(attempt)});
    Status->gameObject().SetActive(true);
}

void MatchSeatNotice::ShowOpponentAway(const std::string& name, int seconds_left) {
    // The deadline is stored rather than the seconds left, so the countdown doesn't drift with the
    // frame rate.
    name_ = name;
    // Real seconds: the server's clock runs whatever the game's speed.
    away_until_ = time().unscaled_time + std::max(0, seconds_left);
    counting_ = true;
    if (Status) Status->gameObject().SetActive(true);
    ShowCountdown();
}

void MatchSeatNotice::ShowCountdown() {
    if (!Status) return;
    // Rounds up, so 56.2 s left shows 57 and 0 appears only once the time is over. The tiny
    // subtraction keeps floating-point noise just above 57 from showing 58.
    const double left = std::max(0.0, std::ceil(away_until_ - time().unscaled_time - 1e-9));
    Status->text = FormatCaption(DeviceCaption(ShellCaption::OpponentAway),
                                 {name_, std::to_string(static_cast<int>(left))});
}

void MatchSeatNotice::Hide() {
    counting_ = false;
    if (Status) Status->gameObject().SetActive(false);
}

bool MatchSeatNotice::Showing() const {
    return Status && Status->gameObject().activeSelf();
}
