#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/icons/Paint.h"
#include "content/icons/Shape.h"
#include "engine/resources/assets.h"

namespace icons {

// An RGBA picture drawn with anti-aliased shapes. Drawing is in units: the whole
// canvas spans `units_across` of them horizontally (64 by default, so a design made
// for 64 px draws the same at any size), y pointing down. A `Frame` moves, turns,
// scales or mirrors the units for what is drawn while it lives.
class Canvas {
  public:
    Canvas(int width, int height, float units_across = 64.0f);

    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // The outline of the shape, `width` units thick, centred on its edge.
    void Stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1.0f);
    // A soft halo that fades out over `radius` units around the shape (and fills it).
    void Glow(const Shape& shape, float radius, const Vec4& colour);
    // Makes what the shape covers transparent again.
    void Cut(const Shape& shape);
    // Lays one pixel (straight alpha, in pixel coordinates) over what is there.
    void Blend(int x, int y, const Vec4& colour);

    // The colour of a pixel, straight (not premultiplied) alpha.
    Vec4 PixelAt(int x, int y) const;
    // RGBA8, rows from the top, straight alpha.
    engine::Texture ToTexture(std::string name) const;

    // Local units: the point `centre` of the current units becomes the origin and one
    // local unit spans `size` current units; turned clockwise by `deg`, mirrored left to
    // right when `mirror`. The canvas goes back to its previous units when the frame ends.
    class Frame {
      public:
        Frame(Canvas& canvas, Vec2 centre, float size, float deg = 0.0f, bool mirror = false);
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

      private:
        Canvas& canvas_;
        struct Saved {
            Vec2 ax, ay, origin;
            float scale;
        } saved_;
    };

  private:
    // Paints pixels near the shape with coverage(signed distance in pixels) of the paint.
    void Cover(const Shape& shape, float margin_units, const std::function<float(float)>& coverage,
               const Paint& paint, float opacity, bool erase);

    int width_;
    int height_;
    std::vector<Vec4> premultiplied_;
    // Units to pixels: pixel = origin + ax * x + ay * y; `scale` is pixels per unit.
    Vec2 ax_;
    Vec2 ay_;
    Vec2 origin_{0.0f};
    float scale_;
};

}  // namespace icons
