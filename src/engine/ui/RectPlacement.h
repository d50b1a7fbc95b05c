#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// Where one UI element lies on its canvas after layout: a point p of the element
// (measured from its pivot, in its own units) lies at origin + scale * p in canvas
// units. Objects without a RectTransform fill their parent; elements on no canvas
// are laid out on the screen at one pixel per unit.
struct RectPlacement {
    const Canvas* canvas = nullptr;  // root canvas, or none
    Vec2 origin{0.0f};               // the pivot, in canvas units
    Vec2 scale{1.0f};
    Rect local;  // the element's own rectangle around its pivot

    static RectPlacement Of(const GameObject& object);
    // The placement of the top of a tree: a canvas, or an object on no canvas.
    static RectPlacement Root(const GameObject& top, const Canvas* canvas);
    // The placement of `child`, given that this is the placement of its parent.
    RectPlacement Child(const GameObject& parent, const GameObject& child) const;

    Vec2 ToCanvas(Vec2 local_point) const { return origin + scale * local_point; }
    bool FromCanvas(Vec2 canvas_point, Vec2* local_point) const;
    Rect CanvasRect() const;
    // Lower left, upper left, upper right, lower right.
    std::array<Vec2, 4> CanvasCorners() const;

    Vec3 CanvasToScreen(Vec2 canvas_point) const;
    bool ScreenToCanvas(Vec2 screen, Vec2* canvas_point, float* distance = nullptr) const;
    std::array<Vec3, 4> ScreenCorners() const;
    std::array<Vec3, 4> WorldCorners() const;
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
};

}  // namespace engine
