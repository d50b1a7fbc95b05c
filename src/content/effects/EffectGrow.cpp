/*
 * Drives an object's scale along a size curve: Start stores the scale the curve multiplies and
 * shows age zero, then Update advances the age and Show applies size and drift.
 */
#include "content/effects/EffectGrow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void EffectGrow::Start() {
    rest_scale_ = transform().localScale();
    Show(0.0f);
}

void EffectGrow::Update() {
    age_ += time().delta_time;
    Show(age_);
}

float EffectGrow::SizeAt(float seconds) const {
    const float t = seconds - timing_.delay;
    if (t < 0.0f) return 0.0f;
    if (t < timing_.grow) {
        const float x = t / timing_.grow;
        return timing_.from + (timing_.peak - timing_.from) * (1.0f - (1.0f - x) * (1.0f - x));
    }
    // With the default timing, t = 0.3 gives x = 0.5 and 0.75 of peak. A fade of zero takes x = 1,
    // so the size drops to nothing without a division by zero.
    const float x = timing_.fade > 0.0f ? (t - timing_.grow) / timing_.fade : 1.0f;
    return timing_.peak * std::max(0.0f, 1.0f - x * x);
}

void EffectGrow::Show(float seconds) {
    transform().SetLocalScale(rest_scale_ * SizeAt(seconds));
    const float moving = std::max(0.0f, seconds - timing_.delay);
    if (timing_.rise != engine::Vec3(0.0f) && moving > 0.0f)
        transform().SetLocalPosition(transform().localPosition() + timing_.rise * time().delta_time);
}
