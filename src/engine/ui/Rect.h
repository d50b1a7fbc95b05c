#pragma once

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle; (x, y) is its lower left corner, y grows upward as
// screen pixels do.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromCorners(Vec2 a, Vec2 b) {
        const Vec2 lo = glm::min(a, b);
        const Vec2 hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside; an empty rectangle contains nothing.
    bool Contains(Vec2 p) const {
        return width > 0.0f && height > 0.0f && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Whether `inner` lies within this rectangle, its edges allowed `slack` beyond.
    bool Encloses(const Rect& inner, float slack = 0.0f) const {
        return inner.x >= x - slack && inner.y >= y - slack && inner.x + inner.width <= x + width + slack &&
               inner.y + inner.height <= y + height + slack;
    }
    // Whether the two share more than `slack` along both axes (touching edges do not).
    bool Overlaps(const Rect& other, float slack = 0.0f) const {
        return x + slack < other.x + other.width && other.x + slack < x + width &&
               y + slack < other.y + other.height && other.y + slack < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Space kept free inside a container's edges.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

}  // namespace engine
