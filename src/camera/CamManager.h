#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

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
    engine::Ref<engine::Camera> myMainCam;

    void Awake() override;
    void LateUpdate() override;
    void SetTarget(HeroActor* _FollowTarget);
    void SetTargetTrans(engine::GameObject* _ChaseTrans);
    void DamageShake();
    void OnDragSize(float y);
    void OnDragRot(float x);
};
