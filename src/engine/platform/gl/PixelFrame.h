#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

class Camera;

// How the plane of a world-space element meets the screen's pixels near one point: an
// affine map between the element's own units and drawable pixels (y up). Exact for a
// plane that faces the camera, and close enough over a line of text for any other.
// Glyphs placed through it land on whole pixels, so they are not smeared by filtering.
class PixelFrame {
  public:
    // `to_world` takes the element's own units to world units; `pixel_ratio` is the
    // drawable pixels per screen point. None when the point is behind the camera or the
    // plane is seen edge on.
    static std::optional<PixelFrame> Around(const Camera& camera, const Mat4& to_world, Vec2 local,
                                            float pixel_ratio);
    // A frame from its parts: `pixels_at_origin` is where `origin` lands, the columns of
    // `pixels_per_unit` are the pixel steps of one unit along x and along y.
    PixelFrame(Vec2 origin, Vec2 pixels_at_origin, const glm::mat2& pixels_per_unit);

    Vec2 ToPixels(Vec2 local) const { return pixels_ + to_pixels_ * (local - origin_); }
    // The local step that moves a point by `pixels` on the screen.
    Vec2 LocalStep(Vec2 pixels) const { return to_local_ * pixels; }
    // The nearest local point that lands on a pixel corner.
    Vec2 Snap(Vec2 local) const { return local + LocalStep(glm::round(ToPixels(local)) - ToPixels(local)); }
    // Pixels per local unit, averaged over both directions.
    float Scale() const;
    // True when the element's x axis runs along the screen's rows and y along its columns.
    bool Upright() const;

  private:
    Vec2 origin_;
    Vec2 pixels_;
    glm::mat2 to_pixels_;
    glm::mat2 to_local_;
};

}  // namespace engine
