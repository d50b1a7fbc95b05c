/*
 * Approximates, around one point of a plane, how local units map to screen pixels. Around projects
 * the point and small steps along x and y through the camera and turns the differences into a
 * matrix; the constructor stores it with its inverse, and Scale and Upright read it.
 */
#include "engine/platform/gl/PixelFrame.h"

#include <cmath>

#include "engine/core/camera.h"

namespace engine {

std::optional<PixelFrame> PixelFrame::Around(const Camera& camera, const Mat4& to_world, Vec2 local,
                                             float pixel_ratio) {
    const auto screen = [&](Vec2 p) {
        return camera.WorldToScreenPoint(Vec3(to_world * Vec4(p, 0.0f, 1.0f)));
    };
    const Vec3 at = screen(local);
    if (at.z <= 0.0f) return std::nullopt;
    // A unit step tells the scale; steps of four pixels then stay local to the point
    // and well above the rounding noise of the projection.
    const Vec2 unit_x = Vec2(screen(local + Vec2(1.0f, 0.0f)) - at);
    const Vec2 unit_y = Vec2(screen(local + Vec2(0.0f, 1.0f)) - at);
    const float reach = std::max(glm::length(unit_x), glm::length(unit_y));
    // Written as a negation so NaN is refused too.
    if (!(reach > 1e-9f)) return std::nullopt;
    // If a unit covers 2 pixels, step is 2 units, moving 4 pixels; dividing by step gives 2 again.
    const float step = 4.0f / reach;
    const Vec2 dx = Vec2(screen(local + Vec2(step, 0.0f)) - at) / step;
    const Vec2 dy = Vec2(screen(local + Vec2(0.0f, step)) - at) / step;
    const glm::mat2 to_pixels(dx * pixel_ratio, dy * pixel_ratio);
    // A plane seen edge-on collapses to a line, and its matrix has no usable inverse.
    if (std::abs(glm::determinant(to_pixels)) < 1e-12f) return std::nullopt;
    return PixelFrame(local, Vec2(at) * pixel_ratio, to_pixels);
}

PixelFrame::PixelFrame(Vec2 origin, Vec2 pixels_at_origin, const glm::mat2& pixels_per_unit)
    : origin_(origin),
      pixels_(pixels_at_origin),
      to_pixels_(pixels_per_unit),
      to_local_(glm::inverse(pixels_per_unit)) {}

float PixelFrame::Scale() const {
    // Root of the area ratio: perpendicular axes of 2 and 8 pixels per unit give 4.
    return std::sqrt(std::abs(glm::determinant(to_pixels_)));
}

bool PixelFrame::Upright() const {
    const float tolerance = 1e-3f * Scale();
    return to_pixels_[0].x > 0.0f && to_pixels_[1].y > 0.0f && std::abs(to_pixels_[0].y) <= tolerance &&
           std::abs(to_pixels_[1].x) <= tolerance;
}

}  // namespace engine
