#pragma once

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box; empty until a point is added.
struct Bounds {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};
    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    void Add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.valid()) return;
        Add(b.min);
        Add(b.max);
    }
};

// The part two boxes share; an invalid box when they do not meet.
Bounds Intersect(const Bounds& a, const Bounds& b);

// The world box around a local box moved by `model`.
Bounds TransformBounds(const Vec3& local_min, const Vec3& local_max, const Mat4& model);

// The light's view and orthographic projection for a shadow map: it holds the
// shadow casters (at most `max_extent` across, around their middle) and reaches
// every receiver along the light. Its window moves in whole texels of a map of
// `resolution`, so shadow edges do not crawl as the casters move.
Mat4 FitShadowViewProjection(const Vec3& light_direction, const Bounds& casters, const Bounds& receivers,
                             int resolution, float max_extent = 40.0f);

}  // namespace engine
