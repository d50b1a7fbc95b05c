/*
 * Shows the player's place within the current step of rank points and animates the points just won
 * or lost. OnEnable reads the profile data, sets the labels and the bar's starting value, and
 * stores the end value in TargetPos. ExpUp then eases the bar towards that value, so TargetPos has
 * to be set before the coroutine starts.
 */
#include "net/RankExpPrint.h"

#include <string>

#include "base/numbers.h"
#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"

namespace {
constexpr int kStep = 100;  // rank points of one step of the bar
constexpr float kEase = 0.5f;
constexpr int kPromoteMsg = 114;
constexpr int kDemoteMsg = 115;

std::string Progress(int points) {
    return base::Decimal(points) + "p/100p";
}
}  // namespace

void RankExpPrint::OnEnable() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;

    const int rank = data->GetMyRankResultPoint();
    if (RankText) RankText->text = FormatCaption(DeviceCaption(ShellCaption::Rank), {base::Decimal(rank)});
    if (RankImage && ImageManager::current) RankImage->sprite = ImageManager::current->GetRankImage(rank);

    // A friend match stores no points, so what is pending belongs to an earlier match; the
    // bar shows this match's points, which are none.
    const int pending = data->GetFriendCode() != 0 ? 0 : data->GetEndGamePoint();
    int within = data->GetRankPoint() % kStep;  // remainder keeps the sign of the points
    // Points of -30 leave a remainder of -30, which is shown as an empty bar.
    if (within < 0) within = 0;

    // Not clamped, because ExpUp reads the outcome from it: 80 within and 30 pending give 1.1, a
    // promotion; 10 within and -20 pending give -0.1, a demotion.
    TargetPos = static_cast<float>(pending + within) / static_cast<float>(kStep);
    if (ExpSlider) ExpSlider->SetValue(static_cast<float>(within) / static_cast<float>(kStep));
    if (ExpText) ExpText->text = Progress(within);

    if (pending != 0) StartCoroutine(ExpUp());

    if (AddRankText) {
        AddRankText->text = (pending > 0 ? "+" : "") + base::Decimal(pending) + "p";
        AddRankText->color = pending > 0 ? kGainColour : pending < 0 ? kLossColour : kEvenColour;
    }
}

engine::Routine RankExpPrint::ExpUp() {
    float t = 0.0f;
    if (TargetPos <= 0.0f) {
        if (ExpText) ExpText->text = LanguageMgr::Msg(kDemoteMsg);
        co_return;
    }
    while (t <= kMoveSeconds) {
        const float dt = time().delta_time;
        t += dt;
        if (ExpSlider) {
            // Each frame covers a share of the distance left, so the bar slows down and ends short
            // of TargetPos.
            ExpSlider->SetValue(engine::Lerp(ExpSlider->value(), TargetPos, dt * kEase));
            if (ExpText) ExpText->text = Progress(base::RoundHalfEven(ExpSlider->value() * 100.0f));
        }
        co_await engine::EndOfFrame{};
    }
    // Taken from TargetPos, not from the bar, which is still on its way: 1.1 gives 110 and so the
    // promotion message.
    const int reached = base::RoundHalfEven(TargetPos * 100.0f);
    if (ExpText) ExpText->text = reached >= kStep ? LanguageMgr::Msg(kPromoteMsg) : Progress(reached);
}
