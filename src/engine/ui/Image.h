#pragma once

#include "engine/resources/assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture, tinted by the graphic's colour. A filled image shows only a part of
// itself: `fillAmount` (0..1) of its width, its height or, radially, of a full turn.
class Image : public Graphic {
  public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fill_amount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);
    // The part of `full` a horizontal or vertical fill shows (the whole of it for
    // a simple image; a radial fill is cut by the renderer).
    Rect VisibleRect(const Rect& full) const;
    // Gives the element the sprite's size in pixels.
    void SetNativeSize();

  private:
    float fill_amount_ = 1.0f;
};

}  // namespace engine
