/*
 * Lays out one UI element by walking from the top of its tree down to it, and converts the result
 * between element, canvas, screen and world coordinates. Of collects the ancestors, Root places
 * the topmost one, and Child is applied once per level, each step building on the placement before
 * it. The conversions start from the canvas rectangle and leave projection to the canvas, or treat
 * canvas units as pixels when there is none.
 */
#include "engine/ui/RectPlacement.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// These defaults mean full stretch (anchors 0 to 1, no extra size), unlike RectTransform's own, so
// an object without that component covers its parent's rectangle.
struct RectValues {
    Vec2 anchorMin{0.0f};
    Vec2 anchorMax{1.0f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{0.0f};
    Vec2 anchoredPosition{0.0f};
};

// An object without a RectTransform fills its parent.
RectValues ValuesOf(const GameObject& object) {
    RectValues v;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        v.anchorMin = rt->anchorMin;
        v.anchorMax = rt->anchorMax;
        v.pivot = rt->pivot;
        v.sizeDelta = rt->sizeDelta;
        v.anchoredPosition = rt->anchoredPosition;
    }
    return v;
}

// Puts the pivot at (0, 0): a pivot of 0.25 on a width of 200 gives x from -50 to 150.
Rect AroundPivot(Vec2 pivot, Vec2 size) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace

RectPlacement RectPlacement::Of(const GameObject& object) {
    // The chain from the object up to its outermost canvas (or to the root).
    std::vector<const GameObject*> chain;
    size_t top = 0;
    const Canvas* canvas = nullptr;
    // The walk does not stop at the first canvas; a later find overwrites an earlier one, so
    // nested canvases are laid out as part of the outermost.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            canvas = c;
            top = chain.size();
        }
        chain.push_back(o);
    }
    if (!canvas) top = chain.size() - 1;
    RectPlacement placement = Root(*chain[top], canvas);
    // Goes from the level below the top down to the object at index 0. When the object is itself
    // the top, the body never runs and the root placement is the answer.
    for (size_t i = top; i-- > 0;)
        placement = placement.Child(*chain[i + 1], *chain[i]);
    return placement;
}

RectPlacement RectPlacement::Root(const GameObject& top, const Canvas* canvas) {
    RectPlacement placement;
    placement.canvas = canvas;
    Vec2 size;
    Vec2 pivot;
    if (canvas) {
        size = canvas->size();
        pivot = canvas->pivot();
    } else {
        const Screen& screen = top.engine().screen();
        size = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
        pivot = ValuesOf(top).pivot;
    }
    placement.local = AroundPivot(pivot, size);
    // Puts the lower left corner at canvas (0, 0), since local.min() is -pivot * size. The top's
    // own anchors, sizeDelta and scale play no part.
    placement.origin = pivot * size;
    return placement;
}

RectPlacement RectPlacement::Child(const GameObject& parent, const GameObject& child) const {
    const RectValues v = ValuesOf(child);
    Vec2 child_size;
    Vec2 pivot_in_parent;
    std::optional<Rect> laid_out;
    // An enabled layout group takes precedence: the child's anchoredPosition then has no effect,
    // and its pivot only decides which point of the given rectangle becomes the origin.
    if (const auto* group = parent.GetComponent<LayoutGroup>(); group && group->enabled())
        laid_out = group->ChildRect(child, local);
    if (laid_out) {
        child_size = laid_out->size();
        pivot_in_parent = laid_out->min() + v.pivot * child_size;
    } else {
        const Vec2 lo = local.min() + v.anchorMin * local.size();
        const Vec2 hi = local.min() + v.anchorMax * local.size();
        child_size = hi - lo + v.sizeDelta;
        // For example, a parent spanning -100 to 100 with anchors 0 to 1, sizeDelta -20, pivot 0.5
        // and no offset gives a size of 180 with the pivot at 0, so the child covers -90 to 90.
        pivot_in_parent = lo + (hi - lo) * v.pivot + v.anchoredPosition;
    }
    RectPlacement placement;
    placement.canvas = canvas;
    placement.origin = ToCanvas(pivot_in_parent);
    // Scales multiply down the tree. The origin above uses the parent's scale alone, so a child's
    // own scale grows it around its pivot without moving the pivot.
    placement.scale = scale * Vec2(child.transform().localScale());
    placement.local = AroundPivot(v.pivot, child_size);
    return placement;
}

bool RectPlacement::FromCanvas(Vec2 canvas_point, Vec2* local_point) const {
    // A zero scale cannot be undone; the output is left untouched.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    *local_point = (canvas_point - origin) / scale;
    return true;
}

Rect RectPlacement::CanvasRect() const {
    // FromCorners sorts the corners, so a negative scale still gives a positive size, and
    // CanvasCorners keeps its order for a mirrored element.
    return Rect::FromCorners(ToCanvas(local.min()), ToCanvas(local.max()));
}

std::array<Vec2, 4> RectPlacement::CanvasCorners() const {
    const Rect r = CanvasRect();
    return {Vec2(r.x, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height),
            Vec2(r.x + r.width, r.y)};
}

Vec3 RectPlacement::CanvasToScreen(Vec2 canvas_point) const {
    return canvas ? canvas->CanvasToScreen(canvas_point) : Vec3(canvas_point, 0.0f);
}

bool RectPlacement::ScreenToCanvas(Vec2 screen, Vec2* canvas_point, float* distance) const {
    if (canvas) return canvas->ScreenToCanvas(screen, canvas_point, distance);
    *canvas_point = screen;
    if (distance) *distance = 0.0f;
    return true;
}

std::array<Vec3, 4> RectPlacement::ScreenCorners() const {
    std::array<Vec3, 4> out;
    const auto corners = CanvasCorners();
    for (size_t i = 0; i < corners.size(); ++i)
        out[i] = CanvasToScreen(corners[i]);
    return out;
}

std::array<Vec3, 4> RectPlacement::WorldCorners() const {
    std::array<Vec3, 4> out;
    const auto corners = CanvasCorners();
    for (size_t i = 0; i < corners.size(); ++i)
        out[i] =
            canvas && canvas->isWorldSpace() ? canvas->CanvasToWorld(corners[i]) : CanvasToScreen(corners[i]);
    return out;
}

Rect RectPlacement::ScreenRect() const {
    const auto corners = ScreenCorners();
    // Starting from a real corner rather than zero keeps the screen origin out of the bounds.
    Vec2 lo(corners[0]);
    Vec2 hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect::FromCorners(lo, hi);
}

bool RectPlacement::ContainsScreenPoint(Vec2 screen) const {
    Vec2 point;
    // Tested on the canvas plane, not against ScreenRect: the bounds of a tilted world canvas also
    // cover pixels outside the element.
    return ScreenToCanvas(screen, &point) && CanvasRect().Contains(point);
}

}  // namespace engine
