/*
 * Drives the shared tooltip window, which SetTip fills, activates and places and DisableWindow
 * hides. Placement is done in screen coordinates: the window's pivot goes onto the anchor's
 * position, and KeepOnCanvas then moves the window back by as much as it sticks out. Awake hides
 * the window only for the instance that succeeds in claiming current.
 */
#include "hud/ToolTipManager.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// How far `inner` must move to lie inside `outer` (no move along an axis where it
// is larger than `outer`: its lower or left edge stays visible).
float ShiftInto(float lo, float size, float outer_lo, float outer_size) {
    if (size >= outer_size) return outer_lo - lo;
    if (lo < outer_lo) return outer_lo - lo;
    // A window from 90 to 120 on a canvas from 0 to 100 gets 100 - 120 = -20 and then ends exactly
    // at the edge.
    if (lo + size > outer_lo + outer_size) return outer_lo + outer_size - (lo + size);
    return 0.0f;
}

// Keeps a window of a screen canvas on the screen.
void KeepOnCanvas(engine::RectTransform& window) {
    const engine::Canvas* canvas = window.canvas();
    if (!canvas || canvas->isWorldSpace()) return;
    // Both corners are converted to the screen because screenRect is compared with them, so the
    // canvas's own scale does not distort the result.
    const engine::Vec3 lo = canvas->CanvasToScreen(engine::Vec2(0.0f));
    const engine::Vec3 hi = canvas->CanvasToScreen(canvas->size());
    const engine::Rect r = window.screenRect();
    const engine::Vec2 shift(ShiftInto(r.x, r.width, lo.x, hi.x - lo.x),
                             ShiftInto(r.y, r.height, lo.y, hi.y - lo.y));
    if (shift != engine::Vec2(0.0f)) window.SetScreenPosition(window.screenPosition() + shift);
}

}  // namespace

void ToolTipManager::Awake() {
    if (!engine::ClaimCurrent(current, this, log(), "Not Single ToolTipManager")) return;
    DisableWindow();
}

void ToolTipManager::SetTip(engine::GameObject* anchor, engine::SpritePtr image, const std::string& name,
                            const std::string& subname, const std::string& contents, float pivot_x,
                            float pivot_y) {
    if (TipImage) TipImage->sprite = std::move(image);
    if (NameText) NameText->text = name;
    if (NameSubText) NameSubText->text = subname;
    if (ContentsText) ContentsText->text = contents;
    if (!TipWindow) return;
    TipWindow->SetActive(true);
    auto* window = TipWindow->GetComponent<engine::RectTransform>();
    if (!window) return;
    // The pivot has to be set before the position, since it is the pivot point that
    // SetScreenPosition places.
    window->pivot = engine::Vec2(pivot_x, pivot_y);
    // Without an anchor, or with one that has no RectTransform, the window is still shown but
    // stays where it was last.
    if (const auto* at = anchor ? anchor->GetComponent<engine::RectTransform>() : nullptr) {
        window->SetScreenPosition(at->screenPosition());
        KeepOnCanvas(*window);
    }
}

void ToolTipManager::DisableWindow() {
    if (TipWindow) TipWindow->SetActive(false);
}
