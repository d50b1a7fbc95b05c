#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class HeroActor;

// The battle camera rig: frames the battlefield, the aimed-at board or the acting
// hero, stops time briefly on each hit, and zooms by dragging.
class CamManager : public engine::Component {
  public:
    static inline engine::Ref<CamManager> current;

    engine::Ref<engine::GameObject> CameraTransform;
    engine::Vec3 SpawnPoint{0.0f};
    bool DamageFirstCheck = false;
    engine::Ref<HeroActor> m_FollowTarget;
    engine::Ref<engine::GameObject> m_ChaseTrans;
    float CamDist = 6.0f;
    float CamPred = 0.4f;
    engine::Ref<engine::Camera> myMainCam;
    float SizeFov = 50.0f;
    float RotY = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void SetTarget(HeroActor* follow_target);
    void SetTargetTrans(engine::GameObject* chase_trans);
    void DamageShake();
    void OnDragSize(float y);
    void OnDragRot(float x);

  private:
    engine::Routine DamageShakeRoutine();
    void SetTimeScale(float scale);

    // The rotation for the aimed-for angles, made again only when they change: the rig
    // eases toward the same angles every frame of a view.
    const engine::Quat& AimRotation(const engine::Vec3& euler);

    bool slowed_ = false;  // this rig's hit-stop holds the time scale down
    engine::Vec3 aim_euler_{std::numeric_limits<float>::quiet_NaN()};
    engine::Quat aim_rotation_ = engine::QuatIdentity();
};
