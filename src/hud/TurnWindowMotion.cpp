/*
 * Turns the animator's current state and its progress into openness_, from 0 to 1, and sets the
 * window's height from it.
 */
#include "hud/TurnWindowMotion.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/RectTransform.h"

void TurnWindowMotion::Awake() {
    // The position found at start counts as the open one, so it must be read before Place first
    // lifts the window.
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>())
        shownY_ = rect->anchoredPosition.y;
    Place();
}

void TurnWindowMotion::LateUpdate() {
    if (!animator) return;
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    if (animator->IsInState(kShown)) {
        openness_ = 1.0f;
    } else if (animator->IsInState(kOpening)) {
        openness_ = t;
    } else if (animator->IsInState(kClosing)) {
        openness_ = 1.0f - t;
    } else {
        openness_ = 0.0f;
    }
    Place();
}

// With a lift of 96, an openness of 0.25 puts the window 0.75 * 96 = 72 units above its open
// position.
void TurnWindowMotion::Place() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y = shownY_ + (1.0f - openness_) * hiddenLift;
}
