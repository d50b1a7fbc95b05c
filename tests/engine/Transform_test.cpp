/*
 * Checks the transform's conventions and arithmetic: which way yaw and pitch turn the forward
 * axis, how position, rotation and scale combine through a parent, how LookAt behaves in edge
 * cases, and whether Euler angles survive a trip through quaternions. The object tests build a
 * fresh engine, set values and compare the derived ones within a small tolerance, while the Euler
 * test calls the conversion functions directly.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using engine::Vec3;
using testing_support::EngineFixture;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, YawOfNinetyTurnsForwardToPlusX) {
    EngineFixture f;
    auto& o = f.Make("o");
    o.transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(o.transform().forward(), {1, 0, 0});
    o.transform().SetLocalEulerAngles({0, -90, 0});
    ExpectNear(o.transform().forward(), {-1, 0, 0});
    // The forward y is -sin(40°), about -0.643, hence the bound of -0.6.
    o.transform().SetLocalEulerAngles({40, 0, 0});  // positive pitch looks down
    EXPECT_LT(o.transform().forward().y, -0.6f);
}

TEST(Transform, WorldValuesComposeThroughParents) {
    EngineFixture f;
    auto& parent = f.Make("p");
    parent.transform().SetLocalPosition({5, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = f.Make("c", &parent);
    // The parent's yaw turns +Z into +X and its scale doubles the unit, so the world x is 5 + 2 *
    // 1 = 7.
    child.transform().SetLocalPosition({0, 0, 1});  // one unit along the parent's forward, scaled
    ExpectNear(child.transform().position(), {7, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    // The world offset from the parent is (0, 1, 0); yaw leaves y alone and dividing by the scale
    // of 2 gives 0.5.
    child.transform().SetPosition({5, 1, 0});
    ExpectNear(child.transform().localPosition(), {0, 0.5f, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
    // Sets the world rotation, so the local one has to cancel the parent's 90 degrees.
    child.transform().SetRotation(engine::QuatIdentity());
    ExpectNear(child.transform().forward(), {0, 0, 1});
}

TEST(Transform, LookAtKeepsUpUp) {
    EngineFixture f;
    auto& o = f.Make("o");
    o.transform().SetPosition({0, 0, 0});
    o.transform().LookAt({3, 2, 3});
    const Vec3 fwd = o.transform().forward();
    ExpectNear(fwd, glm::normalize(Vec3(3, 2, 3)));
    EXPECT_NEAR(o.transform().right().y, 0.0f, 1e-5);  // no roll
    EXPECT_GT(o.transform().up().y, 0.0f);
    // Straight up is still a valid rotation.
    o.transform().LookAt({0, 5, 0});
    ExpectNear(o.transform().forward(), {0, 1, 0});
    // Looking at itself changes nothing.
    const auto before = o.transform().rotation();
    o.transform().LookAt(o.transform().position());
    EXPECT_FLOAT_EQ(glm::dot(before, o.transform().rotation()), 1.0f);
}

TEST(Transform, EulerRoundTrip) {
    const Vec3 angles[] = {{10, 20, 30}, {40, 350, 0}, {0, 270, 0}, {89, 45, 0}};
    for (const auto& a : angles) {
        const Vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(a));
        const auto q1 = engine::QuatFromEuler(a);
        const auto q2 = engine::QuatFromEuler(back);
        // q and -q are the same rotation, hence the absolute value. Rotations are compared, not
        // angles, because different angle triples can describe the same turn.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4) << a.x << "," << a.y << "," << a.z;
    }
}

}  // namespace
