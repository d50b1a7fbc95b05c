#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// A follow camera: stays behind and above a scene object, can close in on it
// ("NpcDist") and can pulse its distance.
class CamFollow : public engine::Component {
  public:
    static inline engine::Ref<CamFollow> current;

    engine::Ref<engine::GameObject> target;
    float distance = 6.0f;
    float height = 2.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 0.0f;
    float lookAtAngle = 0.0f;  // degrees
    engine::Ref<engine::Animator> anim;
    float Redistance = 6.0f;
    float Reheight = 2.0f;
    float CullDist = 0.0f;
    bool OneCheck = false;
    int FloorLayer = 0;
    // What the depth-of-field pass of the post-processing keeps sharp; set with the target.
    engine::Ref<engine::GameObject> focusTarget;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void SetTarget(engine::GameObject* _target);
    void SetnNPCTarget(engine::GameObject* _target);
    float GetCullingDist();
    float FindFloorY(const engine::Vec3& pos);
    void Shake(float _amount, float _duration);

  private:
    engine::Routine NpcDist();
    engine::Routine DistancePulse(float amount, float duration);
};
