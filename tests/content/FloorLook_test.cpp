/*
 * Checks the look of the battle floor and of the marker under the acting hero. The tile and its
 * materials are inspected as plain data, without an engine. The marker needs a running one,
 * because its turning shows only as the scene advances.
 */
#include "content/scenery/FloorLook.h"

#include <gtest/gtest.h>

#include "battle/rules/BattleTypes.h"
#include "content/effects/Spin.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"
#include "support/MeshChecks.h"

namespace {

using content_tests::MeshFault;
using content_tests::RenderersUnder;
using content_tests::WorldBounds;

// A plain box has 12 triangles, or 36 indices. The last check asks for more than 72, which a box
// cannot reach.
TEST(FloorLook, ATileIsABevelledSlabWithItsTopJustAboveTheGround) {
    const FloorLook look = MakeFloorLook(2.7f);
    ASSERT_TRUE(look.tile);
    EXPECT_EQ(MeshFault(*look.tile), "");
    // The bounds start inverted, so the first vertex replaces both. Their difference must then
    // match the 2.7 passed in, to within 0.0001.
    engine::Vec3 lo(1e30f), hi(-1e30f);
    for (const auto& v : look.tile->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(hi.x - lo.x, 2.7f, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 2.7f, 1e-4f);
    // Heroes stand at height 0: the top is a hair above it, never over their feet.
    EXPECT_GT(hi.y, 0.0f);
    EXPECT_LT(hi.y, 0.06f);
    // More than a box: the bevels and the raised plate.
    EXPECT_GT(look.tile->indices.size(), 36u * 2);
}

TEST(FloorLook, TheThreeStatesAreDarkStoneGlowingBlueAndBrightOrange) {
    const FloorLook look = MakeFloorLook(2.7f);
    // Materials are indexed by the value of the floor state, so the array order must follow
    // FLOORTYPE.
    const auto& disabled = *look.materials[static_cast<size_t>(ToInt(FLOORTYPE::DISABLE))];
    const auto& selectable = *look.materials[static_cast<size_t>(ToInt(FLOORTYPE::SELECT))];
    const auto& action = *look.materials[static_cast<size_t>(ToInt(FLOORTYPE::ACTION))];
    // The three channels are added, not averaged: the limit of 1.2 below means a mean of 0.4 per
    // channel.
    auto brightness = [](const engine::Material& m) { return m.color.r + m.color.g + m.color.b; };
    EXPECT_LT(brightness(disabled), 1.2f);
    EXPECT_EQ(disabled.emission, engine::Vec3(0.0f));
    EXPECT_GT(selectable.color.b, selectable.color.r + 0.4f);  // blue
    EXPECT_GT(glm::length(selectable.emission), 0.2f);         // and glowing
    EXPECT_GT(action.color.r, action.color.b + 0.6f);          // orange
    EXPECT_GT(action.color.g, action.color.b);
    // Compares emission lengths, so this fails if both glows are made equally strong.
    EXPECT_GT(glm::length(action.emission), glm::length(selectable.emission));  // the brightest
}

TEST(SelectionMarker, AGlowingRingTurnsUnderTheActingHero) {
    engine::Engine engine;
    engine::GameObject& selecter = engine.scene().CreateGameObject("Selecter");
    BuildSelectionMarker(selecter);
    const auto renderers = RenderersUnder(selecter);
    ASSERT_EQ(renderers.size(), 1u);
    const engine::MeshRenderer& ring = *renderers.front();
    EXPECT_EQ(MeshFault(*ring.mesh), "");
    EXPECT_TRUE(ring.material->unlit);
    EXPECT_GT(glm::length(ring.material->emission), 0.3f);
    EXPECT_FALSE(ring.castShadows);
    // Nothing moves the marker after its creation, so max.x serves as the ring's outer radius.
    const content_tests::Bounds b = WorldBounds(selecter);
    EXPECT_GT(b.max.x, 0.8f);   // wider than a hero's feet
    EXPECT_LT(b.max.x, 1.35f);  // inside its floor
    EXPECT_LT(b.max.y, 0.1f);   // flat on the ground
    ASSERT_NE(ring.gameObject().GetComponent<Spin>(), nullptr);
    // Taken before the engine runs; the turn afterwards must exceed 5, which a still ring cannot
    // give.
    const engine::Quat before = ring.transform().localRotation();
    engine.Run(15);
    EXPECT_GT(content_tests::AngleBetween(ring.transform().localRotation(), before), 5.0f);
    // Hidden between turns, it does nothing.
    selecter.SetActive(false);
    // Taken after hiding. Exact equality is fair here, because a rotation that nobody writes keeps
    // its very same values.
    const engine::Quat hidden = ring.transform().localRotation();
    engine.Run(15);
    EXPECT_EQ(ring.transform().localRotation(), hidden);
}

}  // namespace
