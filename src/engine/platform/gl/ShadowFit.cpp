/*
 * Fits an orthographic light window around the shadow casters. FitShadowViewProjection turns the
 * boxes into light space, takes width and height from the casters and depth from casters and
 * receivers together, then snaps the window to the texel grid. TransformBounds and Intersect
 * prepare world boxes for it.
 */
#include "engine/platform/gl/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
std::array<Vec3, 8> Corners(const Vec3& lo, const Vec3& hi) {
    return {Vec3(lo.x, lo.y, lo.z), Vec3(hi.x, lo.y, lo.z), Vec3(lo.x, hi.y, lo.z), Vec3(hi.x, hi.y, lo.z),
            Vec3(lo.x, lo.y, hi.z), Vec3(hi.x, lo.y, hi.z), Vec3(lo.x, hi.y, hi.z), Vec3(hi.x, hi.y, hi.z)};
}
}  // namespace

Bounds Intersect(const Bounds& a, const Bounds& b) {
    Bounds out;
    if (!a.valid() || !b.valid()) return out;
    out.min = glm::max(a.min, b.min);
    out.max = glm::min(a.max, b.max);
    // Boxes that merely touch still count as meeting, because valid() accepts min equal to max.
    if (!out.valid()) return Bounds{};
    return out;
}

Bounds TransformBounds(const Vec3& local_min, const Vec3& local_max, const Mat4& model) {
    Bounds b;
    // All eight corners are needed: after a rotation any of them can be the outermost.
    for (const Vec3& c : Corners(local_min, local_max))
        b.Add(Vec3(model * Vec4(c, 1.0f)));
    return b;
}

Mat4 FitShadowViewProjection(const Vec3& light_direction, const Bounds& casters, const Bounds& receivers,
                             int resolution, float max_extent) {
    Vec3 dir =
        glm::length(light_direction) > 1e-6f ? glm::normalize(light_direction) : Vec3(0.0f, -1.0f, 0.0f);
    // A nearly vertical light would be parallel to kUp and leave the rotation undefined.
    const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
    // Rotation only, with no eye position: the texel grid then stays fixed in the world while the
    // casters move.
    const Mat4 view = glm::mat4_cast(glm::inverse(LookRotation(dir, up)));
    const auto to_light = [&](const Vec3& p) { return Vec3(view * Vec4(p, 1.0f)); };

    Bounds box;  // casters, in light space
    if (casters.valid()) {
        for (const Vec3& c : Corners(casters.min, casters.max))
            box.Add(to_light(c));
    } else {
        box.Add(Vec3(-1.0f));
        box.Add(Vec3(1.0f));
    }
    float z_min = box.min.z;
    float z_max = box.max.z;
    // Receivers stretch the depth range alone; widening the window for them would cost sharpness.
    if (receivers.valid()) {
        for (const Vec3& c : Corners(receivers.min, receivers.max)) {
            const Vec3 p = to_light(c);
            z_min = std::min(z_min, p.z);
            z_max = std::max(z_max, p.z);
        }
    }
    const Vec2 centre = (Vec2(box.min) + Vec2(box.max)) * 0.5f;
    float half = std::max(box.max.x - box.min.x, box.max.y - box.min.y) * 0.5f + 0.5f;
    half = std::min(half, max_extent * 0.5f);
    // Casters 10.4 wide give 5.2 + 0.5 = 5.7, rounded up to 6, so a 1024 map has texels of 12 /
    // 1024 units.
    half = std::ceil(half);  // whole units: the window's size changes seldom
    const float texel = 2.0f * half / static_cast<float>(std::max(resolution, 1));
    const Vec2 snapped = glm::floor(centre / texel) * texel;
    const Mat4 projection = glm::orthoLH_NO(snapped.x - half, snapped.x + half, snapped.y - half,
                                            snapped.y + half, z_min - 1.0f, z_max + 1.0f);
    return projection * view;
}

}  // namespace engine
