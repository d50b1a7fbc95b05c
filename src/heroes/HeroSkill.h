#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"

class HeroActor;
class ThrowMissile;

// Delivers a hero's skill to its targets at the strike's moment of impact: at once
// with an effect on each target, or by missiles that strike as they land.
class HeroSkill : public engine::Component {
  public:
    // The hero's effects, indexed by the effect number the strike animation passes. A
    // template whose root carries a ThrowMissile is a missile.
    std::vector<engine::PrefabRef> ParticleArray;

    void Awake() override;

    void OnDirectly(int skillindex);
    int GetMissileCount() const { return static_cast<int>(m_MissileList.size()); }

  private:
    // Steps every missile of the strike each frame with `step` until all have landed.
    engine::Routine FlyAll(bool (ThrowMissile::*step)());
    engine::Routine MissileLoop();
    engine::Routine MissileStraitLoop();
    engine::Routine MissileLoopOne();
    bool IsMissileTemplate(const engine::Prefab& prefab);

    engine::Ref<HeroActor> Herodata;
    std::vector<engine::Ref<ThrowMissile>> m_MissileList;
};
