#pragma once

namespace engine {
class GameObject;
}
class HeroActor;

// What the battle and the heroes ask of the camera: the hero to frame (none: the whole field), the
// object to chase while it moves or flies, a shake on a hit. The camera rig carries it out; the
// battle scene hands it in, so neither the battle nor the heroes reach up to the camera.
class BattleCamera {
  public:
    virtual ~BattleCamera() = default;

    virtual void SetTarget(HeroActor* follow_target) = 0;
    virtual void SetTargetTrans(engine::GameObject* chase_trans) = 0;
    virtual void DamageShake() = 0;
};
