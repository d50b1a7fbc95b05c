#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
struct RectPlacement;

// The rectangle of a UI element, relative to its parent's rectangle: the anchors
// are fractions (0..1) of the parent's rectangle, the pivot a fraction of the
// element's own; `anchoredPosition` moves the pivot away from the anchors'
// reference point and `sizeDelta` is the size beyond the anchors' span. Units are
// canvas units. The object's Transform scale (x, y) scales the element around its
// pivot; its position and rotation are not used below a canvas.
//
// Nothing is cached: every query lays the element out from the current values,
// so a renderer or a hit test always sees this frame's state.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};

    // Lower left and upper right corners relative to the anchors.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by the given margins.
    void Stretch(const RectOffset& margins = {});

    // The element's rectangle around its pivot, in its own unscaled units.
    Rect rect() const;
    // In canvas units, origin at the lower left corner of the canvas.
    Rect canvasRect() const;
    // In screen pixels; for a world canvas the bounds of the projected corners.
    Rect screenRect() const;
    // Lower left, upper left, upper right, lower right, in pixels (z: distance
    // from the camera for world canvases, 0 for screen canvases).
    std::array<Vec3, 4> ScreenCorners() const;
    // The same corners in the world (world canvases) or as pixels (screen).
    std::array<Vec3, 4> WorldCorners() const;
    // The pivot on the screen, and moving the element so its pivot lands on a
    // screen point (for example a world position projected by the camera).
    Vec2 screenPosition() const;
    void SetScreenPosition(Vec2 screen);

    bool ContainsScreenPoint(Vec2 screen) const;
    // The screen point in this element's own units, measured from its pivot;
    // false when the point does not reach the canvas (behind a world canvas).
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2* local) const;

    // The root canvas the element is on, or none.
    Canvas* canvas() const;
    RectPlacement placement() const;
};

}  // namespace engine
