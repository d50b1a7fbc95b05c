#pragma once

#include "engine/resources/assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture, tinted by the graphic's colour. A filled image shows only a part of
// itself: `fillAmount` (0..1) of its width, its height or, radially, of a full turn.
// A sliced image keeps its sprite's border at its size (one sprite pixel per canvas
// unit, divided by `pixelsPerUnitMultiplier`) and stretches the edges and the centre;
// a sprite without a border draws as a simple image.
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
    // Sliced: sprite pixels per canvas unit of the border (2 draws a picture made at
    // twice the size with its border at half).
    float pixelsPerUnitMultiplier = 1.0f;
    // Sliced: false leaves the centre out (a frame only).
    bool fillCenter = true;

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
