/*
 * Ages, moves and emits particles, one step per Update. A step first advances the particles
 * already out and drops the expired ones; then, while playing, it spawns the waiting burst and
 * whatever the emission rate has built up, so newcomers stay at age 0 until the next step. Play
 * only resets the clock and marks the burst as due, which the next step with a positive dt emits.
 * Emit bypasses that clock but shares Spawn and its cap on live particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/random.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// A unit vector within `spread_deg` of +Y, uniform over that cap of the sphere.
Vec3 DirectionInCap(float spread_deg, base::RandomStream& random) {
    // Equal heights of a sphere hold equal areas, so an even draw of the cosine gives an even
    // spread; an even draw of the angle would crowd the pole.
    const float cos_max = std::cos(glm::radians(std::clamp(spread_deg, 0.0f, 180.0f)));
    const float cos_theta = random.Float(cos_max, 1.0f);
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = random.Float(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {sin_theta * std::cos(phi), cos_theta, sin_theta * std::sin(phi)};
}

// A point uniform in the ball of `radius`.
Vec3 PointInBall(float radius, base::RandomStream& random) {
    if (radius <= 0.0f) return Vec3(0.0f);
    const Vec3 dir = DirectionInCap(180.0f, random);
    // Half the radius encloses an eighth of the volume, so a draw of 0.125 has to land at half the
    // radius, which the cube root gives.
    return dir * (radius * std::cbrt(random.Float(0.0f, 1.0f)));
}

float Jittered(float value, float randomness, base::RandomStream& random) {
    const float r = Clamp01(randomness);
    return value * random.Float(1.0f - r, 1.0f);
}

}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(time().delta_time, engine().random().cosmetic);
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    owed_ = 0.0f;
    burst_due_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // A Stop that comes before the first step cancels the burst too.
    burst_due_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count, engine().random().cosmetic);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? Clamp01(p.age / p.lifetime) : 1.0f;
    return std::max(0.0f, startSize + (endSize - startSize) * t);
}

Vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? Clamp01(p.age / p.lifetime) : 1.0f;
    return glm::clamp(startColor + (endColor - startColor) * t, Vec4(0.0f), Vec4(1.0f));
}

void ParticleSystem::Simulate(float dt, base::RandomStream& random) {
    if (!(dt > 0.0f)) return;  // also refuses NaN
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    if (burst_due_) {
        burst_due_ = false;
        Spawn(burstCount, random);
    }
    const float span = std::max(duration, 1e-3f);
    float emit_for = dt;
    // The last step of a single play counts only up to its end: at 0.9 of 1 second, a dt of 0.3
    // emits for 0.1.
    if (elapsed_ + dt >= span && !looping) emit_for = std::max(0.0f, span - elapsed_);
    owed_ += std::max(0.0f, emissionRate) * emit_for;
    // A hair over, so that rate x duration comes out whole despite rounding of the steps.
    const int due = static_cast<int>(owed_ + 1e-4f);
    // May leave a tiny debt below zero, so the hair added above is paid back instead of building
    // up.
    owed_ -= static_cast<float>(due);
    Spawn(due, random);

    elapsed_ += dt;
    if (elapsed_ >= span) {
        if (looping) {
            elapsed_ = std::fmod(elapsed_, span);
            Spawn(burstCount, random);  // each loop starts with its burst
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Spawn(int count, base::RandomStream& random) {
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    // Particles beyond the cap are dropped, not postponed: Simulate has already taken them off
    // owed_.
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin + rotation * PointInBall(shapeRadius, random);
        p.velocity =
            rotation * DirectionInCap(spreadAngle, random) * Jittered(startSpeed, speedRandomness, random);
        p.lifetime = std::max(1e-3f, Jittered(startLifetime, lifetimeRandomness, random));
        particles_.push_back(p);
    }
}

}  // namespace engine
