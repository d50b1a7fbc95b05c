/*
 * Checks the backdrop prefabs as a player would meet them: registered with the resources, loaded
 * by number and instantiated in a scene. The tests then search the placed objects for layers,
 * meshes and the light, and measure vertices and bounds in world space. Two scenery functions that
 * depend on position are also called directly, without placing anything. Each test gets its own
 * engine, so nothing placed by one is seen by another.
 */
#include "content/scenery/SceneryAssets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenery/Backdrop.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "support/MeshChecks.h"

namespace {

using content_tests::FindUnder;
using content_tests::MeshFault;
using content_tests::RenderersUnder;
using content_tests::WorldBounds;

class BackdropTest : public ::testing::Test {
  protected:
    // Runs before the test body, and after the `engine` member below has been built, so paths can
    // be loaded from the first line of a test.
    BackdropTest() { RegisterSceneryAssets(engine.Service<engine::Resources>()); }

    engine::GameObject& Place(int index) {
        const engine::PrefabRef prefab =
            engine.Service<engine::Resources>().LoadPrefab("BackGround/" + std::to_string(index));
        // Place returns a reference, and gtest's ASSERT macros need a void function, hence EXPECT
        // here.
        EXPECT_NE(prefab, nullptr) << index;
        return engine.scene().Instantiate(*prefab);
    }

    engine::Engine engine;
};

TEST_F(BackdropTest, EachOfTheThreeLoadsWithItsGroundSkyAndLight) {
    std::set<const engine::Mesh*> grounds;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& backdrop = Place(i);
        for (const char* layer : {"Sky", "Ground", "Props"})
            ASSERT_NE(FindUnder(backdrop, layer), nullptr) << "BackGround/" << i << " lacks " << layer;
        const auto* light = backdrop.GetComponentInChildren<engine::DirectionalLight>();
        ASSERT_NE(light, nullptr) << i;
        // For a forward vector of length one, -0.3 means at least about 17 degrees below the
        // horizontal.
        EXPECT_LT(light->transform().forward().y, -0.3f) << "the light shines down";
        for (const engine::MeshRenderer* r : RenderersUnder(backdrop)) {
            EXPECT_EQ(MeshFault(*r->mesh), "") << "BackGround/" << i;
            // The shadow map is kept for the heroes.
            EXPECT_FALSE(r->castShadows) << r->gameObject().name();
        }
        // Collects mesh addresses. The count of 3 after the loop shows that no two backdrops share
        // a ground mesh.
        grounds.insert(FindUnder(backdrop, "Ground")->GetComponent<engine::MeshRenderer>()->mesh.get());
        // Nothing of it runs per frame: meshes and the light only.
        EXPECT_EQ(backdrop.GetComponentsInChildren<engine::Component>().size(),
                  RenderersUnder(backdrop).size() + 1)
            << i;
    }
    EXPECT_EQ(grounds.size(), 3u);
    // Numbers run from 0 to 2, so 3 is the first that must give no prefab.
    EXPECT_EQ(engine.Service<engine::Resources>().LoadPrefab("BackGround/3"), nullptr);
}

TEST_F(BackdropTest, TheGroundReachesPastWhatTheBattleCameraSees) {
    // The battlefield view looks from about (0, 12, -7) down to the horizon, 45 units to each side.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& backdrop = Place(i);
        const content_tests::Bounds ground = WorldBounds(*FindUnder(backdrop, "Ground"));
        // The limits apply to the bounding box in world units: over 200 wide in x, and from beyond
        // -60 to beyond 140 in z.
        EXPECT_LT(ground.min.x, -100.0f);
        EXPECT_GT(ground.max.x, 100.0f);
        EXPECT_LT(ground.min.z, -60.0f);
        EXPECT_GT(ground.max.z, 140.0f);
        const content_tests::Bounds sky = WorldBounds(*FindUnder(backdrop, "Sky"));
        EXPECT_GT(sky.max.y, 100.0f);
    }
}

TEST_F(BackdropTest, TheBoardsAreaStaysFreeAndFlat) {
    // The comparisons are strict, so a point exactly on the border counts as outside. Height is
    // left out, since the test below judges it separately.
    auto inside = [](const engine::Vec3& p) {
        return std::abs(p.x) < scenery::kBoardHalfWidth && p.z > scenery::kBoardNear &&
               p.z < scenery::kBoardFar;
    };
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& backdrop = Place(i);
        for (const engine::MeshRenderer* r : RenderersUnder(backdrop)) {
            if (r->gameObject().name() == "Sky") continue;
            // Vertices are stored in the mesh's own space. The matrix brings in the placement of
            // the object and its parents, without which the board limits would mean nothing.
            const engine::Mat4 world = r->gameObject().transform().LocalToWorldMatrix();
            for (const auto& v : r->mesh->vertices) {
                const engine::Vec3 p(world * engine::Vec4(v.position, 1.0f));
                if (!inside(p)) continue;
                // Only flat ground (a worn floor, the soft shade of a prop) may lie here.
                ASSERT_LT(std::abs(p.y), 0.05f) << "BackGround/" << i << ": " << r->gameObject().name()
                                                << " at " << p.x << ", " << p.y << ", " << p.z;
            }
        }
    }
}

// Twenty points, five in x by four in z, must be refused. Two further ones, off to the side at x
// 25 and behind at z 30, must be accepted, so a function that refuses everything fails too.
TEST_F(BackdropTest, TallPropsKeepOutOfTheCloseCameraPath) {
    // The close view swings up to about five units round the acting hero.
    for (float x : {-16.0f, -9.0f, 0.0f, 9.0f, 16.0f})
        for (float z : {-6.0f, 0.0f, 8.0f, 20.0f})
            EXPECT_FALSE(scenery::ClearForTallProp({x, z})) << x << ", " << z;
    EXPECT_TRUE(scenery::ClearForTallProp({25.0f, 8.0f}));
    EXPECT_TRUE(scenery::ClearForTallProp({0.0f, 30.0f}));
    // Both calls share their last two arguments, so the place alone explains the result: exactly 0
    // at (5, 8), over 1 at (0, 90).
    EXPECT_EQ(scenery::GroundHeight({5.0f, 8.0f}, 7.0f, 3u), 0.0f);
    EXPECT_GT(scenery::GroundHeight({0.0f, 90.0f}, 7.0f, 3u), 1.0f);
}

TEST_F(BackdropTest, ABackdropIsMadeOnceAndPlacedAsOftenAsAsked) {
    auto& resources = engine.Service<engine::Resources>();
    const engine::PrefabRef first = resources.LoadPrefab("BackGround/1");
    // Compares pointers, so a second prefab with equal contents would fail. The two instances
    // below must likewise point to one shared mesh.
    EXPECT_EQ(resources.LoadPrefab("BackGround/1"), first);
    engine::GameObject& a = engine.scene().Instantiate(*first);
    engine::GameObject& b = engine.scene().Instantiate(*first);
    EXPECT_EQ(FindUnder(a, "Props")->GetComponent<engine::MeshRenderer>()->mesh,
              FindUnder(b, "Props")->GetComponent<engine::MeshRenderer>()->mesh);
}

}  // namespace
