/*
 * Computes the colour of a fill at a point, along with the small colour operations the drawing
 * code builds on. A Paint is set up by its constructor or a gradient factory, may gain stops
 * through Stop, and is then sampled by At. These ways of making one leave at least one stop in the
 * list, which At relies on when it reads the front.
 */
#include "content/icons/Paint.h"

#include <algorithm>
#include <cmath>

namespace icons {

Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vec4 Shade(const Vec4& c, float t) {
    // The target shares the input's opacity, so mixing leaves alpha alone: t = -0.35 scales r, g
    // and b by 0.65.
    const Vec4 target = t >= 0.0f ? Vec4(1.0f, 1.0f, 1.0f, c.a) : Vec4(0.0f, 0.0f, 0.0f, c.a);
    return Mix(c, target, std::abs(t));
}

Vec4 WithAlpha(const Vec4& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Vec4 Hsv(float hue_deg, float saturation, float value, float alpha) {
    // The second fmod folds negative hues into range: -30 becomes 330, so h = 5.5 and the default
    // case applies.
    const float h = std::fmod(std::fmod(hue_deg, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    Vec4 rgb{0.0f, 0.0f, 0.0f, alpha};
    switch (static_cast<int>(h)) {
        case 0:
            rgb = {c, x, 0.0f, alpha};
            break;
        case 1:
            rgb = {x, c, 0.0f, alpha};
            break;
        case 2:
            rgb = {0.0f, c, x, alpha};
            break;
        case 3:
            rgb = {0.0f, x, c, alpha};
            break;
        case 4:
            rgb = {x, 0.0f, c, alpha};
            break;
        default:
            rgb = {c, 0.0f, x, alpha};
            break;
    }
    return {rgb.r + m, rgb.g + m, rgb.b + m, alpha};
}

Paint::Paint(const Vec4& colour) {
    stops_.emplace_back(0.0f, colour);
}

Paint Paint::Linear(Vec2 from, Vec2 to, const Vec4& a, const Vec4& b) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.from_ = from;
    p.to_ = to;
    p.stops_ = {{0.0f, a}, {1.0f, b}};
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, const Vec4& inner, const Vec4& outer) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.from_ = centre;
    p.radius_ = std::max(radius, 1e-4f);
    p.stops_ = {{0.0f, inner}, {1.0f, outer}};
    return p;
}

Paint& Paint::Stop(float at, const Vec4& colour) {
    // Keeps the list ordered: a stop goes before the closing stop at 1.
    auto it = std::upper_bound(stops_.begin(), stops_.end(), at,
                               [](float v, const std::pair<float, Vec4>& s) { return v < s.first; });
    // A stop at an occupied position lands after the existing one, so two stops at 0.5 give a hard
    // edge.
    stops_.insert(it, {at, colour});
    return *this;
}

Vec4 Paint::At(Vec2 p) const {
    if (kind_ == Kind::Solid) return stops_.front().second;
    float t = 0.0f;
    if (kind_ == Kind::Linear) {
        const Vec2 d = to_ - from_;
        const float len2 = glm::dot(d, d);
        // Coinciding end points would divide by zero; t = 0 gives the first colour instead.
        t = len2 > 0.0f ? glm::dot(p - from_, d) / len2 : 0.0f;
    } else {
        t = glm::length(p - from_) / radius_;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops_.front().first) return stops_.front().second;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].first) {
            const float span = stops_[i].first - stops_[i - 1].first;
            const float local = span > 0.0f ? (t - stops_[i - 1].first) / span : 1.0f;
            return Mix(stops_[i - 1].second, stops_[i].second, local);
        }
    }
    return stops_.back().second;
}

}  // namespace icons
