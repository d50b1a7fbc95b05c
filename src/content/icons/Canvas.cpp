/*
 * Rasterises shapes given as signed distances into a premultiplied pixel buffer. A current frame
 * (origin, two axes and a scale) maps drawing units to pixels; Frame objects nest it and put it
 * back when they end. Fill, Stroke, Glow and Cut differ only in how they turn distance into
 * coverage, and all run through Cover. PixelAt and ToTexture undo the premultiplication on the way
 * out.
 */
#include "content/icons/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace icons {

// Both axes take their scale from the width, so units stay square: 128 pixels over 64 units is 2
// pixels a unit, down as well as across. Sizes below 1 are raised to 1.
Canvas::Canvas(int width, int height, float units_across)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      premultiplied_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Vec4(0.0f)),
      ax_(static_cast<float>(width_) / units_across, 0.0f),
      ay_(0.0f, static_cast<float>(width_) / units_across),
      scale_(static_cast<float>(width_) / units_across) {}

Canvas::Frame::Frame(Canvas& canvas, Vec2 centre, float size, float deg, bool mirror)
    : canvas_(canvas), saved_{canvas.ax_, canvas.ay_, canvas.origin_, canvas.scale_} {
    const float rad = deg * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    // Local axes in the current units: x turned by deg (clockwise on screen), y after it.
    const Vec2 lx = Vec2(c, s) * size * (mirror ? -1.0f : 1.0f);
    // Mirroring negates x alone, which keeps the axes perpendicular and equal in length, as
    // Cover's inverse requires.
    const Vec2 ly = Vec2(-s, c) * size;
    // Works from the saved axes, since the canvas's own are overwritten as these lines run.
    canvas.origin_ = saved_.origin + saved_.ax * centre.x + saved_.ay * centre.y;
    canvas.ax_ = saved_.ax * lx.x + saved_.ay * lx.y;
    canvas.ay_ = saved_.ax * ly.x + saved_.ay * ly.y;
    canvas.scale_ = saved_.scale * std::abs(size);
}

// Restores what was current at construction, so nested frames must end in reverse order.
Canvas::Frame::~Frame() {
    canvas_.ax_ = saved_.ax;
    canvas_.ay_ = saved_.ay;
    canvas_.origin_ = saved_.origin;
    canvas_.scale_ = saved_.scale;
}

void Canvas::Cover(const Shape& shape, float margin_units, const std::function<float(float)>& coverage,
                   const Paint& paint, float opacity, bool erase) {
    // A frame of size zero draws nothing; going on would divide by zero below.
    if (scale_ <= 0.0f) return;
    const Bounds b = shape.bounds.Grown(margin_units);
    // All four corners are mapped because a turned frame can make any of them the extreme one.
    const Vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2& c : corners) {
        const Vec2 px = origin_ + ax_ * c.x + ay_ * c.y;
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // One spare pixel on each side leaves room for soft edges, and clamping keeps the indices
    // inside the buffer. A shape wholly outside gives an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi.y)) + 1);
    // The axes are orthogonal and of equal length, so the inverse is the transpose over scale².
    const float inv = 1.0f / (scale_ * scale_);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 d = Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - origin_;
            const Vec2 local(glm::dot(d, ax_) * inv, glm::dot(d, ay_) * inv);
            // Distances are converted to pixels here, so edges are equally soft at every frame
            // size.
            const float cov = coverage(shape.distance(local) * scale_) * opacity;
            if (cov <= 0.0f) continue;
            Vec4& dst =
                premultiplied_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            if (erase) {
                // Scales colour and alpha together, as premultiplied storage needs.
                dst *= 1.0f - std::min(cov, 1.0f);
                continue;
            }
            const Vec4 src = paint.At(local);
            const float a = std::clamp(src.a * cov, 0.0f, 1.0f);
            // Source over destination: white at alpha 0.5 over opaque black leaves 0.5 grey with
            // alpha 1.
            dst = Vec4(src.r * a, src.g * a, src.b * a, a) + dst * (1.0f - a);
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    // A pixel centre on the edge is half covered; coverage reaches 1 half a pixel inside and 0
    // half a pixel outside.
    Cover(
        shape, 0.0f, [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }, paint, opacity, false);
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
    const float half_px = width * 0.5f * scale_;
    Cover(
        shape, width * 0.5f,
        [half_px](float d) { return std::clamp(0.5f - (std::abs(d) - half_px), 0.0f, 1.0f); }, paint, opacity,
        false);
}

void Canvas::Glow(const Shape& shape, float radius, const Vec4& colour) {
    // The floor keeps the division below finite when the radius is zero.
    const float r_px = std::max(radius * scale_, 1e-3f);
    Cover(
        shape, radius,
        [r_px](float d) {
            if (d <= 0.0f) return 1.0f;
            const float t = 1.0f - d / r_px;
            // Squared falloff: halfway out the glow is down to a quarter.
            return t > 0.0f ? t * t : 0.0f;
        },
        colour, 1.0f, false);
}

void Canvas::Cut(const Shape& shape) {
    Cover(
        shape, 0.0f, [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }, Vec4(0.0f), 1.0f, true);
}

void Canvas::Blend(int x, int y, const Vec4& colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Vec4& dst = premultiplied_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    const float a = std::clamp(colour.a, 0.0f, 1.0f);
    dst = Vec4(colour.r * a, colour.g * a, colour.b * a, a) + dst * (1.0f - a);
}

Vec4 Canvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
    const Vec4& p =
        premultiplied_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // Clear pixels have no colour to recover, and dividing by their alpha would fail.
    if (p.a <= 0.0f) return Vec4(0.0f);
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

engine::Texture Canvas::ToTexture(std::string name) const {
    engine::Texture t;
    t.name = std::move(name);
    t.width = width_;
    t.height = height_;
    t.rgba.resize(premultiplied_.size() * 4);
    size_t i = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec4 c = PixelAt(x, y);
            // Clamped before rounding so that the value fits a byte; 0.5 becomes 128.
            for (int k = 0; k < 4; ++k)
                t.rgba[i++] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    }
    return t;
}

}  // namespace icons
