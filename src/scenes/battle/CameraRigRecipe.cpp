/*
 * Builds three separate parts of the battle view: the camera rig, an invisible drag strip on a
 * given canvas, and the mouse control with its hint. The rig's root carries the pitch and the
 * camera hangs below it as a child, so turning the root swings the camera around the root's
 * position. CamManager gets pointers to the camera object and its Camera before the build scope
 * closes.
 */
#include "scenes/battle/CameraRigRecipe.h"

#include "camera/CamManager.h"
#include "camera/CamMouseControl.h"
#include "camera/CamRotUI.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/GrapicOptionStartting.h"
#include "scenes/ShellWidgets.h"

namespace {
constexpr float kBattlefieldPitch = 40.0f;
constexpr float kBattlefieldDist = 13.0f;
constexpr float kSceneFov = 50.0f;
// Above the HUD, below the result window.
constexpr int kCameraHintOrder = 5;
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
    // Local to the pitched root. The height is a share of the distance: at a CamPred of 0.4, 13
    // units back give 5.2 up.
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
    // Anchored along the whole right edge, so the strip grows with the canvas: at a height of 720
    // it runs from 200 to 620.
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    rect.pivot = {1.0f, 0.5f};
    rect.SetOffsetMin({-140.0f, 200.0f});
    rect.SetOffsetMax({0.0f, -100.0f});
    // Invisible, but it takes the pointer so drags reach the handler.
    area.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
    return area.AddComponent<CamRotUI>();
}

CamMouseControl& BuildCameraMouseControl(engine::Scene& scene, bool hint) {
    using namespace shellui;
    engine::Scene::BuildScope build(scene);
    engine::GameObject& canvas = ScreenCanvas(scene, "CameraHintCanvas", kCameraHintOrder).gameObject();
    auto& control = canvas.AddComponent<CamMouseControl>();
    // Hint is left unset on this path, so the control has no panel to show.
    if (!hint) return control;
    engine::GameObject& panel =
        Panel(canvas, "CameraHint", TopCentre(0.0f, 92.0f, 560.0f, 40.0f), colour::kHudPanel);
    // With raycastTarget on, a drag that starts over the hint would land on the panel.
    panel.GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text& text =
        Label(panel, "Text", Centre(0.0f, 0.0f, 540.0f, 36.0f), 18, engine::TextAnchor::MiddleCenter);
    OwnCaption(text, ShellCaption::CameraHint);
    panel.SetActive(false);
    control.Hint = &panel;
    return control;
}
