/*
 * Keeps an image's fill amount in range, works out which part of a rectangle a straight fill
 * shows, and sizes the element to its sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is tested first because clamp's comparisons would let it through.
    fill_amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::VisibleRect(const Rect& full) const {
    if (type != ImageType::Filled) return full;
    Rect r = full;
    if (fillMethod == FillMethod::Horizontal) {
        r.width = full.width * fill_amount_;
        // The far edge stays put: x 10, width 200 and a fill of 0.25 give a width of 50 from x
        // 160.
        if (fillOrigin == 1) r.x = full.x + full.width - r.width;
    } else if (fillMethod == FillMethod::Vertical) {
        r.height = full.height * fill_amount_;
        if (fillOrigin == 1) r.y = full.y + full.height - r.height;
    }
    return r;
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->sizeDelta = Vec2(static_cast<float>(sprite->width), static_cast<float>(sprite->height));
}

}  // namespace engine
