// Particle systems: emission by burst and rate, life and motion, interpolation over
// life, the emission shape, and the random stream the engine's frame draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/random.h"
#include "engine/render/ParticleSystem.h"
#include "support/engine_fixture.h"

namespace {

using base::RandomStream;
using engine::ParticleSystem;
using engine::Vec3;
using engine::Vec4;

// Each Make call adds a system to a new object in the same engine, so one test can hold several.
// The stream starts from seed 42 for each test and is handed to Simulate by the test itself; these
// tests step the system directly and run no engine frames.
struct ParticleTest : testing::Test {
    ParticleSystem& Make(bool play = false) {
        auto& system = fixture.Make("Sparks").AddComponent<ParticleSystem>();
        system.playOnAwake = play;
        // The component already exists when playOnAwake is set, so the flag alone could come too
        // late. Stopping here leaves the system idle until the test calls Play or Emit.
        system.Stop(true);
        return system;
    }
    testing_support::EngineFixture fixture;
    RandomStream random{42};
};

TEST_F(ParticleTest, BurstComesAtOnceAndRateOverTheDuration) {
    struct Case {
        int burst;
        float rate;
        float duration;
        size_t expected;  // alive after the whole duration, lifetimes longer than it
    };
    // Expected is burst + rate * duration: 5 + 0 * 1 = 5, 0 + 30 * 1 = 30 and 3 + 10 * 0.5 = 8.
    for (const Case& c : {Case{5, 0.0f, 1.0f, 5}, Case{0, 30.0f, 1.0f, 30}, Case{3, 10.0f, 0.5f, 8}}) {
        ParticleSystem& p = Make();
        p.burstCount = c.burst;
        p.emissionRate = c.rate;
        p.duration = c.duration;
        p.startLifetime = 10.0f;
        p.Play();
        p.Simulate(1.0f / 30.0f, random);
        EXPECT_GE(p.particles().size(), static_cast<size_t>(c.burst));
        // Sixty more steps make two seconds, past the longest duration of 1 s but far from the 10
        // s lifetime, so the number alive equals the number emitted.
        for (int i = 0; i < 60; ++i)
            p.Simulate(1.0f / 30.0f, random);
        EXPECT_EQ(p.particles().size(), c.expected) << c.burst << " " << c.rate;
        EXPECT_FALSE(p.isEmitting());
        EXPECT_TRUE(p.isAlive());
    }
}

TEST_F(ParticleTest, LoopingSystemsBurstAgainEachLoop) {
    ParticleSystem& p = Make();
    p.looping = true;
    p.duration = 0.5f;
    p.burstCount = 4;
    p.emissionRate = 0.0f;
    p.startLifetime = 10.0f;
    p.Play();
    for (int i = 0; i < 30; ++i)  // one second: the start and two loops
        p.Simulate(1.0f / 30.0f, random);
    // Bursts of 4 fall at 0, 0.5 and 1.0 s, and none has died: 3 * 4 = 12.
    EXPECT_EQ(p.particles().size(), 12u);
    EXPECT_TRUE(p.isEmitting());
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifeAndTheCapHolds) {
    ParticleSystem& p = Make();
    p.burstCount = 500;
    p.maxParticles = 64;
    p.startLifetime = 0.5f;
    p.emissionRate = 0.0f;
    p.duration = 0.1f;
    p.Play();
    p.Simulate(0.1f, random);
    EXPECT_EQ(p.particles().size(), 64u);
    // All 64 must survive this step, so a burst particle does not age in the step that emits it:
    // 0.1 + 0.45 would already exceed the 0.5 s lifetime. The next 0.05 s brings the age to 0.5,
    // and reaching the lifetime is enough to die.
    p.Simulate(0.45f, random);
    EXPECT_EQ(p.particles().size(), 64u);
    p.Simulate(0.05f, random);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleTest, SizeAndColourBlendOverLife) {
    ParticleSystem& p = Make();
    p.startSize = 2.0f;
    p.endSize = 0.0f;
    p.startColor = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    p.endColor = Vec4(0.0f, 0.0f, 1.0f, 0.0f);
    engine::Particle half;
    half.lifetime = 2.0f;
    half.age = 1.0f;
    EXPECT_FLOAT_EQ(p.SizeOf(half), 1.0f);
    EXPECT_EQ(p.ColorOf(half), Vec4(0.5f, 0.0f, 0.5f, 0.5f));
    half.age = 5.0f;  // past the end counts as the end
    EXPECT_FLOAT_EQ(p.SizeOf(half), 0.0f);
}

TEST_F(ParticleTest, GravityBendsTheFlightAndSpreadZeroFliesAlongUp) {
    ParticleSystem& p = Make();
    p.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // up now points along +Z
    p.transform().SetPosition({1.0f, 2.0f, 3.0f});
    p.spreadAngle = 0.0f;
    p.startSpeed = 4.0f;
    p.startLifetime = 10.0f;
    p.gravity = Vec3(0.0f, -10.0f, 0.0f);
    p.Emit(3);
    for (const auto& particle : p.particles()) {
        EXPECT_NEAR(glm::length(particle.velocity - Vec3(0.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(particle.position - Vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    }
    p.Simulate(0.5f, random);
    for (const auto& particle : p.particles()) {
        // After half a second the fall speed is 10 * 0.5 = 5 and the forward travel 4 * 0.5 = 2.
        // The height is only checked to have dropped, since its exact value depends on how the
        // step integrates gravity.
        EXPECT_NEAR(particle.velocity.y, -5.0f, 1e-4f);
        EXPECT_NEAR(particle.position.z, 3.0f + 2.0f, 1e-4f);
        EXPECT_LT(particle.position.y, 2.0f);
    }
}

TEST_F(ParticleTest, ShapeAndSpreadBoundTheStart) {
    ParticleSystem& p = Make();
    p.shapeRadius = 0.5f;
    p.spreadAngle = 30.0f;
    p.startSpeed = 2.0f;
    p.speedRandomness = 0.5f;
    p.startLifetime = 10.0f;
    p.Emit(200);
    ASSERT_EQ(p.particles().size(), 200u);
    for (const auto& particle : p.particles()) {
        EXPECT_LE(glm::length(particle.position), 0.5f + 1e-4f);
        const float speed = glm::length(particle.velocity);
        // Randomness only slows a particle: 0.5 allows speeds from 2 * (1 - 0.5) = 1 up to the
        // full 2.
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 2.0f + 1e-4f);
        // With the object unrotated, y / speed is the cosine of the angle from up. Rounding can
        // push it just past 1, where acos would give NaN, hence the clamp.
        const float angle = glm::degrees(std::acos(std::clamp(particle.velocity.y / speed, -1.0f, 1.0f)));
        EXPECT_LE(angle, 30.0f + 0.01f);
    }
}

// A run's gameplay draws are the same whether or not effects fly, and the effects
// themselves repeat with the seed.
TEST(ParticleFrames, EffectsDrawOnlyFromTheCosmeticStream) {
    const auto run = [](bool with_effect, std::vector<engine::Vec3>* positions) {
        testing_support::EngineFixture f;
        if (with_effect) {
            auto& p = f.Make("Glow").AddComponent<ParticleSystem>();
            p.emissionRate = 40.0f;
            p.startLifetime = 5.0f;
            p.shapeRadius = 1.0f;
        }
        f.Frames(10);
        // Pass positions only together with the effect: without it the test adds no object, and
        // front() needs a root.
        if (positions)
            for (auto* p : f.scene().roots().front()->GetComponents<ParticleSystem>())
                for (const auto& particle : p->particles())
                    positions->push_back(particle.position);
        // The next gameplay number shows how far that stream has advanced. One draw by the effect
        // during the ten frames would shift it.
        return f.engine.random().gameplay.NextU64();
    };
    std::vector<engine::Vec3> first, second;
    const uint64_t with = run(true, &first);
    EXPECT_EQ(with, run(false, nullptr));
    run(true, &second);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
