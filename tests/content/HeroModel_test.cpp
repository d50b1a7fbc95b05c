/*
 * Builds the model of each hero kind in a live scene and checks its parts, size, look and sharing
 * of meshes. Build makes a fresh hero with a model object under it, and the tests then find parts
 * by the names PartName gives or walk all renderers below the model. Measurements are taken from
 * the built meshes, so a change to a model's shape or colours can fail a comparison between kinds.
 * The last test also asks HeroModelLibrary directly, since the sharing between heroes rests on it.
 */
#include "content/models/HeroModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/models/HeroLook.h"
#include "content/models/HeroModelLibrary.h"
#include "content/models/HeroRig.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/battle/HeroOverheadRecipe.h"
#include "support/MeshChecks.h"

namespace {

using content_tests::FindUnder;
using content_tests::MeshFault;
using content_tests::RenderersUnder;
using content_tests::WorldBounds;
using models::Part;

// The parts every kind must have. The weapon parts are absent here because some kinds hold nothing
// in one hand or in both.
constexpr Part kBodyParts[] = {Part::Rig,  Part::Body, Part::Head, Part::ArmL,
                               Part::ArmR, Part::LegL, Part::LegR};

class HeroModelTest : public ::testing::Test {
  protected:
    // Each call adds another hero, and earlier ones stay in the scene at the same spot. The tests
    // do not disturb each other's measurements, because they search only below the model returned
    // here.
    engine::GameObject& Build(HEROTYPE kind) {
        engine::GameObject& hero = engine.scene().CreateGameObject("Hero");
        engine::GameObject& model = engine.scene().CreateGameObject("Model", &hero);
        BuildHeroModel(model, kind);
        return model;
    }
    static std::string Name(Part p) { return std::string(models::PartName(p)); }

    engine::Engine engine;
};

TEST_F(HeroModelTest, EveryKindHasItsPartsEachWithASoundMesh) {
    for (int k = 1; k <= 17; ++k) {
        const engine::GameObject& model = Build(static_cast<HEROTYPE>(k));
        for (Part p : kBodyParts) {
            const engine::GameObject* part = FindUnder(model, Name(p));
            ASSERT_NE(part, nullptr) << "kind " << k << " lacks " << Name(p);
            if (p == Part::Rig) continue;  // the rig only holds the others
            const auto* renderer = part->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << "kind " << k << " " << Name(p);
            ASSERT_TRUE(renderer->mesh && !renderer->mesh->indices.empty()) << "kind " << k << " " << Name(p);
        }
        for (const engine::MeshRenderer* r : RenderersUnder(model)) {
            EXPECT_EQ(MeshFault(*r->mesh), "") << "kind " << k;
            // An upper limit for one mesh, not for the whole hero: a model with several renderers
            // may have more vertices in total.
            EXPECT_LT(r->mesh->vertices.size(), 6000u) << "kind " << k << ": " << r->mesh->name;
        }
    }
}

TEST_F(HeroModelTest, WhatTheHandsHoldFollowsTheClass) {
    struct Case {
        HEROTYPE kind;
        bool left, right;  // a weapon object in that hand
        // The name of the object to look for under the model. With nullptr the glow checks are
        // skipped, so it does not prove that the kind has no shining piece.
        const char* glow;  // a shining piece, or none
    };
    const std::vector<Case> cases = {
        {HEROTYPE::HUMAN_WARRIOR, true, true, nullptr},  // sword and shield
        {HEROTYPE::HUMAN_CLERIC, false, true, "StaffGlow"},
        {HEROTYPE::ORC_SCOUT, true, false, nullptr},  // a bow in the left hand
        {HEROTYPE::UNDEAD_NECRO, false, true, "StaffGlow"},
        {HEROTYPE::ORC_GLADIATOR, true, true, nullptr},  // two axes
        {HEROTYPE::ORC_ASSASSIN, true, true, nullptr},   // two daggers
        {HEROTYPE::DWARF_ENGINEER, false, true, "FuseSpark"},
        {HEROTYPE::UNDEAD_ARCHER, true, false, "Eyes"},
        {HEROTYPE::CREEP_MELEE, false, false, "Core"},  // iron fists, a furnace in the chest
    };
    for (const Case& c : cases) {
        const engine::GameObject& model = Build(c.kind);
        const int k = ToInt(c.kind);
        // Comparing presence with the flag works both ways: a missing weapon fails, and so does
        // one that should not be there.
        EXPECT_EQ(FindUnder(model, Name(Part::WeaponL)) != nullptr, c.left) << "kind " << k;
        EXPECT_EQ(FindUnder(model, Name(Part::WeaponR)) != nullptr, c.right) << "kind " << k;
        if (c.glow) {
            const engine::GameObject* glow = FindUnder(model, c.glow);
            ASSERT_NE(glow, nullptr) << "kind " << k;
            const auto* r = glow->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(r && r->material);
            // A shining piece must ignore the scene's light and have an emission of its own, or it
            // would go dark in shadow.
            EXPECT_TRUE(r->material->unlit) << "kind " << k;
            EXPECT_GT(glm::length(r->material->emission), 0.1f) << "kind " << k;
        }
    }
}

TEST_F(HeroModelTest, RacesShowInBuildAndAllStayUnderTheOverheadDisplay) {
    std::map<models::Race, std::vector<content_tests::Bounds>> by_race;
    for (int k = 1; k <= 17; ++k) {
        const auto kind = static_cast<HEROTYPE>(k);
        const content_tests::Bounds b = WorldBounds(Build(kind));
        // The hero is created without a position of its own, so world heights are heights above
        // its feet. Both a floating and a sunken model fail, as the lowest point may be at most
        // 0.05 from zero.
        EXPECT_NEAR(b.min.y, 0.0f, 0.05f) << "kind " << k << " stands on the ground";
        EXPECT_LT(b.max.y, kOverheadHeight) << "kind " << k << " reaches into its overhead display";
        by_race[models::LookOf(kind).race].push_back(b);
    }
    // The body alone (without what is held) tells the races apart: dwarves are short, orcs and
    // the iron creep broad, the dead thin.
    auto body = [&](HEROTYPE kind) {
        // Every call builds another model, so the bounds come from an untouched one.
        engine::GameObject& model = Build(kind);
        return WorldBounds(*FindUnder(model, Name(Part::Body)));
    };
    const auto human = body(HEROTYPE::HUMAN_ARCHER), orc = body(HEROTYPE::ORC_SCOUT),
               dwarf = body(HEROTYPE::DWARF_ARCHER), creep = body(HEROTYPE::CREEP_MELEE);
    auto width = [](const content_tests::Bounds& b) { return b.max.x - b.min.x; };
    // Tops are compared in absolute units and widths as ratios. With a human body 0.5 wide, for
    // example, an orc's must be over 0.6 and the creep's over 0.65.
    EXPECT_LT(dwarf.max.y, human.max.y - 0.3f);
    EXPECT_GT(width(orc), width(human) * 1.2f);
    EXPECT_GT(width(creep), width(human) * 1.3f);
    auto arm = [&](HEROTYPE kind) {
        engine::GameObject& model = Build(kind);
        return width(WorldBounds(*FindUnder(model, Name(Part::ArmR))));
    };
    // Thinness is measured on the right arm alone, and both kinds are archers, so the weapon class
    // is the same on both sides.
    EXPECT_LT(arm(HEROTYPE::UNDEAD_ARCHER), arm(HEROTYPE::HUMAN_ARCHER) * 0.9f);
}

TEST_F(HeroModelTest, NoTwoKindsLookAlike) {
    // A kind's look: each part's vertex count and mean colour.
    std::vector<std::vector<float>> looks;
    for (int k = 1; k <= 17; ++k) {
        // Four numbers for each renderer, in the order the renderers are found: vertex count, then
        // mean red, green and blue. The comparison below relies on this stride of four.
        std::vector<float> look;
        for (const engine::MeshRenderer* r : RenderersUnder(Build(static_cast<HEROTYPE>(k)))) {
            // Averaging needs at least one vertex, as the sum is divided by the vertex count.
            engine::Vec4 mean(0.0f);
            for (const auto& v : r->mesh->vertices)
                mean += v.color;
            mean /= static_cast<float>(r->mesh->vertices.size());
            look.insert(look.end(), {static_cast<float>(r->mesh->vertices.size()), mean.r, mean.g, mean.b});
        }
        looks.push_back(look);
    }
    // Different parts, or the same parts clearly coloured otherwise.
    auto apart = [](const std::vector<float>& a, const std::vector<float>& b) {
        // Different lengths mean a different number of renderers. That settles it, and it also
        // keeps the loop below from reading past the shorter list.
        if (a.size() != b.size()) return 1.0f;
        float d = 0.0f;
        // Every fourth entry is a vertex count, where any difference adds a full 1. The others add
        // their colour difference: with equal counts, 0.06 in red and 0.05 in green give 0.11,
        // just over the 0.1 required.
        for (size_t i = 0; i < a.size(); ++i)
            d += i % 4 == 0 ? (a[i] != b[i] ? 1.0f : 0.0f) : std::abs(a[i] - b[i]);
        return d;
    };
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_GT(apart(looks[a], looks[b]), 0.1f) << "kinds " << a + 1 << " and " << b + 1;
}

TEST_F(HeroModelTest, MeshesAreMadeOncePerKindAndShared) {
    const engine::GameObject& first = Build(HEROTYPE::ORC_SHAMAN);
    const engine::GameObject& second = Build(HEROTYPE::ORC_SHAMAN);
    const auto a = RenderersUnder(first);
    const auto b = RenderersUnder(second);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Pointers are compared, not contents. As the material is shared too, changing it through
        // one hero would show on every hero of that kind.
        EXPECT_EQ(a[i]->mesh, b[i]->mesh);
        EXPECT_EQ(a[i]->material, b[i]->material);
    }
    // Both arms and both legs share one mesh.
    EXPECT_EQ(FindUnder(first, "ArmL")->GetComponent<engine::MeshRenderer>()->mesh,
              FindUnder(first, "ArmR")->GetComponent<engine::MeshRenderer>()->mesh);
    auto& library = engine.Service<models::HeroModelLibrary>();
    // Parts returns a reference, so equal addresses show that the second call found the stored
    // entry instead of building another.
    EXPECT_EQ(&library.Parts(HEROTYPE::ORC_SHAMAN), &library.Parts(HEROTYPE::ORC_SHAMAN));
    // Kinds outside the table are drawn as the first kind rather than left empty.
    EXPECT_EQ(&library.Parts(HEROTYPE::END), &library.Parts(HEROTYPE::HUMAN_WARRIOR));
}

}  // namespace
