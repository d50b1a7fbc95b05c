/*
 * Flies a missile from its spawn point towards a target, one step per call from HeroSkill's
 * routines. SetMoveTarget must come first, as it fixes both ends of the path; Land then ends the
 * flight once.
 */
#include "heroes/ThrowMissile.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/HeroActor.h"

namespace {
constexpr float kArcHeight = 2.0f;
constexpr float kArcFrequency = 3.0f;
}  // namespace

void ThrowMissile::Start() {
    // SpeedRandAdd is the other end of the random range, not an amount added; exactly 1 keeps
    // MoveSpeed unchanged.
    if (SpeedRandAdd != 1.0f) MoveSpeed = random().cosmetic.Float(MoveSpeed, SpeedRandAdd);
}

HeroActor* ThrowMissile::GetTargethero() const {
    return m_Targethero.get();
}

void ThrowMissile::SetMoveTarget(HeroActor* _Targethero) {
    m_SpawnPos = transform().position();
    m_PrePos = m_SpawnPos;
    m_Targethero = engine::Ref<HeroActor>(_Targethero);
    if (!_Targethero) {
        m_MoveTarget = m_SpawnPos;
        return;
    }
    const engine::Vec3 target = _Targethero->transform().position();
    const engine::Vec3 toward = target - m_SpawnPos;
    const float length = glm::length(toward);
    // Stops HitSize short of the target: 10 units away with 0.5 gives a 9.5 unit path. The length
    // test avoids dividing by zero.
    m_MoveTarget = length > 1e-6f ? target - HitSize * (toward / length) : target;
}

bool ThrowMissile::Land(bool strike) {
    if (landed_) return true;
    landed_ = true;
    if (HitEffect) {
        const engine::Vec3 heading = transform().forward();
        // Only the heading around the up axis is kept, so the effect stays upright when the
        // missile dives.
        const float yaw = std::atan2(heading.x, heading.z);
        scene().Instantiate(*HitEffect, transform().position(), glm::angleAxis(yaw, engine::kUp));
    }
    if (strike && m_Targethero) m_Targethero->OnDamage();
    scene().Destroy(gameObject());
    return true;
}

bool ThrowMissile::ThrowLoop() {
    if (landed_) return true;
    // MoveTimer is the fraction of the path flown, so speed 2 takes half a second at any distance.
    MoveTimer += time().delta_time * MoveSpeed;
    engine::Vec3 p = engine::Lerp(m_SpawnPos, m_MoveTarget, MoveTimer);
    // The lift peaks near 2 units about halfway and is still about 0.28 at the end, since sin(3)
    // is 0.14.
    p += engine::kUp * (kArcHeight * std::sin(kArcFrequency * MoveTimer));
    transform().SetPosition(p);
    if (glm::length(p - m_PrePos) > 1e-6f) transform().SetRotation(engine::LookRotation(p - m_PrePos));
    m_PrePos = p;
    return MoveTimer >= 1.0f ? Land(true) : false;
}

bool ThrowMissile::StraightLoop() {
    if (landed_) return true;
    MoveTimer += time().delta_time * MoveSpeed;
    transform().SetPosition(engine::Lerp(m_SpawnPos, m_MoveTarget, MoveTimer));
    transform().LookAt(m_MoveTarget);
    return MoveTimer >= 1.0f ? Land(true) : false;
}

bool ThrowMissile::ThrowLoopOne() {
    if (landed_) return true;
    MoveTimer += time().delta_time * MoveSpeed;
    engine::Vec3 p = engine::Lerp(m_SpawnPos, m_MoveTarget, MoveTimer);
    p += engine::kUp * (kArcHeight * std::sin(kArcFrequency * MoveTimer));
    transform().SetPosition(p);
    if (glm::length(p - m_PrePos) > 1e-6f) transform().SetRotation(engine::LookRotation(p - m_PrePos));
    m_PrePos = p;
    // Lands without striking, because MissileLoopOne deals the damage after its wait.
    return MoveTimer >= 1.0f ? Land(false) : false;
}
