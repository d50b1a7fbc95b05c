#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

class HeroActor;

// One flying missile: arcing or straight, from the acting hero to one target.
class ThrowMissile : public engine::Component {
  public:
    bool ThrowType = true;
    bool OneMissileType = false;
    float OneShotTime = 0;
    engine::PrefabRef HitEffect;
    float MoveSpeed = 2;
    float SpeedRandAdd = 1;
    float HitSize = 0.5f;

    void Start() override;

    void SetMoveTarget(HeroActor* _Targethero);
    // One frame of flight; true once the missile has landed (and destroyed itself).
    bool ThrowLoop();
    bool StraightLoop();
    bool ThrowLoopOne();
    HeroActor* GetTargethero() const;

  private:
    bool Land(bool strike);

    engine::Vec3 m_SpawnPos{0.0f};
    engine::Vec3 m_MoveTarget{0.0f};
    engine::Ref<HeroActor> m_Targethero;
    float MoveTimer = 0;
    engine::Vec3 m_PrePos{0.0f};
    bool landed_ = false;
};
