#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/resources/assets.h"

namespace base {
class RandomStream;
}  // namespace base

namespace engine {

// One live particle, in world space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A cloud of short-lived sprites (sparks, glows, dust) drawn as additive
// billboards. The system only holds and moves the particles; a window backend
// draws them. Particles start at the object's position (within `shapeRadius`),
// fly along its up axis spread by `spreadAngle`, fall with `gravity`, and blend
// from the start to the end size and colour over their life. Draws use the
// cosmetic random stream, so effects never change a match.
class ParticleSystem : public Component {
  public:
    static constexpr bool kOnlyDraws = true;  // only a window backend reads the particles
    // Emission.
    float duration = 1.0f;  // seconds of emission per play
    bool looping = false;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // emitted at once when a play (or a loop) starts
    int maxParticles = 256;

    // Each particle.
    float startLifetime = 1.0f;
    float lifetimeRandomness = 0.0f;  // 0..1: a particle lives (1 - r .. 1) x startLifetime
    float startSpeed = 1.0f;
    float speedRandomness = 0.0f;  // 0..1, as for the lifetime
    float startSize = 0.3f;        // world units across
    float endSize = 0.0f;
    Vec4 startColor{1.0f};
    Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float shapeRadius = 0.0f;    // particles start within this sphere
    float spreadAngle = 180.0f;  // degrees from the object's up; 180 is every direction
    Vec3 gravity{0.0f};          // world units per second squared
    TexturePtr texture;          // none: a soft round spot

    void OnEnable() override;
    void Update() override;

    // Starts emitting from the beginning (the particles already out stay).
    void Play();
    // Stops emitting; with `clear` the particles already out vanish too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    bool isEmitting() const { return playing_; }
    // Emitting, or particles still out.
    bool isAlive() const { return playing_ || !particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    float SizeOf(const Particle& p) const;
    Vec4 ColorOf(const Particle& p) const;

    // Advances by `dt` seconds, drawing from `random` (the engine passes its
    // cosmetic stream; tests pass their own).
    void Simulate(float dt, base::RandomStream& random);

  private:
    void Spawn(int count, base::RandomStream& random);

    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;
    float owed_ = 0.0f;  // fraction of a particle the rate has built up
    bool playing_ = false;
    bool burst_due_ = false;
};

}  // namespace engine
