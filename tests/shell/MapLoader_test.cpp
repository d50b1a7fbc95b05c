/*
 * Checks which background MapLoader puts into the scene, and that it adds nothing when none is
 * registered. The result is read straight after AddComponent, without running a frame.
 */
#include "shell/MapLoader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/resources/Resources.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

TEST(MapLoader, PlacesOneOfTheThreeBackgrounds) {
    std::set<std::string> seen;
    // One seed can show just one pick, so forty worlds are tried and the names collected must
    // cover all three.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        ShellWorld world(1.0f / 30.0f, seed);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Background" + std::to_string(i);
            // Registration has to come before the loader is added, because it picks its background
            // while being added.
            world.engine.Service<engine::Resources>().Register(
                "BackGround/" + std::to_string(i), engine::MakePrefab(name, [](engine::GameObject&) {}));
        }
        auto& loader = world.Make("MapLoader").AddComponent<MapLoader>();
        ASSERT_NE(loader.background(), nullptr);
        seen.insert(loader.background()->name());
        EXPECT_EQ(world.scene().Find(loader.background()->name()), loader.background());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Background0", "Background1", "Background2"}));
}

TEST(MapLoader, MissingBackgroundLeavesTheSceneWithout) {
    ShellWorld world;
    const size_t roots = world.scene().roots().size();
    auto& loader = world.Make("MapLoader").AddComponent<MapLoader>();
    EXPECT_EQ(loader.background(), nullptr);
    // The one extra root is the MapLoader object itself.
    EXPECT_EQ(world.scene().roots().size(), roots + 1);
}

}  // namespace
