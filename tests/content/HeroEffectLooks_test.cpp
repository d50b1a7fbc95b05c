/*
 * Places copies of the hero effect templates in a live scene and checks what hangs below their
 * roots. A HeroEffect value indexes the list from MakeHeroEffectTemplates, Show instantiates that
 * prefab, and its renderers or particle systems are then gathered. Strike effects are also run for
 * some frames, because they must leave the scene unaided. The timing test needs no engine, as
 * EffectGrow::SizeAt answers directly for a given time.
 */
#include "content/effects/EffectLooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/effects/EffectGrow.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "heroes/ThrowMissile.h"
#include "scenes/battle/HeroEffects.h"
#include "support/MeshChecks.h"

namespace {

using content_tests::MeshFault;
using content_tests::RenderersUnder;

class HeroEffectLooksTest : public ::testing::Test {
  protected:
    engine::GameObject& Show(const engine::PrefabRef& prefab) {
        return engine.scene().Instantiate(*prefab, {2.0f, 0.0f, 5.0f}, engine::QuatIdentity());
    }
    static size_t Visuals(const engine::GameObject& root) {
        return RenderersUnder(root).size() +
               root.GetComponentsInChildren<engine::ParticleSystem>(true).size();
    }
    engine::Engine engine;
};

TEST_F(HeroEffectLooksTest, EveryEffectAndEveryLandingHasSomethingToSee) {
    const std::vector<engine::PrefabRef> effects = MakeHeroEffectTemplates();
    ASSERT_EQ(effects.size(), static_cast<size_t>(HeroEffect::Count));
    for (size_t i = 0; i < effects.size(); ++i) {
        engine::GameObject& effect = Show(effects[i]);
        EXPECT_GT(Visuals(effect), 0u) << effects[i]->name;
        for (const engine::MeshRenderer* r : RenderersUnder(effect)) {
            EXPECT_EQ(MeshFault(*r->mesh), "") << effects[i]->name;
            EXPECT_FALSE(r->castShadows) << effects[i]->name;
        }
        // Only effects that carry a ThrowMissile have a landing. HitEffect is a prefab of its own,
        // so it has to be instantiated before its visuals can be counted.
        if (const auto* missile = effect.GetComponent<ThrowMissile>()) {
            ASSERT_TRUE(missile->HitEffect) << effects[i]->name;
            engine::GameObject& landing = Show(missile->HitEffect);
            EXPECT_GT(Visuals(landing), 0u) << missile->HitEffect->name;
        }
    }
}

TEST_F(HeroEffectLooksTest, StrikeEffectsPlayAndThenRemoveThemselves) {
    const std::vector<engine::PrefabRef> effects = MakeHeroEffectTemplates();
    engine.RunFrame();
    // Taken before any effect is shown, so equality at the end means all four have removed their
    // roots.
    const size_t before = engine.scene().roots().size();
    for (HeroEffect e : {HeroEffect::Slash, HeroEffect::Heal, HeroEffect::Buff, HeroEffect::Debuff})
        Show(effects[static_cast<size_t>(e)]);
    engine.Run(6);
    size_t sparks = 0;
    // Debuff is shown last, so its root is expected at the back of the list.
    for (const auto* p : engine.scene().roots().back()->GetComponentsInChildren<engine::ParticleSystem>())
        sparks += p->particles().size();
    EXPECT_GT(sparks, 0u) << "the debuff's smoke is out";
    engine.Run(40);  // past their second
    EXPECT_EQ(engine.scene().roots().size(), before);
}

TEST_F(HeroEffectLooksTest, CopiesShareTheirMeshesAcrossMatches) {
    // Templates are made anew with every battle scene; the meshes are made once.
    const auto first = MakeHeroEffectTemplates();
    const auto second = MakeHeroEffectTemplates();
    for (HeroEffect e : {HeroEffect::Slash, HeroEffect::Arrow, HeroEffect::BigBomb}) {
        // Renderers are paired by index, which relies on both copies listing their children in the
        // same order.
        const auto a = RenderersUnder(Show(first[static_cast<size_t>(e)]));
        const auto b = RenderersUnder(Show(second[static_cast<size_t>(e)]));
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i]->mesh, b[i]->mesh);
    }
    // The big bomb is its own art, not the small one scaled.
    EXPECT_NE(RenderersUnder(Show(first[static_cast<size_t>(HeroEffect::Bomb)])).front()->mesh,
              RenderersUnder(Show(first[static_cast<size_t>(HeroEffect::BigBomb)])).front()->mesh);
}

TEST(EffectGrowTiming, SwellsToItsPeakThenShrinksAway) {
    // As the checks below read these values: start size 0.2, peak 1.5, growth 0.1 s, shrinking 0.4
    // s, delay 0.05 s. The peak comes at 0.05 + 0.1 = 0.15 and the end at 0.15 + 0.4 = 0.55.
    const EffectGrow grow(EffectGrow::Timing{0.2f, 1.5f, 0.1f, 0.4f, 0.05f});
    EXPECT_EQ(grow.SizeAt(0.0f), 0.0f);  // not yet begun
    EXPECT_FLOAT_EQ(grow.SizeAt(0.05f), 0.2f);
    EXPECT_NEAR(grow.SizeAt(0.15f), 1.5f, 1e-4f);
    float last = grow.SizeAt(0.15f);
    // Repeated adding gathers rounding error, so the loop may stop just short of 0.55; the end has
    // its own check.
    for (float t = 0.2f; t <= 0.55f; t += 0.05f) {
        EXPECT_LE(grow.SizeAt(t), last);
        last = grow.SizeAt(t);
    }
    EXPECT_EQ(grow.SizeAt(0.55f), 0.0f);
    EXPECT_EQ(grow.SizeAt(3.0f), 0.0f);
}

}  // namespace
