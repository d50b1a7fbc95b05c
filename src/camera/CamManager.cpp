/*
 * Eases the battle camera rig toward a view picked each frame: the aimed-at board, the whole
 * battlefield, or the acting hero while m_FollowTarget is set. The rig takes the position and
 * angles, and CameraTransform only backs away to CamDist. DamageFirstCheck links this to the
 * hit-stop: the routine sets it, LateUpdate stands still while it is set, and OnDisable clears it
 * along with the slowed time scale.
 */
#include "camera/CamManager.h"

#include <algorithm>

#include "battle/MainBattleManager.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "heroes/HeroActor.h"
#include "profile/GrapicOptionStartting.h"

namespace {
constexpr float kEase = 4.0f;  // easing factor per second of frame time
constexpr float kLandscapeFov = 93.0f;
constexpr float kMinFov = 45.0f;
constexpr float kMaxFov = 60.0f;
constexpr float kMaxRotY = 10.0f;

constexpr float kHitStopDelay = 0.3f;
constexpr float kHitStopScale = 0.1f;
constexpr float kHitStopLength = 0.02f;  // scaled seconds
}  // namespace

void CamManager::Awake() {
    // A second rig logs and still sets itself up; it only ever drives its own objects.
    engine::ClaimCurrent(current, this, log(), "Not Single CamManager");
    SpawnPoint = engine::Vec3(0.0f);
    const engine::Screen& screen = engine().screen();
    if (screen.width > 0 && myMainCam) {
        const float ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
        // Landscape only: the view angle follows the screen shape, so 1920 x 1080 gives 0.5625 *
        // 93, about 52.3 degrees, while a portrait screen keeps the camera's own value.
        if (ratio < 1.0f) myMainCam->fieldOfView = ratio * kLandscapeFov;
    }
    if (auto* options = gameObject().GetComponent<GrapicOptionStartting>()) options->OnStartOption();
}

void CamManager::LateUpdate() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (DamageFirstCheck || !battle || !battle->GetPlayingGame()) return;

    // At 60 frames a second k is about 0.067, so each frame closes roughly a fifteenth of the
    // remaining gap.
    const float k = time().delta_time * kEase;
    engine::Transform& rig = transform();
    auto ease_to = [&](const engine::Vec3& position, const engine::Vec3& euler) {
        rig.SetPosition(engine::Lerp(rig.position(), position, k));
        rig.SetRotation(engine::Slerp(rig.rotation(), AimRotation(euler), k));
    };

    if (!m_FollowTarget) {
        switch (battle->GetUsingSkillTargetFloor()) {
            case TARGET_FLOOR::ENEMY_FLOOR:
                ease_to(SpawnPoint + engine::Vec3(2.0f, 0.0f, 0.0f), {35.0f, 0.0f, 0.0f});
                CamDist = 11.0f;
                break;
            case TARGET_FLOOR::MY_FLOOR:
                ease_to(SpawnPoint + engine::Vec3(-2.0f, 0.0f, 0.0f), {35.0f, 0.0f, 0.0f});
                CamDist = 11.0f;
                break;
            default:  // no skill chosen: the whole battlefield
                ease_to(SpawnPoint, {40.0f, RotY, 0.0f});
                CamDist = 13.0f;
                break;
        }
    } else {
        // Without a chase object the rig keeps its place and only turns.
        if (m_ChaseTrans)
            rig.SetPosition(engine::Lerp(rig.position(), m_ChaseTrans->transform().position(), k));
        const float yaw = battle->GetFloorTeamSelect() != TeamIndex::TEAM1 ? 50.0f : -50.0f;
        rig.SetRotation(engine::Slerp(rig.rotation(), AimRotation({10.0f, yaw, 0.0f}), k));
        CamDist = 6.0f;
    }

    if (CameraTransform) {
        engine::Transform& cam = CameraTransform->transform();
        // Height grows with distance, which keeps the slope the same: at CamDist 13 and CamPred
        // 0.4 the camera aims for 5.2 up and 13 back.
        cam.SetLocalPosition(engine::Lerp(cam.localPosition(), {0.0f, CamDist * CamPred, -CamDist}, k));
    }
}

const engine::Quat& CamManager::AimRotation(const engine::Vec3& euler) {
    // aim_euler_ starts as NaN, whose bits match no real angles, so the first call builds the
    // rotation.
    if (!engine::SameBits(euler, aim_euler_)) {
        aim_euler_ = euler;
        aim_rotation_ = engine::QuatFromEuler(euler);
    }
    return aim_rotation_;
}

void CamManager::OnDisable() {
    // Hiding the rig ends its routine; a hit-stop cut short must not leave the game slowed.
    if (slowed_) SetTimeScale(1.0f);
    DamageFirstCheck = false;
}

void CamManager::SetTarget(HeroActor* follow_target) {
    m_FollowTarget = follow_target;
}

void CamManager::SetTargetTrans(engine::GameObject* chase_trans) {
    m_ChaseTrans = chase_trans;
}

void CamManager::DamageShake() {
    // Hits landing while a hit-stop runs are dropped, so two routines do not fight over the time
    // scale.
    if (DamageFirstCheck || !isActiveAndEnabled()) return;
    StartCoroutine(DamageShakeRoutine());
}

engine::Routine CamManager::DamageShakeRoutine() {
    DamageFirstCheck = true;
    co_await engine::WaitSeconds{kHitStopDelay};
    SetTimeScale(kHitStopScale);
    // The wait runs on scaled time: 0.02 s at a scale of 0.1 lasts about 0.2 real seconds.
    co_await engine::WaitSeconds{kHitStopLength};
    SetTimeScale(1.0f);
    DamageFirstCheck = false;
    co_await engine::NextFrame{};
}

void CamManager::SetTimeScale(float scale) {
    engine().time().time_scale = scale;
    slowed_ = scale != 1.0f;
}

void CamManager::OnDragSize(float y) {
    // A positive y narrows the view: from 50, y = 2.5 gives 47.5, and y = 10 stops at 45.
    SizeFov = std::clamp(SizeFov - y, kMinFov, kMaxFov);
    if (myMainCam) myMainCam->fieldOfView = SizeFov;
}

void CamManager::OnDragRot(float x) {
    RotY = std::clamp(RotY + x, -kMaxRotY, kMaxRotY);
}
