#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace icons {

using engine::Vec2;
using engine::Vec4;

// A colour from 0xRRGGBB and an opacity.
constexpr Vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
Vec4 Mix(const Vec4& a, const Vec4& b, float t);
// Towards white (t > 0) or black (t < 0), keeping the opacity.
Vec4 Shade(const Vec4& c, float t);
Vec4 WithAlpha(const Vec4& c, float alpha);
// A colour of the given hue (degrees), saturation and value, all but hue 0..1.
Vec4 Hsv(float hue_deg, float saturation, float value, float alpha = 1.0f);

// What a shape is filled with: one colour or a gradient through colour stops, in the
// drawing units of the place where it is used.
class Paint {
  public:
    Paint(const Vec4& colour);  // NOLINT(google-explicit-constructor): a colour is a paint
    static Paint Linear(Vec2 from, Vec2 to, const Vec4& a, const Vec4& b);
    static Paint Radial(Vec2 centre, float radius, const Vec4& inner, const Vec4& outer);
    // Adds a stop at `at` (0..1 along the gradient); stops must come in order.
    Paint& Stop(float at, const Vec4& colour);

    Vec4 At(Vec2 p) const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Paint() = default;
    Kind kind_ = Kind::Solid;
    Vec2 from_{0.0f};
    Vec2 to_{0.0f};
    float radius_ = 1.0f;
    std::vector<std::pair<float, Vec4>> stops_;
};

}  // namespace icons
