/*
 * Builds the closures that dress an effect's root object: calling a maker only fixes its
 * parameters, and the work happens each time the returned look runs on a root. The look first asks
 * EffectArtCache for its meshes and materials, which its inner lambda builds on the first request,
 * then hangs child objects on the root that point at that shared art. Motion is left to
 * components: EffectGrow swells and shrinks strike and landing visuals, Spin tumbles the bomb, and
 * particle systems supply sparks, smoke and trails.
 */
#include "content/effects/EffectLooks.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/effects/EffectArtCache.h"
#include "content/effects/EffectGrow.h"
#include "content/effects/Spin.h"
#include "content/models/MeshBuilder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;
using models::MeshBuilder;
using models::Rgb;
using models::TurnX;
using models::TurnZ;

// The identity rotation; the real part comes first.
const Quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

// Unlit and bright; see-through ones take their alpha from the vertex colours.
MaterialPtr Glow(const char* name, const Vec4& color, float shine, bool transparent = false) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    // The conversion to Vec3 drops alpha, so shine scales red, green and blue alone. A shine of 0,
    // as ExplosionLook's smoke uses, gives no emission at all.
    m->emission = Vec3(color) * shine;
    m->unlit = true;
    m->transparent = transparent;
    return m;
}

// Sets nothing but the name, leaving the material's other settings at their defaults; the arrow
// and the bomb carry their colours in the mesh instead.
MaterialPtr Lit(const char* name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

// Hangs a mesh on a new child of parent, with position and turn in the parent's space. The child
// is returned so that a caller can chain a component onto it or make it a parent in turn, as
// BombLook does. The renderer shares its mesh and material with the other copies of the effect, so
// anything that differs per copy belongs on the object.
engine::GameObject& Visual(engine::GameObject& parent, const char* name, const MeshPtr& mesh,
                           const MaterialPtr& material, const Vec3& at = Vec3(0.0f),
                           const Quat& turn = kNoTurn) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalRotation(turn);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    renderer.castShadows = false;
    return object;
}

// Returns the new system by reference with its defaults in place; callers then set the fields they
// care about, and what they leave out stays at the default.
engine::ParticleSystem& Particles(engine::GameObject& parent, const char* name, const Vec3& at = Vec3(0.0f)) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(at);
    return object.AddComponent<engine::ParticleSystem>();
}

// A one-off burst of sparks.
engine::ParticleSystem& Sparks(engine::GameObject& parent, const char* name, const Vec3& at, int count,
                               float speed, const Vec4& start, const Vec4& end) {
    // The burst is the source of the particles, since the emission rate is zero. Callers can still
    // override these values through the returned reference, as ExplosionLook does with size,
    // lifetime and gravity.
    auto& p = Particles(parent, name, at);
    p.duration = 0.1f;
    p.emissionRate = 0.0f;
    p.burstCount = count;
    p.startLifetime = 0.45f;
    p.lifetimeRandomness = 0.5f;
    p.startSpeed = speed;
    p.speedRandomness = 0.6f;
    p.startSize = 0.18f;
    p.endSize = 0.0f;
    p.startColor = start;
    p.endColor = end;
    p.gravity = {0.0f, -6.0f, 0.0f};
    return p;
}

// The callers here keep the white default, which leaves the tint to the Glow material they pair
// the ball with.
MeshPtr Ball(float radius, const Vec4& color = Vec4(1.0f)) {
    return MeshBuilder().Sphere(Vec3(radius), 10, 7, color).Build("Ball");
}

}  // namespace

EffectLook SlashLook() {
    struct Art {
        MeshPtr mesh;
        MaterialPtr white;
    };
    return [=](engine::GameObject& root) {
        // Art is declared inside this maker, so its type differs from the Art of the other looks
        // and variant 0 cannot collide with theirs. The bindings refer to the cached struct and
        // copy nothing.
        const auto& [mesh, white] = EffectArtCache::Get<Art>(root, 0, [&] {
            MeshBuilder arc;
            arc.ArcBand(0.95f, 0.38f, -80.0f, 80.0f, 16, Rgb(1.0f, 1.0f, 1.0f, 0.9f));
            // A second band at the same 0.95 but narrower (0.14 against 0.38), warmer and fully
            // opaque gives the softer white band a bright streak.
            arc.ArcBand(0.95f, 0.14f, -70.0f, 80.0f, 16, Rgb(1.0f, 0.95f, 0.7f, 1.0f));
            const MeshPtr mesh = arc.Build("SlashArc");
            const MaterialPtr white = Glow("Slash", Rgb(1.0f, 1.0f, 1.0f), 1.2f, true);
            return Art{mesh, white};
        });
        // Upright and across the target, tilted as a diagonal cut.
        engine::GameObject& cut =
            Visual(root, "Arc", mesh, white, {0.0f, 1.1f, 0.0f}, TurnZ(35.0f) * TurnX(-90.0f));
        // The values run from, peak, grow, fade: the arc swells from half size to 1.25 in 0.16
        // seconds and is gone at 0.16 + 0.22 = 0.38 seconds.
        cut.AddComponent<EffectGrow>(EffectGrow::Timing{0.5f, 1.25f, 0.16f, 0.22f});
        Sparks(root, "Sparks", {0.0f, 1.1f, 0.0f}, 14, 4.5f, Rgb(1.0f, 0.95f, 0.75f),
               Rgb(1.0f, 0.6f, 0.2f, 0.0f))
            .spreadAngle = 100.0f;
    };
}

EffectLook HealLook() {
    struct Art {
        MeshPtr ring;
        MaterialPtr green;
    };
    return [=](engine::GameObject& root) {
        const auto& [ring, green] = EffectArtCache::Get<Art>(root, 0, [&] {
            // The second colour is the first with alpha 0, so the ring melts away across its width
            // instead of ending in a hard edge. This needs the transparent flag on the material
            // below.
            const MeshPtr ring =
                MeshBuilder()
                    .Annulus(0.55f, 0.85f, 32, Rgb(0.5f, 1.0f, 0.55f, 0.8f), Rgb(0.5f, 1.0f, 0.55f, 0.0f))
                    .Build("HealRing");
            const MaterialPtr green = Glow("Heal", Rgb(0.55f, 1.0f, 0.6f), 1.0f, true);
            return Art{ring, green};
        });
        // Raised 0.05 above the root so the flat ring does not share a plane with ground at the
        // target's feet.
        Visual(root, "Ring", ring, green, {0.0f, 0.05f, 0.0f})
            .AddComponent<EffectGrow>(EffectGrow::Timing{0.4f, 1.2f, 0.25f, 0.6f});
        auto& p = Particles(root, "Sparkles", {0.0f, 0.2f, 0.0f});
        // Over 0.7 seconds at 26 a second about 18 sparkles follow the opening burst of 6, some 24
        // in all.
        p.duration = 0.7f;
        p.emissionRate = 26.0f;
        p.burstCount = 6;
        p.shapeRadius = 0.55f;
        p.spreadAngle = 15.0f;
        p.startSpeed = 1.6f;
        p.speedRandomness = 0.5f;
        p.startLifetime = 0.8f;
        p.lifetimeRandomness = 0.4f;
        p.startSize = 0.2f;
        p.endSize = 0.05f;
        p.startColor = Rgb(0.6f, 1.0f, 0.55f);
        p.endColor = Rgb(0.9f, 1.0f, 0.7f, 0.0f);
        // Positive y pulls upward, so the sparkles gather speed as they rise.
        p.gravity = {0.0f, 0.6f, 0.0f};
    };
}

EffectLook BuffLook() {
    struct Art {
        MeshPtr mesh;
        MaterialPtr gold;
    };
    return [=](engine::GameObject& root) {
        const auto& [mesh, gold] = EffectArtCache::Get<Art>(root, 0, [&] {
            MeshBuilder rings;
            // The three rings narrow as they climb: radii 0.72, 0.62 and 0.52 at heights 0, 0.5
            // and 1.0. Being one mesh they also scale as one, so at the starting size of 0.6 the
            // gaps between them are 0.3.
            for (int i = 0; i < 3; ++i)
                rings.Torus(0.72f - 0.1f * static_cast<float>(i), 0.045f, 32, 5, Vec4(1.0f),
                            {{0.0f, 0.5f * static_cast<float>(i), 0.0f}, kNoTurn});
            const MeshPtr mesh = rings.Build("BuffRings");
            // Left opaque, as the rings' vertex colour has full alpha.
            const MaterialPtr gold = Glow("Buff", Rgb(1.0f, 0.82f, 0.3f), 1.1f);
            return Art{mesh, gold};
        });
        // The last value is the rise: at 1.6 units a second the rings climb about 1.15 units in
        // the 0.72 seconds they are visible.
        Visual(root, "Rings", mesh, gold, {0.0f, 0.1f, 0.0f})
            .AddComponent<EffectGrow>(EffectGrow::Timing{0.6f, 1.0f, 0.22f, 0.5f, 0.0f, {0.0f, 1.6f, 0.0f}});
        auto& p = Particles(root, "Glitter", {0.0f, 0.6f, 0.0f});
        p.duration = 0.5f;
        p.emissionRate = 24.0f;
        p.shapeRadius = 0.6f;
        p.spreadAngle = 30.0f;
        p.startSpeed = 1.2f;
        p.startLifetime = 0.6f;
        p.startSize = 0.14f;
        p.endSize = 0.0f;
        p.startColor = Rgb(1.0f, 0.9f, 0.45f);
        p.endColor = Rgb(1.0f, 0.7f, 0.2f, 0.0f);
    };
}

EffectLook DebuffLook() {
    struct Art {
        MeshPtr mesh;
        MaterialPtr smoke;
    };
    return [=](engine::GameObject& root) {
        const auto& [mesh, smoke] = EffectArtCache::Get<Art>(root, 0, [&] {
            MeshBuilder cloud;
            for (int i = 0; i < 5; ++i) {
                // 1.256 radians is close to a fifth of a circle, so five puffs close a ring of
                // radius 0.45. The i % 2 term sets their heights to 0.8 and 1.05 in turn, which
                // breaks up the outline.
                const float a = 1.256f * static_cast<float>(i);
                cloud.Sphere(
                    Vec3(0.45f, 0.38f, 0.45f), 8, 5, Rgb(0.35f, 0.12f, 0.45f, 0.45f),
                    {{0.45f * std::sin(a), 0.8f + 0.25f * static_cast<float>(i % 2), 0.45f * std::cos(a)},
                     kNoTurn});
            }
            const MeshPtr mesh = cloud.Build("DebuffCloud");
            const MaterialPtr smoke = Glow("Debuff", Rgb(0.6f, 0.3f, 0.8f), 0.35f, true);
            return Art{mesh, smoke};
        });
        // The heights are in the mesh, not in the child's position, so scaling pivots on the feet:
        // at the starting size of 0.5 the lower puffs sit at 0.4 and the cloud swells upward as
        // well as outward.
        Visual(root, "Cloud", mesh, smoke)
            .AddComponent<EffectGrow>(EffectGrow::Timing{0.5f, 1.15f, 0.3f, 0.55f, 0.0f, {0.0f, 0.3f, 0.0f}});
        auto& p = Particles(root, "Smoke", {0.0f, 0.5f, 0.0f});
        p.duration = 0.6f;
        p.emissionRate = 18.0f;
        p.burstCount = 8;
        p.shapeRadius = 0.5f;
        p.spreadAngle = 50.0f;
        p.startSpeed = 0.8f;
        p.startLifetime = 0.9f;
        p.lifetimeRandomness = 0.3f;
        // These particles grow as they age while their alpha falls to 0, so the smoke thins out;
        // the other looks shrink theirs.
        p.startSize = 0.5f;
        p.endSize = 1.1f;
        p.startColor = Rgb(0.55f, 0.2f, 0.8f, 0.7f);
        p.endColor = Rgb(0.25f, 0.05f, 0.4f, 0.0f);
    };
}

EffectLook ArrowLook() {
    struct Art {
        MeshPtr mesh;
        MaterialPtr plain;
    };
    return [=](engine::GameObject& root) {
        const auto& [mesh, plain] = EffectArtCache::Get<Art>(root, 0, [&] {
            MeshBuilder m;
            // The quarter turn lays the cylinder along +Z, the way missiles fly. Starting at -0.45
            // with length 0.85 it ends at 0.4, exactly where the head is placed, so a change to
            // one number needs the other changed too.
            m.Cylinder(0.02f, 0.02f, 0.85f, 5, Rgb(0.62f, 0.48f, 0.3f), {{0.0f, 0.0f, -0.45f}, TurnX(90.0f)});
            // A second radius of 0 tapers this cylinder to a point.
            m.Cylinder(0.045f, 0.0f, 0.14f, 4, Rgb(0.78f, 0.8f, 0.85f), {{0.0f, 0.0f, 0.4f}, TurnX(90.0f)},
                       false);
            // Three vanes stand 120 degrees apart round the shaft. The same turn is applied to the
            // offset and to the box, so each vane stays radial, pushed out by half its 0.09
            // height; the first one is red.
            for (int i = 0; i < 3; ++i)
                m.Box({0.012f, 0.09f, 0.16f}, i == 0 ? Rgb(0.9f, 0.2f, 0.15f) : Rgb(0.95f, 0.93f, 0.88f),
                      {Vec3(0.0f, 0.0f, -0.38f) +
                           TurnZ(120.0f * static_cast<float>(i)) * Vec3(0.0f, 0.045f, 0.0f),
                       TurnZ(120.0f * static_cast<float>(i))});
            const MeshPtr mesh = m.Build("Arrow");
            const MaterialPtr plain = Lit("Arrow");
            return Art{mesh, plain};
        });
        // Flights start at the archer's feet; the arrow rides at chest height.
        Visual(root, "Shaft", mesh, plain, {0.0f, 1.1f, 0.0f});
        // The emitter sits behind the middle of the shaft. It loops because the look does not know
        // how long a flight lasts, and for the same reason the arrow has no EffectGrow and keeps
        // its full size.
        auto& trail = Particles(root, "Trail", {0.0f, 1.1f, -0.4f});
        trail.looping = true;
        trail.emissionRate = 20.0f;
        trail.startSpeed = 0.1f;
        trail.startLifetime = 0.25f;
        trail.startSize = 0.1f;
        trail.endSize = 0.0f;
        trail.startColor = Rgb(1.0f, 1.0f, 1.0f, 0.5f);
        trail.endColor = Rgb(1.0f, 1.0f, 1.0f, 0.0f);
    };
}

EffectLook BombLook(bool big) {
    // Both values are copied into the closure below, which outlives this call.
    const float r = big ? 0.4f : 0.22f;
    const float height = big ? 1.3f : 1.1f;
    struct Art {
        MeshPtr mesh;
        MaterialPtr plain;
        MeshPtr spark;
        MaterialPtr fire;
    };
    return [=](engine::GameObject& root) {
        // The variant keeps the two sizes apart in the cache. With a single key, whichever bomb
        // was shown first would supply the mesh for both.
        const auto& [mesh, plain, spark, fire] = EffectArtCache::Get<Art>(root, big ? 1 : 0, [&] {
            MeshBuilder m;
            // The parts are sized and placed in multiples of r, so both bombs keep their
            // proportions; the fuse's thickness alone is fixed. The sphere is centred on the mesh
            // origin, which makes the bomb spin about its middle.
            m.Sphere(Vec3(r), 12, 8, Rgb(0.15f, 0.15f, 0.17f));
            m.Torus(r * 0.99f, r * 0.1f, 16, 4, big ? Rgb(0.7f, 0.2f, 0.12f) : Rgb(0.75f, 0.52f, 0.25f));
            m.Cylinder(r * 0.3f, r * 0.3f, r * 0.35f, 6, Rgb(0.75f, 0.52f, 0.25f),
                       {{0.0f, r * 0.85f, 0.0f}, kNoTurn});
            m.Cylinder(0.018f, 0.018f, r * 0.6f, 4, Rgb(0.6f, 0.55f, 0.4f),
                       {{0.0f, r * 1.15f, 0.0f}, TurnX(20.0f)});
            const MeshPtr mesh = m.Build(big ? "BigBomb" : "Bomb");
            const MaterialPtr plain = Lit("Bomb");
            const MeshPtr spark = Ball(0.05f);
            const MaterialPtr fire = Glow("Fuse", Rgb(1.0f, 0.75f, 0.3f), 1.4f);
            return Art{mesh, plain, spark, fire};
        });
        // The height goes on the object rather than into the mesh, because Spin turns the object
        // about its own origin and would otherwise swing the bomb round the root.
        engine::GameObject& body = Visual(root, "Bomb", mesh, plain, {0.0f, height, 0.0f});
        body.AddComponent<Spin>(Vec3(540.0f, 0.0f, 120.0f));  // tumbling through the air
        // The spark and its emitter are children of the body, not of the root, so they stay at the
        // fuse tip while the bomb tumbles. For the big bomb the tip is at 0.4 * 1.7 = 0.68 above
        // the centre.
        Visual(body, "Spark", spark, fire, {0.0f, r * 1.7f, 0.12f * r});
        auto& p = Particles(body, "FuseSparks", {0.0f, r * 1.7f, 0.12f * r});
        p.looping = true;
        p.emissionRate = 28.0f;
        p.spreadAngle = 70.0f;
        p.startSpeed = 1.4f;
        p.startLifetime = 0.25f;
        p.startSize = 0.1f;
        p.endSize = 0.0f;
        p.startColor = Rgb(1.0f, 0.85f, 0.4f);
        p.endColor = Rgb(1.0f, 0.3f, 0.1f, 0.0f);
        p.gravity = {0.0f, -4.0f, 0.0f};
    };
}

EffectLook BoltLook() {
    struct Art {
        MeshPtr core;
        MaterialPtr bright;
    };
    return [=](engine::GameObject& root) {
        const auto& [core, bright] = EffectArtCache::Get<Art>(root, 0, [&] {
            const MeshPtr core = Ball(0.2f);
            const MaterialPtr bright = Glow("BoltCore", Rgb(0.6f, 0.55f, 1.0f), 0.6f);
            return Art{core, bright};
        });
        Visual(root, "Orb", core, bright, {0.0f, 1.2f, 0.0f});
        // The trail is the orb's glow: big soft spots left behind as it flies.
        auto& trail = Particles(root, "Trail", {0.0f, 1.2f, 0.0f});
        trail.looping = true;
        // At 45 a second, each living about 0.35 seconds, roughly 16 spots are alive at once,
        // enough to overlap into a streak.
        trail.emissionRate = 45.0f;
        trail.shapeRadius = 0.08f;
        trail.startSpeed = 0.3f;
        trail.startLifetime = 0.35f;
        trail.startSize = 0.55f;
        trail.endSize = 0.05f;
        trail.startColor = Rgb(0.55f, 0.5f, 1.0f, 0.85f);
        trail.endColor = Rgb(0.3f, 0.2f, 0.9f, 0.0f);
    };
}

EffectLook ImpactLook() {
    struct Art {
        MeshPtr flash;
        MaterialPtr white;
    };
    return [=](engine::GameObject& root) {
        const auto& [flash, white] = EffectArtCache::Get<Art>(root, 0, [&] {
            const MeshPtr flash = Ball(0.35f);
            const MaterialPtr white = Glow("ImpactFlash", Rgb(1.0f, 0.95f, 0.8f), 1.2f);
            return Art{flash, white};
        });
        // Over in 0.06 + 0.12 = 0.18 seconds; at its peak of 0.8 the ball's radius is 0.28.
        Visual(root, "Flash", flash, white, {0.0f, 1.0f, 0.0f})
            .AddComponent<EffectGrow>(EffectGrow::Timing{0.2f, 0.8f, 0.06f, 0.12f});
        Sparks(root, "Sparks", {0.0f, 1.0f, 0.0f}, 12, 3.5f, Rgb(1.0f, 0.95f, 0.7f),
               Rgb(1.0f, 0.6f, 0.2f, 0.0f));
    };
}

EffectLook ExplosionLook(bool big) {
    // Scales both the art and the placement, so it must agree with the variant passed to the
    // cache.
    const float s = big ? 1.8f : 1.0f;
    struct Art {
        MeshPtr fireball;
        MeshPtr cloud;
        MaterialPtr orange;
        MaterialPtr dark;
    };
    return [=](engine::GameObject& root) {
        const auto& [fireball, cloud, orange, dark] = EffectArtCache::Get<Art>(root, big ? 1 : 0, [&] {
            const MeshPtr fireball = Ball(0.8f * s);
            // Smoke rising from a scorch on the ground: one object, so they grow and go together.
            MeshBuilder smoke;
            // Four puffs a quarter turn apart (1.57 radians), all at the same height.
            for (int i = 0; i < 4; ++i) {
                const float a = 1.57f * static_cast<float>(i);
                smoke.Sphere(Vec3(0.5f * s), 8, 5, Rgb(0.12f, 0.1f, 0.1f, 0.6f),
                             {{0.5f * s * std::sin(a), 0.9f * s, 0.5f * s * std::cos(a)}, kNoTurn});
            }
            // An inner radius of 0 closes the ring into a disc, dark in the middle and clear at
            // the rim. Its lift of 0.04 is not scaled by s, since it only has to clear the ground.
            smoke.Annulus(0.0f, 1.3f * s, 20, Rgb(0.05f, 0.04f, 0.03f, 0.7f), Rgb(0.05f, 0.04f, 0.03f, 0.0f),
                          {{0.0f, 0.04f, 0.0f}, kNoTurn});
            const MeshPtr cloud = smoke.Build("Smoke");
            const MaterialPtr orange = Glow("Fireball", Rgb(1.0f, 0.5f, 0.12f), 0.6f);
            // White with no emission, so the dark tones come from the vertex colours above.
            const MaterialPtr dark = Glow("Smoke", Rgb(1.0f, 1.0f, 1.0f), 0.0f, true);
            return Art{fireball, cloud, orange, dark};
        });
        Visual(root, "Fireball", fireball, orange, {0.0f, 0.6f * s, 0.0f})
            .AddComponent<EffectGrow>(EffectGrow::Timing{0.3f, 1.0f, 0.12f, 0.35f});
        // The smoke lasts 0.3 + 0.55 = 0.85 seconds against the fireball's 0.47, so it is still
        // there when the fire has gone.
        Visual(root, "Smoke", cloud, dark)
            .AddComponent<EffectGrow>(EffectGrow::Timing{0.4f, 1.15f, 0.3f, 0.55f});
        // The big blast throws 36 embers at 6.5 * 1.8 = 11.7, the small one 22 at 6.5. The lines
        // below then replace the Sparks defaults with larger, longer-lived and heavier particles.
        auto& embers = Sparks(root, "Embers", {0.0f, 0.5f * s, 0.0f}, big ? 36 : 22, 6.5f * s,
                              Rgb(1.0f, 0.8f, 0.3f), Rgb(0.9f, 0.2f, 0.05f, 0.0f));
        embers.spreadAngle = 75.0f;
        embers.startSize = 0.3f * s;
        embers.startLifetime = 0.7f;
        embers.gravity = {0.0f, -9.0f, 0.0f};
    };
}

EffectLook SparkLook() {
    struct Art {
        MeshPtr flash;
        MaterialPtr violet;
    };
    return [=](engine::GameObject& root) {
        const auto& [flash, violet] = EffectArtCache::Get<Art>(root, 0, [&] {
            const MeshPtr flash = Ball(0.4f);
            const MaterialPtr violet = Glow("BoltBurst", Rgb(0.55f, 0.5f, 1.0f), 0.6f);
            return Art{flash, violet};
        });
        Visual(root, "Flash", flash, violet, {0.0f, 1.2f, 0.0f})
            .AddComponent<EffectGrow>(EffectGrow::Timing{0.3f, 1.2f, 0.08f, 0.25f});
        auto& sparks = Sparks(root, "Sparks", {0.0f, 1.2f, 0.0f}, 26, 3.5f, Rgb(0.75f, 0.7f, 1.0f),
                              Rgb(0.3f, 0.2f, 1.0f, 0.0f));
        // The widest spread used here, with gravity switched off, makes the sparks leave in all
        // directions and keep to straight lines.
        sparks.spreadAngle = 180.0f;
        sparks.gravity = Vec3(0.0f);
    };
}
