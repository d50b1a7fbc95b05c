/*
 * Carries the impact of a strike to the heroes it hits. The animation event calls OnDirectly,
 * which either deals damage at once, with or without a visual effect, or launches missiles and
 * starts a coroutine to fly them. The coroutines share m_MissileList, which each launch clears and
 * refills, and HeroActor::Action holds the turn open while missiles are counted.
 */
#include "heroes/HeroSkill.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/BattleCamera.h"
#include "heroes/HeroActor.h"
#include "heroes/HeroBattle.h"
#include "heroes/ThrowMissile.h"

void HeroSkill::Awake() {
    Herodata = engine::Ref<HeroActor>(gameObject().GetComponentInParent<HeroActor>());
    // StartCoroutine finds the routines by these names, so the strings must match those in
    // OnDirectly.
    RegisterRoutine("MissileLoop", [this] { return MissileLoop(); });
    RegisterRoutine("MissileStraitLoop", [this] { return MissileStraitLoop(); });
    RegisterRoutine("MissileLoopOne", [this] { return MissileLoopOne(); });
    // The strike animation's impact event, with the effect number.
    RegisterIntOperation("OnDirectly", [this](int index) { OnDirectly(index); });
}

void HeroSkill::OnDirectly(int skillindex) {
    HeroBattle* battle = Herodata ? Herodata->heroBattle.get() : nullptr;
    if (!battle) return;
    const std::vector<HeroActor*> targets = battle->GetTargetHeroList();
    const int count = static_cast<int>(ParticleArray.size());
    // An index out of range or an empty slot means a strike without an effect: the damage still
    // lands.
    if (skillindex < 0 || skillindex >= count || !ParticleArray[static_cast<size_t>(skillindex)]) {
        for (HeroActor* t : targets)
            t->OnDamage();
        return;
    }
    // The code below takes the first target and the last missile, which needs at least one target.
    if (targets.empty()) return;
    const engine::Prefab& effect = *ParticleArray[static_cast<size_t>(skillindex)];
    const engine::Vec3 origin = Herodata ? Herodata->transform().position() : transform().position();

    // Whether the template is a missile shows on its first copy, made where a missile starts.
    engine::GameObject& first = scene().Instantiate(effect, origin, engine::QuatIdentity());
    // A plain effect belongs on the target, so the copy already made is moved there and the loop
    // starts at the second target.
    if (!first.GetComponent<ThrowMissile>()) {
        first.transform().SetPosition(targets.front()->transform().position());
        targets.front()->OnDamage();
        for (size_t i = 1; i < targets.size(); ++i) {
            scene().Instantiate(effect, targets[i]->transform().position(), engine::QuatIdentity());
            targets[i]->OnDamage();
        }
        return;
    }

    m_MissileList.clear();
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::GameObject& object =
            i == 0 ? first : scene().Instantiate(effect, origin, engine::QuatIdentity());
        ThrowMissile* missile = object.GetComponent<ThrowMissile>();
        missile->SetMoveTarget(targets[i]);
        m_MissileList.emplace_back(missile);
        // With several missiles the camera chases the first.
        if (i == 0 && Herodata && Herodata->battleCamera) Herodata->battleCamera->SetTargetTrans(&object);
        // One missile stands for the whole strike, so no more are made; MissileLoopOne damages all
        // the targets.
        if (missile->OneMissileType) {
            StartCoroutine("MissileLoopOne");
            return;
        }
    }
    // The missiles are copies of one template, so the last one can tell the flight type for all.
    StartCoroutine(m_MissileList.back()->ThrowType ? "MissileLoop" : "MissileStraitLoop");
}

// The step moves a missile by one frame and returns true once it is finished. A missile that no
// longer exists is dropped too, so the list can still run empty. No damage is dealt in this loop
// itself.
engine::Routine HeroSkill::FlyAll(bool (ThrowMissile::*step)()) {
    for (;;) {
        if (m_MissileList.empty()) co_return;
        // A landed missile leaves the list; the next one takes its place and flies in the same pass.
        for (size_t i = 0; i < m_MissileList.size();) {
            ThrowMissile* missile = m_MissileList[i].get();
            if (!missile || (missile->*step)()) {
                m_MissileList.erase(m_MissileList.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        co_await engine::EndOfFrame{};
    }
}

engine::Routine HeroSkill::MissileLoop() {
    return FlyAll(&ThrowMissile::ThrowLoop);
}

engine::Routine HeroSkill::MissileStraitLoop() {
    return FlyAll(&ThrowMissile::StraightLoop);
}

engine::Routine HeroSkill::MissileLoopOne() {
    // The targets are fixed at launch and held as references, which are tested again before the
    // damage because the flight takes several frames.
    std::vector<engine::Ref<HeroActor>> struck;
    if (HeroBattle* battle = Herodata ? Herodata->heroBattle.get() : nullptr)
        for (HeroActor* t : battle->GetTargetHeroList())
            struck.emplace_back(t);
    for (;;) {
        if (m_MissileList.empty()) co_return;
        ThrowMissile* missile = m_MissileList.front().get();
        if (!missile) {
            m_MissileList.clear();
            co_return;
        }
        // Read before the step, so the wait after landing needs nothing more from the missile.
        const float wait = missile->OneShotTime;
        if (!missile->ThrowLoopOne()) {
            co_await engine::EndOfFrame{};
            continue;
        }
        co_await engine::WaitSeconds{wait};
        for (auto& hero : struck)
            if (hero) hero->OnDamage();
        // The missile stays in the list through this pause, so the list empties half a second
        // after the damage.
        co_await engine::WaitSeconds{0.5f};
        m_MissileList.clear();
        co_return;
    }
}
