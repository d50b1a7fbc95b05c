/*
 * Places the camera behind and above a target after the frame's other updates. LateUpdate derives
 * the position from distance, height and lookAtAngle, and the routines animate the view only by
 * changing those fields, never the transform itself. Choosing a plain target ends a running
 * approach, while choosing an NPC target starts one.
 */
#include "camera/CamFollow.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/singleton.h"
#include "engine/physics/Physics.h"

namespace {
constexpr float kLookAtRaise = 0.7f;
constexpr float kApproachStart = 3.0f;
constexpr float kApproachGoal = 1.0f;
// Lies above the goal because easing only creeps towards 1.0 and might never reach it; this ends
// the loop.
constexpr float kApproachStop = 1.1f;
constexpr float kApproachEase = 2.0f;
constexpr float kApproachJitter = 20.0f;  // degrees either way
constexpr float kRayHeight = 1000.0f;

// Unsigned angle in degrees between two directions (0 when either is zero).
float AngleBetween(const engine::Vec3& a, const engine::Vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}
}  // namespace

void CamFollow::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single camFollow");
    anim = gameObject().GetComponent<engine::Animator>();
    RegisterRoutine("NpcDist", [this] { return NpcDist(); });
}

void CamFollow::Start() {
    FloorLayer = engine::LayerMask("ENV");
}

void CamFollow::LateUpdate() {
    if (!target) return;
    CullDist = 0.0f;
    const float dt = time().delta_time;
    const engine::Transform& followed = target->transform();
    const engine::Vec3 goal = followed.position();

    // The blended yaw is not stored back, so it does not build up over frames. With
    // rotationDamping at 0 it is simply lookAtAngle.
    const float yaw = engine::LerpAngle(lookAtAngle, followed.eulerAngles().y, rotationDamping * dt);
    const float y = engine::Lerp(transform().position().y, goal.y + height, heightDamping * dt);

    engine::Vec3 placed = goal - engine::QuatFromEuler(0.0f, yaw, 0.0f) * engine::kForward * distance;
    // Only the height is eased; column and depth follow the target at once.
    placed.y = y;
    transform().SetPosition(placed);
    transform().LookAt(goal + engine::Vec3(0.0f, kLookAtRaise, 0.0f));
}

void CamFollow::SetTarget(engine::GameObject* _target) {
    // A running approach would keep overwriting distance, height and lookAtAngle.
    StopCoroutine("NpcDist");
    target = _target;
    // Clearing the target keeps the last focus object.
    if (_target) focusTarget = _target;
}

void CamFollow::SetnNPCTarget(engine::GameObject* _target) {
    // Must be set before the routine starts, since NpcDist ends at once without a target.
    target = _target;
    if (_target) focusTarget = _target;
    StartCoroutine("NpcDist");
}

float CamFollow::GetCullingDist() {
    // 0 marks the cached value as stale; LateUpdate resets it while there is a target, so the
    // result follows height. A height of 2 gives 13 * 800 + 2000 = 12400.
    if (CullDist == 0.0f) {
        const float h = current ? current->height : height;
        CullDist = (15.0f - h) * 800.0f + 2000.0f;
    }
    return CullDist;
}

float CamFollow::FindFloorY(const engine::Vec3& pos) {
    // Casts straight down from far above, against the layer mask that Start sets; with no hit the
    // floor counts as height 0.
    const engine::Ray down{{pos.x, kRayHeight, pos.z}, {0.0f, -1.0f, 0.0f}};
    const auto hit =
        engine().Service<engine::Physics>().Raycast(down, std::numeric_limits<float>::infinity(), FloorLayer);
    return hit ? hit->point.y : 0.0f;
}

void CamFollow::Shake(float _amount, float _duration) {
    StartCoroutine(DistancePulse(_amount, _duration));
}

engine::Routine CamFollow::NpcDist() {
    if (!target) co_return;
    Redistance = distance;
    Reheight = height;
    const float angle = AngleBetween(target->transform().forward(), engine::kForward);
    lookAtAngle = angle + random().cosmetic.Float(-kApproachJitter, kApproachJitter);
    distance = kApproachStart;
    height = kApproachStart;
    while (distance > kApproachStop) {
        const float k = kApproachEase * time().delta_time;
        distance = engine::Lerp(distance, kApproachGoal, k);
        height = engine::Lerp(height, kApproachGoal, k);
        lookAtAngle = engine::LerpAngle(lookAtAngle, angle, k);
        co_await engine::NextFrame{};
    }
}

// Moves distance to amount and back, each leg lasting duration seconds. The blend starts from the
// current distance with a growing share, so it closes in faster than a straight line. A duration
// of 0 skips both legs.
engine::Routine CamFollow::DistancePulse(float amount, float duration) {
    OneCheck = true;
    const float remembered = distance;
    for (const float goal : {amount, remembered}) {
        float elapsed = 0.0f;
        while (elapsed < duration) {
            elapsed += time().delta_time;
            distance = engine::Lerp(distance, goal, duration > 0.0f ? elapsed / duration : 1.0f);
            co_await engine::NextFrame{};
        }
    }
    // Restores the exact starting distance, whatever the last step reached.
    distance = remembered;
    OneCheck = false;
}
