/*
 * Builds the parts that the backdrops share, such as sky, peaks, clouds and ground, finds spots
 * for props, and packs the result into a prefab. A backdrop function fills the builders of one
 * BackdropLayers, then passes it to MakeBackdropPrefab, which builds the meshes at once and keeps
 * them in a closure that creates the scene objects later. Ground and the callers' props both take
 * their heights from GroundHeight, so they must use the same hills and seed or props will float or
 * sink. In the Vec2 points used here, y holds the world z.
 */
#include "content/scenery/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/scenery/Noise.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"

namespace scenery {

namespace {

using models::Rgb;

constexpr float kSkyRadius = 140.0f;
const Vec3 kSkyCentre{0.0f, 0.0f, 30.0f};
constexpr float kGroundSize = 280.0f;
const Vec3 kGroundCentre{0.0f, -0.02f, 30.0f};

// Eases from 0 at a to 1 at b, flat at both ends, so hills start without a crease. The two bounds
// must differ because of the division. With a 4, b 40 and x 13, t is 0.25 and the result about
// 0.16.
float SmoothStep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How far a point lies outside the flat ground round the boards.
float OutsideArena(Vec2 p) {
    // The flat rectangle spans x from -16 to 16 and z from -4 to 20; inside it both distances
    // clamp to zero. The point (19, 24) gives dx 3 and dz 4, so 5 in all.
    const float dx = std::max(std::abs(p.x) - 16.0f, 0.0f);
    const float dz = std::max({p.y - 20.0f, -4.0f - p.y, 0.0f});
    return std::sqrt(dx * dx + dz * dz);
}

engine::MaterialPtr MakeMaterial(const char* name, const Vec4& color, const Vec3& emission, bool unlit,
                                 bool transparent) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    m->emission = emission;
    m->unlit = unlit;
    m->transparent = transparent;
    return m;
}

struct Layer {
    const char* name;
    engine::MeshPtr mesh;
    engine::MaterialPtr material;
};

}  // namespace

bool InBoardArea(Vec2 p, float margin) {
    // The margin widens the rectangle on all four sides: with 2 it covers x within 13 and z from
    // -1 to 17. The comparisons are strict, so a point exactly on the edge counts as outside.
    return std::abs(p.x) < kBoardHalfWidth + margin && p.y > kBoardNear - margin && p.y < kBoardFar + margin;
}

bool ClearForTallProp(Vec2 p) {
    return !(std::abs(p.x) < 17.0f && p.y > -7.0f && p.y < 21.0f);
}

float GroundHeight(Vec2 p, float hills, uint32_t seed) {
    // The ground stays level for 4 units beyond the flat rectangle and has its full rise from 40
    // units on.
    const float rise = SmoothStep(4.0f, 40.0f, OutsideArena(p));
    if (rise <= 0.0f) return 0.0f;
    // The weights add up to 1, so n stays in 0 to 1 and the last factor in 0.25 to 1.25. With
    // hills 6, fully risen ground lies between 1.5 and 7.5. The second noise has its own seed so
    // the two patterns do not line up.
    const float n = 0.65f * ValueNoise(p, 38.0f, seed) + 0.35f * ValueNoise(p, 13.0f, seed + 7u);
    return hills * rise * (0.25f + n);
}

void Ground(MeshBuilder& m, float hills, uint32_t seed, const std::function<Vec4(Vec2)>& color) {
    // The callbacks add this centre to move their point into world coordinates, the ones
    // GroundHeight is asked for when props are placed.
    const Vec2 centre(kGroundCentre.x, kGroundCentre.z);
    m.Terrain(
        Vec2(kGroundSize), 70, [&](Vec2 p) { return GroundHeight(p + centre, hills, seed); },
        [&](Vec2 p) { return color(p + centre); }, {kGroundCentre, {}});
}

void SkyDome(MeshBuilder& m, const Vec4& horizon, const Vec4& middle, const Vec4& zenith) {
    m.Dome(kSkyRadius, 24, 8,
           [&](float t) {
               // Both halves give exactly `middle` at t 0.35, so no band shows where they meet. At
               // t 0.675 the second half is 0.5 of the way to the zenith.
               return t < 0.35f ? models::Mix(horizon, middle, t / 0.35f)
                                : models::Mix(middle, zenith, (t - 0.35f) / 0.65f);
           },
           {kSkyCentre, {}});
}

void Mountains(MeshBuilder& m, const Vec4& color, float height, int count, uint32_t seed) {
    PropRandom r(seed);
    // At 126 units the peaks stand inside the 140 unit dome; beyond it the sky would hide them.
    const float radius = kSkyRadius * 0.9f;
    for (int i = 0; i < count; ++i) {
        // Each peak owns an equal slice of the circle and moves by at most 0.6 of it, so
        // neighbours stay at least 0.4 of a slice apart. With 20 peaks that is 7.2 of 18 degrees.
        const float a =
            2.0f * 3.14159265f * (static_cast<float>(i) + r.Range(0.0f, 0.6f)) / static_cast<float>(count);
        const Vec3 at = kSkyCentre + Vec3(std::sin(a) * radius, -2.0f, std::cos(a) * radius);
        const float h = height * r.Range(0.5f, 1.0f);
        const float w = r.Range(14.0f, 26.0f);
        // Unlit, so the shade is painted in: the far peaks are hazier.
        const Vec4 c = models::Mix(color, Rgb(color.r * 1.1f, color.g * 1.1f, color.b * 1.15f), r.Next());
        m.Cylinder(w, 0.0f, h, 5, c, {at, models::TurnY(r.Range(0.0f, 70.0f))}, false);
    }
}

void Clouds(MeshBuilder& m, const Vec4& color, int count, uint32_t seed) {
    PropRandom r(seed);
    for (int i = 0; i < count; ++i) {
        // Angles are in radians from the +z direction, so clouds fill about 69 degrees to either
        // side and none are made behind.
        const float a = r.Range(-1.2f, 1.2f);
        const float dist = r.Range(70.0f, 110.0f);
        const Vec3 at = kSkyCentre + Vec3(std::sin(a) * dist, r.Range(28.0f, 48.0f), std::cos(a) * dist);
        for (int puff = 0; puff < 3; ++puff) {
            const Vec3 off(r.Range(-7.0f, 7.0f), r.Range(-1.0f, 1.5f), r.Range(-3.0f, 3.0f));
            const float s = r.Range(5.0f, 9.0f);
            m.Sphere({s * 1.6f, s * 0.45f, s}, 8, 4, models::Shade(color, r.Range(0.93f, 1.0f)),
                     {at + off, {}});
        }
    }
}

// The disc is black with alpha `strength` in the middle and alpha zero at the rim, so it has no
// hard edge. It needs a see-through material, which the mist layer has.
void BlobShadow(MeshBuilder& mist, Vec3 at, float radius, float strength) {
    mist.Annulus(0.0f, radius, 12, Rgb(0.0f, 0.0f, 0.0f, strength), Rgb(0.0f, 0.0f, 0.0f, 0.0f),
                 {at + Vec3(0.0f, 0.03f, 0.0f), {}});
}

std::vector<Vec2> Scatter(int count, Vec2 x_range, Vec2 z_range, float spacing, uint32_t seed,
                          const std::function<bool(Vec2)>& allowed, std::vector<Vec2>* taken) {
    PropRandom r(seed);
    std::vector<Vec2> out;
    std::vector<Vec2> local;
    // With `taken` given, accepted points go straight into the caller's list and later calls keep
    // clear of them. Without it, points are spaced only against others from the same call.
    std::vector<Vec2>& used = taken ? *taken : local;
    // The cap of 30 tries per wanted point ends the loop when the area is too full: for 80 points
    // it stops after 2400 tries with what it has.
    for (int attempt = 0; attempt < count * 30 && static_cast<int>(out.size()) < count; ++attempt) {
        const Vec2 p(r.Range(x_range.x, x_range.y), r.Range(z_range.x, z_range.y));
        // Props reach up to about two units from their foot.
        if (InBoardArea(p, 2.0f) || (allowed && !allowed(p))) continue;
        // This call's spacing also applies to points that earlier calls placed with another one.
        const bool crowded = std::any_of(used.begin(), used.end(),
                                         [&](const Vec2& q) { return glm::length(q - p) < spacing; });
        if (crowded) continue;
        used.push_back(p);
        out.push_back(p);
    }
    return out;
}

engine::PrefabRef MakeBackdropPrefab(const std::string& name, const BackdropLayers& layers,
                                     const BackdropLight& light) {
    const auto plain = MakeMaterial("Scenery", Vec4(1.0f), Vec3(0.0f), false, false);
    std::vector<Layer> built = {
        {"Sky", layers.sky.Build(name + "Sky"), MakeMaterial("Sky", Vec4(1.0f), Vec3(0.0f), true, false)},
        {"Ground", layers.ground.Build(name + "Ground"), plain},
        {"Props", layers.props.Build(name + "Props"), plain},
        {"Glows", layers.glows.Build(name + "Glows"),
         MakeMaterial("SceneryGlow", Vec4(1.0f), Vec3(0.3f), true, false)},
        {"Mist", layers.mist.Build(name + "Mist"), MakeMaterial("Mist", Vec4(1.0f), Vec3(0.0f), true, true)},
    };
    // A layer without triangles gets no object, so a backdrop that draws no glows has no "Glows"
    // child.
    std::erase_if(built, [](const Layer& l) { return l.mesh->indices.empty(); });
    // The closure holds copies of the layer list and the light, so the arguments need not outlive
    // this call. Objects made from the prefab share the same meshes and materials; changing one of
    // those shows in every instance.
    return engine::MakePrefab(name, [built, light](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        for (const Layer& layer : built) {
            engine::GameObject& object = scene.CreateGameObject(layer.name, &root);
            auto& renderer = object.AddComponent<engine::MeshRenderer>();
            renderer.mesh = layer.mesh;
            renderer.material = layer.material;
            renderer.castShadows = false;  // the shadow map is kept for the heroes
        }
        engine::GameObject& sun = scene.CreateGameObject("Sun", &root);
        // The direction may have any length but zero, since it is normalised here.
        sun.transform().SetRotation(engine::LookRotation(glm::normalize(light.direction)));
        auto& l = sun.AddComponent<engine::DirectionalLight>();
        l.color = light.color;
        l.intensity = light.intensity;
        l.ambient = light.ambient;
        l.shadowStrength = light.shadow;
    });
}

}  // namespace scenery
