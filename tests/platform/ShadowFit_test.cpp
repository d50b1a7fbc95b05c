// The light's window for the shadow map: it holds the casters, reaches the
// receivers, keeps a bounded size and moves in whole texels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/gl/ShadowFit.h"

namespace {

using engine::Bounds;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Grows an empty Bounds by both corners. A default Bounds is not valid, as BoxesShareWhatOverlaps
// relies on, so the result spans just these two points.
Bounds Box(Vec3 lo, Vec3 hi) {
    Bounds b;
    b.Add(lo);
    b.Add(hi);
    return b;
}

// Divides by w to get normalized device coordinates, where the map covers -1 to 1 on each axis.
// The tests compare against that range.
Vec3 Project(const Mat4& m, Vec3 p) {
    const Vec4 c = m * Vec4(p, 1.0f);
    return Vec3(c) / c.w;
}

TEST(ShadowFit, CastersFitInsideAndReceiversAreReached) {
    const Bounds casters = Box({-3.0f, 0.0f, 2.0f}, {3.0f, 2.0f, 9.0f});
    const Bounds receivers = Box({-20.0f, -0.5f, -5.0f}, {20.0f, 0.0f, 25.0f});
    for (const Vec3& light : {Vec3(0.0f, -1.0f, 0.0f), Vec3(0.35f, -0.85f, 0.4f), Vec3(1.0f, -0.1f, 0.0f)}) {
        const Mat4 m = engine::FitShadowViewProjection(light, casters, receivers, 1024);
        // The three low bits of i pick low or high on x, y and z, so i = 5 gives (3, 0, 9). The
        // literals must match the casters box above.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? 3.0f : -3.0f, (i & 2) ? 2.0f : 0.0f, (i & 4) ? 9.0f : 2.0f);
            const Vec3 p = Project(m, corner);
            EXPECT_LE(std::abs(p.x), 1.0f) << light.x;
            EXPECT_LE(std::abs(p.y), 1.0f) << light.x;
            EXPECT_LT(std::abs(p.z), 1.0f) << light.x;
            // Receivers are held to the depth range alone. Sideways they may lie outside the
            // window, which is sized for the casters.
            const Vec3 far_corner((i & 1) ? 20.0f : -20.0f, (i & 2) ? 0.0f : -0.5f, (i & 4) ? 25.0f : -5.0f);
            EXPECT_LT(std::abs(Project(m, far_corner).z), 1.0f) << light.x;
        }
        // Deeper along the light is further in the map.
        EXPECT_LT(Project(m, Vec3(0.0f, 1.0f, 5.0f) - light).z, Project(m, Vec3(0.0f, 1.0f, 5.0f) + light).z);
    }
}

TEST(ShadowFit, BoxesShareWhatOverlaps) {
    const Bounds a = Box({0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    const Bounds shared = engine::Intersect(a, Box({2.0f, -1.0f, 3.0f}, {6.0f, 1.0f, 9.0f}));
    ASSERT_TRUE(shared.valid());
    // The larger of the two minimums and the smaller of the two maximums on each axis: x runs from
    // max(0, 2) = 2 to min(4, 6) = 4.
    EXPECT_EQ(shared.min, Vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(shared.max, Vec3(4.0f, 1.0f, 4.0f));
    // The gap on x alone, from 4 to 5, is enough to leave nothing shared, though y and z overlap.
    EXPECT_FALSE(engine::Intersect(a, Box({5.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 1.0f})).valid());
    EXPECT_FALSE(engine::Intersect(a, Bounds{}).valid());
}

TEST(ShadowFit, HugeCastersAreCutToTheLargestWindow) {
    const Bounds casters = Box({-500.0f, 0.0f, -500.0f}, {500.0f, 1.0f, 500.0f});
    const Mat4 m = engine::FitShadowViewProjection({0.0f, -1.0f, 0.0f}, casters, casters, 1024, 40.0f);
    // 40 units across the light's window: from one edge of the map to the other.
    const engine::Vec2 a(Project(m, Vec3(20.0f, 0.0f, 0.0f)));
    const engine::Vec2 b(Project(m, Vec3(-20.0f, 0.0f, 0.0f)));
    // The full map is 2 wide in device coordinates. Taking the length over x and y keeps the check
    // independent of how the map is turned about the light.
    EXPECT_NEAR(glm::length(a - b), 2.0f, 0.05f);
}

TEST(ShadowFit, TheWindowMovesInWholeTexels) {
    const int resolution = 1024;
    const Bounds receivers = Box({-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f});
    const Mat4 base = engine::FitShadowViewProjection({0.0f, -1.0f, 0.0f}, Box({-2, 0, -2}, {2, 2, 2}),
                                                      receivers, resolution);
    const Vec3 fixed(0.3f, 0.0f, 0.7f);
    for (float shift : {0.001f, 0.013f, 0.2f}) {
        const Mat4 moved = engine::FitShadowViewProjection(
            {0.0f, -1.0f, 0.0f}, Box({-2 + shift, 0, -2 + shift}, {2 + shift, 2, 2 + shift}), receivers,
            resolution);
        // Device coordinates span 2 over 1024 texels, so multiplying by 512 turns the difference
        // into texels. A fixed point has to move by a whole number of them, zero included, or
        // shadow edges would crawl as the casters move.
        const Vec3 d =
            (Project(moved, fixed) - Project(base, fixed)) * (static_cast<float>(resolution) / 2.0f);
        EXPECT_NEAR(d.x, std::round(d.x), 1e-2f) << shift;
        EXPECT_NEAR(d.y, std::round(d.y), 1e-2f) << shift;
    }
}

}  // namespace
