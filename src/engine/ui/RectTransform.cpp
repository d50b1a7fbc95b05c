/*
 * Edits an element's anchors, offsets and position, and answers questions about where it lies.
 * Each query builds a new RectPlacement from the current values of the whole parent chain, so
 * several queries in a row repeat that walk; taking placement() once avoids this. The setters
 * write only this component's public fields, which the next query picks up.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/game_object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectPlacement.h"

namespace engine {

void RectTransform::SetOffsetMin(Vec2 value) {
    // Moves the lower left corner and keeps the upper right one. With pivot 0.5, size 100 and
    // position 0, changing the offset from -50 to -70 gives size 120 and position -10, so the
    // other corner stays at 50.
    const Vec2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch(const RectOffset& margins) {
    // The offsets are measured from the anchors, so together these calls fix the margins whatever
    // the earlier size or position; each offset call leaves the other's corner alone.
    SetAnchors(Vec2(0.0f), Vec2(1.0f));
    SetOffsetMin({margins.left, margins.bottom});
    SetOffsetMax({-margins.right, -margins.top});
}

RectPlacement RectTransform::placement() const {
    return RectPlacement::Of(gameObject());
}

Rect RectTransform::rect() const {
    return placement().local;
}

Rect RectTransform::canvasRect() const {
    return placement().CanvasRect();
}

Rect RectTransform::screenRect() const {
    return placement().ScreenRect();
}

std::array<Vec3, 4> RectTransform::ScreenCorners() const {
    return placement().ScreenCorners();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    return placement().WorldCorners();
}

Vec2 RectTransform::screenPosition() const {
    const RectPlacement p = placement();
    return Vec2(p.CanvasToScreen(p.origin));
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    const RectPlacement p = placement();
    Vec2 target;
    if (!p.ScreenToCanvas(screen, &target)) return;
    // The parent's scale turns a move in canvas units into one in our parent's units.
    const Vec3 own_scale = transform().localScale();
    if (own_scale.x == 0.0f || own_scale.y == 0.0f) return;
    // p.scale includes the element's own scale, which does not affect how far anchoredPosition
    // moves it. With a total of 6 and an own scale of 3, the parent's is 2, and a move of 10
    // canvas units adds 5.
    const Vec2 parent_scale = p.scale / Vec2(own_scale.x, own_scale.y);
    if (parent_scale.x == 0.0f || parent_scale.y == 0.0f) return;
    anchoredPosition += (target - p.origin) / parent_scale;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return placement().ContainsScreenPoint(screen);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2* local) const {
    const RectPlacement p = placement();
    Vec2 point;
    // `local` is written only when both steps succeed.
    return p.ScreenToCanvas(screen, &point) && p.FromCanvas(point, local);
}

Canvas* RectTransform::canvas() const {
    return Canvas::Of(gameObject());
}

}  // namespace engine
