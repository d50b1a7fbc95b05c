/*
 * Answers a graphic's questions about layout, canvas and visibility by searching its object and
 * parents afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

RectPlacement Graphic::placement() const {
    return RectPlacement::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

float Graphic::EffectiveAlpha() const {
    // A colour alpha of 0.5 under a group of 0.8 gives 0.4.
    return color.a * CanvasGroup::AlphaAt(gameObject());
}

bool Graphic::IsRaycastTarget() const {
    return raycastTarget && isActiveAndEnabled() && CanvasGroup::RaycastsAllowedAt(gameObject());
}

}  // namespace engine
