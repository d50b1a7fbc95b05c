/*
 * Lays out the temple ruins and returns them as a prefab. Paving covers the flat middle, columns,
 * an arch and walls stand at set places, and cypresses, rubble, bushes and grass are scattered
 * round them. Paving and the columns draw from separate random streams, so changing one leaves the
 * other as it was. The counter n gives props their seeds in order of creation, so a new prop
 * reshapes the seeded ones after it.
 */
#include <algorithm>
#include <cmath>

#include "content/scenery/Backdrop.h"
#include "content/scenery/Backgrounds.h"
#include "content/scenery/Noise.h"
#include "content/scenery/SceneryProps.h"

namespace scenery {

namespace {

using models::Mix;
using models::Rgb;
using models::Shade;

constexpr uint32_t kSeed = 23u;
constexpr float kHills = 5.0f;

Vec4 RuinsGround(Vec2 p) {
    const Vec4 sand = Mix(Rgb(0.7f, 0.62f, 0.46f), Rgb(0.78f, 0.7f, 0.54f), ValueNoise(p, 8.0f, kSeed));
    // Grass appears only where the noise is above 0.5 and is full from about 0.83. A noise of 0.6
    // gives 0.3, which mixes in 0.21 of the grass colour.
    const float grass = std::clamp((ValueNoise(p, 18.0f, kSeed + 1u) - 0.5f) * 3.0f, 0.0f, 1.0f);
    return Shade(Mix(sand, Rgb(0.5f, 0.56f, 0.3f), 0.7f * grass),
                 0.9f + 0.15f * ValueNoise(p, 30.0f, kSeed + 2u));
}

// Must use the same kHills and kSeed as the Ground call, or feet will not meet the terrain.
Vec3 OnGround(Vec2 p) {
    return {p.x, GroundHeight(p, kHills, kSeed) - 0.05f, p.y};
}

// The old temple floor under the boards: worn slabs, some missing, flush with the ground.
void Paving(MeshBuilder& m) {
    PropRandom r(kSeed + 5u);
    constexpr float kSlab = 1.5f;
    // Steps by the slab's near corner, hence the half slab added when it is placed. The floor has
    // 18 by 12 places and lies at a fixed height, which works because GroundHeight is zero over
    // this whole area.
    for (float x = -13.5f; x < 13.5f; x += kSlab)
        for (float z = -0.5f; z < 17.0f; z += kSlab) {
            // How far the slab's corner lies beyond x 11 or outside z 0.5 to 15; negative inside.
            // A slab goes missing with chance 0.08 inside, 0.38 one unit out and 0.83 at x -13.5,
            // so the floor breaks up toward its edge.
            const float edge = std::max(std::abs(x) - 11.0f, std::max(z - 15.0f, 0.5f - z));
            if (r.Next() < 0.08f + 0.3f * std::max(edge, 0.0f)) continue;
            const Vec4 c = Shade(Rgb(0.6f, 0.56f, 0.5f), r.Range(0.8f, 1.05f));
            // The slab is 0.08 smaller than its place, which leaves a joint. Its underside at
            // -0.015 stays just above the ground mesh at -0.02.
            m.Box({kSlab - 0.08f, 0.03f, kSlab - 0.08f}, c,
                  {{x + 0.5f * kSlab, 0.0f, z + 0.5f * kSlab}, models::TurnY(r.Range(-2.0f, 2.0f))});
        }
}

}  // namespace

engine::PrefabRef MakeRuinsBackdrop() {
    BackdropLayers l;
    SkyDome(l.sky, Rgb(0.97f, 0.86f, 0.7f), Rgb(0.72f, 0.74f, 0.82f), Rgb(0.4f, 0.55f, 0.83f));
    Mountains(l.sky, Rgb(0.74f, 0.64f, 0.54f), 20.0f, 16, kSeed);
    Clouds(l.sky, Rgb(1.0f, 0.94f, 0.86f), 6, kSeed);
    Ground(l.ground, kHills, kSeed, RuinsGround);
    Paving(l.props);

    PropRandom r(kSeed);
    uint32_t n = 0;
    // A colonnade on each side of the boards, and a row behind them; time has broken most.
    for (float side : {-1.0f, 1.0f})
        for (float z = -2.0f; z <= 22.0f; z += 6.0f) {
            // Five columns a side, from z -2 to 22, at x 18.5: well outside the board area.
            const Vec3 at = OnGround({side * 18.5f, z});
            Column(l.props, at, 6.5f, r.Next() < 0.6f, ++n);
            BlobShadow(l.mist, at, 1.4f);
        }
    for (float x = -15.0f; x <= 15.0f; x += 6.0f) {
        // About one column in five is left out of the back row altogether, and half of the rest
        // are broken.
        if (r.Next() < 0.2f) continue;
        Column(l.props, OnGround({x, 25.0f}), 6.5f, r.Next() < 0.5f, ++n);
    }
    Arch(l.props, OnGround({0.0f, 34.0f}), 5.0f, 6.0f, 0.0f);
    RuinWall(l.props, OnGround({-11.0f, 36.0f}), 12.0f, 3.5f, 0.0f, ++n);
    RuinWall(l.props, OnGround({11.0f, 36.0f}), 12.0f, 3.0f, 0.0f, ++n);
    // Walls run along x at yaw 0, so 90 turns this one and the next to run along the sides.
    RuinWall(l.props, OnGround({-28.0f, 14.0f}), 14.0f, 2.6f, 90.0f, ++n);
    RuinWall(l.props, OnGround({28.0f, 18.0f}), 16.0f, 3.2f, 95.0f, ++n);
    RuinWall(l.props, OnGround({-34.0f, 40.0f}), 10.0f, 2.5f, 30.0f, ++n);
    FallenColumn(l.props, OnGround({-22.0f, 28.0f}), 5.0f, 20.0f, ++n);
    FallenColumn(l.props, OnGround({24.0f, 30.0f}), 4.0f, -35.0f, ++n);

    std::vector<Vec2> taken;
    // Cypresses must also stand more than 22 units from the middle line, which keeps the view to
    // the arch open.
    const auto tall = [](Vec2 p) { return ClearForTallProp(p) && std::abs(p.x) > 22.0f; };
    for (Vec2 p : Scatter(22, {-80.0f, 80.0f}, {-10.0f, 100.0f}, 5.0f, kSeed + 10u, tall, &taken)) {
        {
            // Seeds both the size and the tree, whose first draw picks its green, so size and
            // colour go together.
            const uint32_t seed = ++n;
            Cypress(l.props, OnGround(p), 1.0f + 0.5f * PropRandom(seed).Next(), seed);
        }
        BlobShadow(l.mist, OnGround(p), 1.3f);
    }
    // Rubble stays off the paving's middle, but may lie beside, behind or in front of it.
    for (Vec2 p : Scatter(
             18, {-40.0f, 40.0f}, {-6.0f, 50.0f}, 3.0f, kSeed + 11u,
             [](Vec2 q) { return std::abs(q.x) > 14.0f || q.y > 18.0f || q.y < -1.0f; }, &taken)) {
        const uint32_t seed = ++n;
        Rubble(l.props, OnGround(p), 0.8f + 0.6f * PropRandom(seed).Next(), seed);
    }
    for (Vec2 p : Scatter(24, {-50.0f, 50.0f}, {-6.0f, 60.0f}, 3.0f, kSeed + 12u, {}, &taken)) {
        const uint32_t seed = ++n;
        Bush(l.props, OnGround(p), 0.6f + 0.5f * PropRandom(seed).Next(), seed, Rgb(0.45f, 0.5f, 0.26f));
    }
    // Tufts pass no `taken` list, so they can grow close against rubble and bushes.
    for (Vec2 p : Scatter(90, {-40.0f, 40.0f}, {-6.0f, 45.0f}, 0.9f, kSeed + 13u, {}))
        GrassTuft(l.props, OnGround(p), 0.9f, ++n, Rgb(0.58f, 0.6f, 0.32f));

    BackdropLight light;
    light.direction = {-0.45f, -0.7f, 0.5f};
    light.color = {1.0f, 0.88f, 0.7f};
    light.intensity = 0.95f;
    light.ambient = {0.46f, 0.42f, 0.4f};
    light.shadow = 0.7f;
    return MakeBackdropPrefab("Ruins", l, light);
}

}  // namespace scenery
