#pragma once

#include "heroes/BattleCamera.h"

// Hands each request to the rig that is CamManager::current when it comes; with no rig it is dropped.
class CurrentRigCamera final : public BattleCamera {
  public:
    void SetTarget(HeroActor* follow_target) override;
    void SetTargetTrans(engine::GameObject* chase_trans) override;
    void DamageShake() override;
};
