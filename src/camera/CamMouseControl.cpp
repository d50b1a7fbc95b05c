/*
 * Turns wheel and right-button input into calls on the current CamManager, and runs the one-time
 * hint beside it. Update reads the input first and the hint last, since using either control ends
 * the hint. hint_shown_ is both clock and switch: Start sets it to 0 or -1, and HintDone puts it
 * back to -1 and stores the key.
 */
#include "camera/CamMouseControl.h"

#include "camera/CamManager.h"
#include "camera/CamRotUI.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/prefs/SecureStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "profile/PlayDataManager.h"

namespace {
constexpr int kRightButton = 1;
}  // namespace

bool CamMouseControl::OverOtherUI(engine::Vec2 at) const {
    const engine::Graphic* hit = engine().Service<engine::EventSystem>().Raycast(at);
    return hit && !hit->gameObject().GetComponent<CamRotUI>();
}

void CamMouseControl::Start() {
    const PlayDataManager* data = PlayDataManager::current.get();
    // With no profile to remember it, the hint counts as seen and stays hidden.
    const bool seen = !data || data->store().GetInt(kHintKey, 0) != 0;
    if (Hint) Hint->SetActive(!seen);
    hint_shown_ = seen ? -1.0f : 0.0f;
}

void CamMouseControl::Update() {
    const engine::Input& input = engine().input();
    CamManager* rig = CamManager::current.get();
    bool used = false;

    // The wheel over a window or the HUD belongs to them; the zoom strip is the camera's own.
    const float wheel = input.scrollDelta();
    if (wheel != 0.0f && rig && !OverOtherUI(input.pointerPosition())) {
        // Wheel forward narrows the view, as a drag up does.
        rig->OnDragSize(wheel * wheel_step);
        used = true;
    }

    const engine::Vec2 at = input.pointerPosition();
    if (input.GetMouseButtonDown(kRightButton)) {
        dragging_ = true;
        // Starting from the press point keeps the first move from jumping by the distance from an
        // older drag.
        last_ = at;
    }
    if (!input.GetMouseButton(kRightButton)) dragging_ = false;
    if (dragging_ && at != last_) {
        // 100 pixels to the right ask for 5 degrees; the rig clamps the total.
        if (rig) rig->OnDragRot((at.x - last_.x) * turn_per_pixel);
        last_ = at;
        used = true;
    }

    if (hint_shown_ < 0.0f) return;
    // Unscaled time keeps the hit-stop from stretching the hint.
    hint_shown_ += time().unscaled_delta_time;
    if (used || hint_shown_ >= hint_time) HintDone();
}

void CamMouseControl::HintDone() {
    hint_shown_ = -1.0f;
    if (Hint) Hint->SetActive(false);
    if (PlayDataManager* data = PlayDataManager::current.get()) data->store().SetInt(kHintKey, 1);
}
