#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/RectPlacement.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas. Only raycast targets take part in
// pointer hit tests.
class Graphic : public Component {
  public:
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    RectPlacement placement() const;
    Canvas* canvas() const;
    // The colour's alpha times the canvas groups above.
    float EffectiveAlpha() const;
    // Active, enabled, a raycast target and not let through by a canvas group.
    bool IsRaycastTarget() const;
};

}  // namespace engine
