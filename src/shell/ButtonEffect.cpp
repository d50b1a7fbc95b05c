#include "shell/ButtonEffect.h"

#include "audio/ObjSoundPlayer.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kPressed = 0.8f;
constexpr float kSwell = 1.2f;
constexpr float kRest = 1.0f;
constexpr float kSpeed = 20.0f;  // a step lasts about 1/20 s
}  // namespace

ButtonEffect::ButtonEffect() {
    RegisterRoutine("DownClick", [this] { return DownClick(); });
    RegisterRoutine("UpClick", [this] { return UpClick(); });
    RegisterRoutine("RecoverClick", [this] { return RecoverClick(); });
}

void ButtonEffect::OnPointerDown(const engine::PointerEventData& /*event*/) {
    const auto* button = gameObject().GetComponent<engine::Button>();
    if (button && !button->IsInteractable()) return;
    StartCoroutine("DownClick");
    clickCheck = true;
}

void ButtonEffect::OnPointerUp(const engine::PointerEventData& /*event*/) {
    if (!clickCheck) return;
    StartCoroutine("UpClick");
    if (soundtype != SOUNDNAME::NULL_ && ObjSoundPlayer::current)
        ObjSoundPlayer::current->SoundPlay(soundtype);
}

void ButtonEffect::OnPointerExit(const engine::PointerEventData& /*event*/) {
    StartCoroutine("RecoverClick");
}

float ButtonEffect::Scale() const {
    return transform().localScale().x;
}

void ButtonEffect::SetScale(float scale) {
    transform().SetLocalScale(engine::Vec3(scale));
}

// The press always starts from the resting size; the other two start from the size
// of each frame, which eases them out. Real frame time, so a hit-stop does not hold
// a button half pressed.
engine::Routine ButtonEffect::DownClick() {
    float t = 0.0f;
    for (;;) {
        t += time().unscaled_delta_time * kSpeed;
        SetScale(engine::Lerp(kRest, kPressed, t));
        if (t >= 1.0f) co_return;
        co_await engine::EndOfFrame{};
    }
}

engine::Routine ButtonEffect::UpClick() {
    float t = 0.0f;
    for (;;) {
        t += time().unscaled_delta_time * kSpeed;
        SetScale(engine::Lerp(Scale(), kSwell, t));
        if (t >= 1.0f) break;
        co_await engine::EndOfFrame{};
    }
    StartCoroutine("RecoverClick");
}

engine::Routine ButtonEffect::RecoverClick() {
    clickCheck = false;
    float t = 0.0f;
    for (;;) {
        t += time().unscaled_delta_time * kSpeed;
        SetScale(engine::Lerp(Scale(), kRest, t));
        if (t >= 1.0f) co_return;
        co_await engine::EndOfFrame{};
    }
}
