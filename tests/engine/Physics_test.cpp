/*
 * Casts rays at box colliders and checks which one answers, at what distance, and with which point
 * and normal. The fixture's helpers place a box in an engine scene and send a ray to the physics
 * service, with an endless reach and all layers unless told otherwise. Casts mostly follow a
 * change to the scene with no frame in between, so transforms, layers and active states have to be
 * read as they stand at the time of the cast. Distances are worked out by hand from the faces of
 * the boxes.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/camera.h"
#include "engine/core/layers.h"
#include "engine/physics/BoxCollider.h"
#include "support/engine_fixture.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::Vec3;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Looked up at namespace scope, outside any fixture, so finding a layer by name must work without
// a running engine.
const int kFloor = engine::NameToLayer("Floor");
const int kEnv = engine::NameToLayer("ENV");

class PhysicsTest : public ::testing::Test {
  protected:
    // By default a unit cube around the position, so its faces lie 0.5 to each side of it.
    GameObject& Box(const std::string& name, Vec3 position, int layer = 0, Vec3 size = Vec3(1.0f)) {
        GameObject& o = fx.Make(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    std::optional<engine::RaycastHit> Cast(Vec3 origin, Vec3 dir, float max = kInf,
                                           int32_t mask = engine::kAllLayers) {
        return physics().Raycast(Ray{origin, dir}, max, mask);
    }
    // Asked for on each use, since the service belongs to this test's own engine.
    Physics& physics() { return fx.engine.Service<Physics>(); }

    testing_support::EngineFixture fx;
};

TEST_F(PhysicsTest, TheNearestOfTwoBoxesIsHit) {
    // The far box joins first, so the answer cannot come from the order of joining.
    GameObject& far_box = Box("far", {0, 0, 10});
    GameObject& near_box = Box("near", {0, 0, 4});
    auto hit = Cast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &near_box);
    EXPECT_EQ(hit->collider.get(), near_box.GetComponent<BoxCollider>());
    // The centre is at 4 and the face toward the ray at 3.5; the normal points back at the ray's
    // origin.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 3.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);

    // From the other side the far box is the nearer one.
    hit = Cast({0, 0, 20}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &far_box);
    // The far box reaches to z 10.5, which is 9.5 from the start at 20.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
}

TEST_F(PhysicsTest, DistanceLimitDirectionAndStartInside) {
    Box("box", {0, 0, 10});
    struct Case {
        const char* what;
        Vec3 origin, dir;
        float max;
        bool hit;
    };
    // The box covers z 9.5 to 10.5 and x -0.5 to 0.5. The reach is inclusive, so 9.5 still touches
    // the face. A start inside, a direction without length and a reach that is negative or not a
    // number are all misses, not errors.
    const Case cases[] = {
        {"within reach", {0, 0, 0}, {0, 0, 1}, 9.5f, true},
        {"just short", {0, 0, 0}, {0, 0, 1}, 9.4f, false},
        {"unbounded", {0, 0, 0}, {0, 0, 1}, kInf, true},
        {"direction not unit length", {0, 0, 0}, {0, 0, 5}, 9.5f, true},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, kInf, false},
        {"passing beside", {0.6f, 0, 0}, {0, 0, 1}, kInf, false},
        {"starting inside", {0, 0, 10}, {0, 0, 1}, kInf, false},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, kInf, false},
        {"negative reach", {0, 0, 0}, {0, 0, 1}, -1.0f, false},
        {"not a number", {0, 0, 0}, {0, 0, 1}, std::nanf(""), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cast(c.origin, c.dir, c.max).has_value(), c.hit) << c.what;
    // The distance is in world units and not in multiples of the direction, which would give 1.9.
    EXPECT_NEAR(Cast({0, 0, 0}, {0, 0, 5})->distance, 9.5f, 1e-5f);
}

TEST_F(PhysicsTest, TheLayerMaskFilters) {
    GameObject& floor = Box("floor", {0, 0, 5}, kFloor);
    GameObject& env = Box("env", {0, 0, 8}, kEnv);
    struct Case {
        const char* what;
        int32_t mask;
        // Null stands for a cast that should miss.
        GameObject* expected;
    };
    // The floor's front face is at 4.5 and the other box's at 7.5, so wherever the mask admits
    // both, the floor wins. A box that is masked out does not block the one behind it.
    const Case cases[] = {
        {"floor only", engine::LayerMask("Floor"), &floor},
        {"env only: the floor in front is ignored", engine::LayerMask("ENV"), &env},
        {"both", engine::LayerMask("Floor") | engine::LayerMask("ENV"), &floor},
        {"every layer", engine::kAllLayers, &floor},
        {"another layer", engine::LayerMask("Water"), nullptr},
        {"none", 0, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = Cast({0, 0, 0}, {0, 0, 1}, kInf, c.mask);
        EXPECT_EQ(hit ? hit->gameObject.get() : nullptr, c.expected) << c.what;
    }
    // The layer is read at cast time.
    floor.SetLayer(kEnv);
    // Both boxes are on ENV now, which leaves nothing for the Floor mask.
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, kInf, engine::LayerMask("Floor")), std::nullopt);
}

TEST_F(PhysicsTest, RotatedScaledAndOffsetBoxes) {
    // A 4 x 1 x 1 box turned by a yaw of 90 degrees lies along Z.
    GameObject& box = Box("long", {0, 0, 0});
    box.transform().SetLocalScale({4, 1, 1});
    box.transform().SetEulerAngles({0, 90, 0});
    auto hit = Cast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The half length of 2 now lies along Z, so the near face is at -2, 8 away from the start at
    // -10.
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Cast({1.5f, 0, -10}, {0, 0, 1}));  // it is only 1 wide along X now

    box.transform().SetEulerAngles({0, 0, 0});
    // Without the turn the box spans x -2 to 2, so the ray that just missed now meets the face at
    // z -0.5.
    hit = Cast({1.5f, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);

    // A unit cube turned by 45 degrees meets the ray with its edge.
    box.transform().SetLocalScale({1, 1, 1});
    box.transform().SetEulerAngles({0, 45, 0});
    hit = Cast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The edge sticks out by half the diagonal of a unit square, about 0.707, so the distance is
    // about 9.293.
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(0.5f), 1e-4f);

    // Center and size are in local space: under a parent scaled by 2 and a local
    // center of (0, 0, 1), the box spans world z 1 to 3.
    GameObject& parent = fx.Make("parent");
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = fx.Make("child", &parent);
    auto& offset = child.AddComponent<BoxCollider>();
    offset.center = {0, 0, 1};
    offset.size = {1, 1, -1};                       // a negative size counts as its magnitude
    // The parent doubles the local 5. At that height the ray passes well above the cube still
    // standing at the origin.
    child.transform().SetLocalPosition({0, 5, 0});  // world y 10
    hit = Cast({0, 10, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &child);
    // From z -10 to the near face at 1.
    EXPECT_NEAR(hit->distance, 11.0f, 1e-4f);
    // The parent's scale makes the box 2 wide, from x -1 to 1, so 1.1 passes beside it.
    EXPECT_FALSE(Cast({1.1f, 10, -10}, {0, 0, 1}));
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedAreNotHit) {
    GameObject& parent = fx.Make("parent");
    GameObject& box = fx.Make("box", &parent);
    box.transform().SetPosition({0, 0, 5});
    auto& collider = box.AddComponent<BoxCollider>();
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}));

    // Each switch is turned off and on again, so the later misses cannot be left over from an
    // earlier one.
    parent.SetActive(false);
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1})) << "object inactive through its parent";
    parent.SetActive(true);
    EXPECT_TRUE(Cast({0, 0, 0}, {0, 0, 1}));

    collider.SetEnabled(false);
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1})) << "collider disabled";
    collider.SetEnabled(true);
    EXPECT_TRUE(Cast({0, 0, 0}, {0, 0, 1}));

    // An object made inactive before its collider was ever enabled never joins.
    GameObject& hidden = fx.Make("hidden");
    hidden.SetActive(false);
    hidden.transform().SetPosition({0, 0, 2});
    hidden.AddComponent<BoxCollider>();
    // The hidden object stands at z 2, in front of the box at 5, so it would be hit first if its
    // collider had joined.
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1})->gameObject.get(), &box);

    fx.scene().Destroy(box);
    // A frame runs between Destroy and the checks, so they do not claim that the collider goes at
    // once.
    fx.Frames(1);
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1}));
    // Zero also shows that the hidden object's collider was not counted, although that object
    // still exists.
    EXPECT_EQ(physics().colliderCount(), 0u);
}

TEST_F(PhysicsTest, ARayFromTheCameraThroughTheScreenCentreHitsTheBoxInFront) {
    GameObject& camera_object = fx.Make("Main Camera");
    camera_object.SetTag("MainCamera");
    camera_object.transform().SetPosition({0, 6, -8});
    camera_object.transform().LookAt({0, 0, 0});
    auto& camera = camera_object.AddComponent<engine::Camera>();
    GameObject& box = Box("floor", {0, 0, 0}, kFloor, {2, 0.2f, 2});
    // This box lies on the same line, as far behind the camera as the floor is in front of it, so
    // a ray that also ran backward would meet it.
    Box("behind the camera", {0, 12, -16}, kFloor, {4, 4, 4});

    const auto& screen = fx.engine.screen();
    const engine::Vec2 centre(screen.width * 0.5f, screen.height * 0.5f);
    auto hit = physics().RaycastFromScreen(camera, centre, engine::LayerMask("Floor"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &box);
    // The camera is 10 from the origin and looks down along (0, -0.6, 0.8). It reaches the top
    // face at y 0.1 after about 9.83, at z of about -0.13, well inside the 2 by 2 face.
    EXPECT_NEAR(hit->point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.1f, 1e-3f);  // the top face
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(physics().RaycastFromScreen(camera, centre, engine::LayerMask("ENV")));
    EXPECT_FALSE(physics().RaycastFromScreen(camera, {0.0f, 0.0f}, engine::LayerMask("Floor")))
        << "a corner of the screen looks past the box";
    // The same ray with a reach of 5 ends about halfway to the floor.
    EXPECT_FALSE(physics().RaycastFromScreen(camera, centre, engine::LayerMask("Floor"), 5.0f));
}

}  // namespace
