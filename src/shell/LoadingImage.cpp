#include "shell/LoadingImage.h"

#include "base/numbers.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kConnectingMsg = 31;
constexpr int kPleaseWaitMsg = 30;
constexpr int kTipMsg = 32;
constexpr int kConnectionFailedMsg = 29;
// A connecting screen that is still up after this long offers the restart control.
constexpr float kRestartDelay = 10.0f;
}  // namespace

LoadingImage::LoadingImage() {
    // Registered here: the screen may be told to schedule it before it was ever shown.
    RegisterOperation("RestartBtnActive", [this] { RestartBtnActive(); });
}

void LoadingImage::Update() {
    if (!MainText) return;
    // The colour stays, only its alpha breathes.
    MainText->color.a = engine::PingPong(static_cast<float>(time().time) * 0.8f, 1.0f);
}

void LoadingImage::OnDisable() {
    CancelInvoke("RestartBtnActive");
}

void LoadingImage::LoadingActive(bool index) {
    SetMainText(LanguageMgr::Msg(index ? kConnectingMsg : kPleaseWaitMsg));
    LoadingImageSetting();
    gameObject().SetActive(true);
    if (index) Invoke("RestartBtnActive", kRestartDelay);
}

void LoadingImage::LoadingImageSetting() {
    SetTipText(LanguageMgr::Msg(kTipMsg));
}

void LoadingImage::SetLoadingSlider(float val) {
    if (LoadingImageAmount) LoadingImageAmount->SetFillAmount(val);
    // Truncated, not rounded: a load at 0.999 shows 99%. The product stays a float.
    const float percent = val * 100.0f;
    if (LoadText) LoadText->text = base::Decimal(base::TruncToInt(percent)) + "%";
}

void LoadingImage::SetTipText(const std::string& text) {
    if (TipText) TipText->text = text;
}

void LoadingImage::SetMainText(const std::string& text) {
    if (MainText) MainText->text = text;
}

void LoadingImage::RestartBtnActive() {
    if (MainText) {
        const float alpha = MainText->color.a;
        MainText->color = engine::Vec4(1.0f, 0.0f, 0.0f, alpha);
    }
    SetMainText(LanguageMgr::Msg(kConnectionFailedMsg));
    if (ReStartBtn) ReStartBtn->SetActive(true);
}
