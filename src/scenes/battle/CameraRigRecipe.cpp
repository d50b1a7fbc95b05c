/*
 * Builds the battle camera as a pitched root with the eye as its child, and separately the screen
 * strip that takes camera drags. Turning or moving the root carries the eye along, so its offset
 * stays local to the rig.
 */
#include "scenes/battle/CameraRigRecipe.h"

#include "camera/CamManager.h"
#include "camera/CamRotUI.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/GrapicOptionStartting.h"

namespace {
constexpr float kBattlefieldPitch = 40.0f;
constexpr float kBattlefieldDist = 13.0f;
constexpr float kSceneFov = 50.0f;
}  // namespace

CamManager& BuildBattleCameraRig(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    engine::GameObject& root = scene.CreateGameObject("CameraRig");
    root.transform().SetPosition(engine::Vec3(0.0f));
    root.transform().SetLocalEulerAngles({kBattlefieldPitch, 0.0f, 0.0f});
    root.AddComponent<GrapicOptionStartting>();
    auto& rig = root.AddComponent<CamManager>();

    engine::GameObject& eye = scene.CreateGameObject("Main Camera", &root);
    eye.SetTag("MainCamera");
    // Read from the rig, so CamManager has to be added before the eye is placed. The eye sits 13
    // back, and its height is 13 times CamPred.
    eye.transform().SetLocalPosition({0.0f, kBattlefieldDist * rig.CamPred, -kBattlefieldDist});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kSceneFov;

    rig.CameraTransform = &eye;
    rig.myMainCam = &camera;
    return rig;
}

CamRotUI& BuildCameraZoomArea(engine::GameObject& canvas) {
    engine::Scene::BuildScope build(canvas.scene());
    engine::GameObject& area = canvas.scene().CreateGameObject("CamRotUI", &canvas);
    auto& rect = area.AddComponent<engine::RectTransform>();
    // Anchored to the right edge over the full height. The offsets make it 140 wide, from 200
    // above the bottom to 100 below the top: on a canvas 720 high, 420 remain.
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    rect.pivot = {1.0f, 0.5f};
    rect.SetOffsetMin({-140.0f, 200.0f});
    rect.SetOffsetMax({0.0f, -100.0f});
    // Invisible, but it takes the pointer so drags reach the handler.
    area.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
    return area.AddComponent<CamRotUI>();
}
