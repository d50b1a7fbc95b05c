/*
 * Assembles one hero prefab per kind from an animation controller and a vector of effect prefabs.
 * MakeHeroTemplates makes both once for each kind and captures them in the prefab's build
 * function, which puts the actor on the root and the animator, skill component and model on a
 * child. The strike events carry effect numbers, so the controller and the vector must follow the
 * same HeroEffect order.
 */
#include "scenes/battle/HeroTemplates.h"

#include <string>

#include "battle/rules/ActionTiming.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/AnimAttack.h"
#include "heroes/HeroActor.h"
#include "heroes/HeroSkill.h"
#include "heroes/HeroWorldUI.h"
#include "scenes/battle/HeroEffects.h"

namespace {
constexpr float kIdleSeconds = 1.6f;
constexpr float kReactionSeconds = 0.45f;
constexpr float kDeathSeconds = 1.2f;
}  // namespace

engine::AnimatorControllerPtr MakeHeroController(HEROTYPE kind) {
    engine::AnimatorControllerBuilder b;
    const float hop = rules::kHopSeconds;
    b.AddIntStates("AnimState", {{0, "Idle", kIdleSeconds, true, std::nullopt},
                                 {1, "Move", hop, true, std::nullopt},
                                 {2, "Hit", kReactionSeconds, false, 0},
                                 {3, "React", kReactionSeconds, false, 0},
                                 {4, "Strike1", rules::kStrikeSeconds, false, 0},
                                 {5, "Strike2", rules::kStrikeSeconds, false, 0},
                                 {6, "Strike3", rules::kStrikeSeconds, false, 0},
                                 {8, "Death", kDeathSeconds, false, std::nullopt}});
    // Skill slot n plays the state with AnimState n + 3, so slot 2 is Strike2 at 5. The names
    // built here must match those given to AddIntStates. The event's number is also the index of
    // that effect in ParticleArray.
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string state = "Strike" + std::to_string(slot);
        b.AddEvent(state, rules::kStrikeImpactSeconds, "OnDirectly",
                   static_cast<int>(EffectForSkill(kind, slot)));
        b.AddBehaviour<AnimAttack>(state);
    }
    b.AddBehaviour<AutoRecover>("Hit");
    b.AddBehaviour<AutoRecover>("React");
    return b.Build();
}

std::array<engine::PrefabRef, 19> MakeHeroTemplates(HeroWorldUiRecipe world_ui, HeroModelRecipe model) {
    std::array<engine::PrefabRef, 19> templates{};
    for (int k = 1; k <= 17; ++k) {
        const HEROTYPE kind = FromInt<HEROTYPE>(k);
        // Shared and const, so copies of the build function refer to one vector per kind.
        const auto effects =
            std::make_shared<const std::vector<engine::PrefabRef>>(MakeHeroEffectTemplates(kind));
        const engine::AnimatorControllerPtr controller = MakeHeroController(kind);
        templates[static_cast<size_t>(k)] = engine::MakePrefab(
            "Hero" + std::to_string(k),
            [kind, controller, effects, world_ui, model](engine::GameObject& root) {
                auto& actor = root.AddComponent<HeroActor>();
                engine::GameObject& body = root.scene().CreateGameObject("Model", &root);
                actor.anim = engine::Ref<engine::Animator>(&body.AddComponent<engine::Animator>(controller));
                body.AddComponent<HeroSkill>().ParticleArray = *effects;
                // Both recipes may be left empty, and calling an empty std::function would throw.
                // The display is built under the root, not under the animated body.
                if (model) model(body, kind);
                if (world_ui) actor.HeroUI = engine::Ref<HeroWorldUI>(world_ui(root));
            });
    }
    return templates;
}
