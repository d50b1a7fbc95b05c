/*
 * Checks that a camera's view and projection matrices stay current when anything they are built
 * from changes. Two helpers rebuild the matrices from the camera's present state, and a table of
 * changes is applied one after another to a camera mounted on a parent object. Before a change
 * both matrices are read, and after it they are compared bit for bit with the rebuilt ones.
 */
#include "engine/core/camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::Mat4;
using engine::SameBits;
using engine::Vec3;

// The matrices made afresh from the camera's current state.
Mat4 FreshView(const engine::Camera& camera) {
    // The view undoes the camera's world pose: first move by the negative position, then turn by
    // the inverse rotation. Scale is left out. The comparison is exact, so these operations must
    // stay the same, and in the same order, as the camera's own.
    const engine::Transform& t = camera.transform();
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
}
Mat4 FreshProjection(const engine::Camera& camera) {
    // Left-handed projection with depth from -1 to 1; the field of view is in degrees and has to
    // be converted.
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect(), camera.nearClip,
                                 camera.farClip);
}

// Kept matrices follow every change they depend on, the camera's own and its parent's
// pose as well as its lens and the screen, each asked for before the change.
TEST(Camera, KeptMatricesFollowEveryChangeTheyDependOn) {
    testing_support::EngineFixture f;
    engine::GameObject& rig = f.Make("rig");
    engine::GameObject& body = f.Make("camera", &rig);
    auto& camera = body.AddComponent<engine::Camera>();
    body.transform().SetLocalPosition({0, 3, -10});
    // The changes add up, since nothing is reset between entries, so their order matters. The
    // first entry changes nothing and checks that a second read returns the same matrices.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"own position",
         [&] {
             body.transform().SetLocalPosition({1, 4, -9});
         }},
        {"own rotation",
         [&] {
             body.transform().SetLocalEulerAngles({20, 10, 0});
         }},
        {"parent position",
         [&] {
             rig.transform().SetLocalPosition({5, 0, 2});
         }},
        {"parent rotation",
         [&] {
             rig.transform().SetLocalEulerAngles({0, 45, 0});
         }},
        {"look at",
         [&] {
             body.transform().LookAt({0, 0, 0});
         }},
        {"field of view", [&] { camera.fieldOfView = 40.0f; }},
        {"near clip", [&] { camera.nearClip = 0.5f; }},
        {"far clip", [&] { camera.farClip = 200.0f; }},
        {"screen",
         [&] {
             // Makes the aspect ratio 1, which alters the projection although no field of the
             // camera is touched.
             f.engine.screen().width = 1000;
             f.engine.screen().height = 1000;
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)camera.ViewMatrix();
        (void)camera.ProjectionMatrix();
        change();
        EXPECT_TRUE(SameBits(camera.ViewMatrix(), FreshView(camera)));
        EXPECT_TRUE(SameBits(camera.ProjectionMatrix(), FreshProjection(camera)));
    }
}

}  // namespace
