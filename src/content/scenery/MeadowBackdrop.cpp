/*
 * Lays out the summer meadow and returns it as a prefab. The cottage is placed first and entered
 * by hand in the list of taken spots, then trees, rocks and bushes are scattered round it and each
 * other. Grass and flowers come last and ignore that list. Heights come from OnGround, which must
 * use the same hills and seed as the ground mesh.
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

constexpr uint32_t kSeed = 11u;
constexpr float kHills = 7.0f;

// Grass in two greens, a worn patch where each board stands, a path to the cottage.
Vec4 MeadowGround(Vec2 p) {
    const Vec4 grass = Mix(Rgb(0.31f, 0.5f, 0.21f), Rgb(0.42f, 0.6f, 0.25f), ValueNoise(p, 9.0f, kSeed));
    // A second, broader noise shades the grass between 0.8 and 1.05, which breaks up the finer
    // pattern over large areas.
    Vec4 c = models::Shade(grass, 0.8f + 0.25f * ValueNoise(p, 27.0f, kSeed + 1u));
    for (float side : {-5.5f, 5.5f}) {
        const Vec2 d((p.x - side) / 7.0f, (p.y - 8.0f) / 6.5f);
        // Wear is full or nearly so at the middle of a board, where the length is 0, and gone by
        // 1.3. The noise makes its edge uneven.
        const float worn =
            std::clamp(1.3f - glm::length(d) - 0.3f * ValueNoise(p, 3.0f, kSeed + 2u), 0.0f, 1.0f);
        c = Mix(c, Rgb(0.52f, 0.55f, 0.3f), 0.55f * worn);
    }
    // Distance in x from a winding centre line at 14 + 4 sin(z / 9): at z 20 the path runs near x
    // 17.2.
    const float path = std::abs(p.x - 14.0f - 4.0f * std::sin(p.y / 9.0f));
    // The earth colour is strongest on the centre line, at 0.8, and fades to nothing 1.6 units
    // away; at 0.8 units it is 0.4. This keeps the path's sides soft.
    if (p.y > 16.0f && p.y < 46.0f && path < 1.6f)
        c = Mix(c, Rgb(0.6f, 0.52f, 0.36f), 0.8f * (1.0f - path / 1.6f));
    return c;
}

// Puts a foot 0.05 below the sampled height so that no gap shows under a prop on a slope.
Vec3 OnGround(Vec2 p) {
    return {p.x, GroundHeight(p, kHills, kSeed) - 0.05f, p.y};
}

}  // namespace

engine::PrefabRef MakeMeadowBackdrop() {
    BackdropLayers l;
    SkyDome(l.sky, Rgb(0.8f, 0.88f, 0.96f), Rgb(0.56f, 0.73f, 0.94f), Rgb(0.3f, 0.5f, 0.88f));
    Mountains(l.sky, Rgb(0.5f, 0.62f, 0.72f), 26.0f, 20, kSeed);
    Clouds(l.sky, Rgb(1.0f, 1.0f, 1.0f), 10, kSeed);
    Ground(l.ground, kHills, kSeed, MeadowGround);

    std::vector<Vec2> taken;
    const auto tall = [](Vec2 p) { return ClearForTallProp(p); };
    const Vec3 cottage = OnGround({30.0f, 46.0f});
    Cottage(l.props, cottage, -25.0f, kSeed);
    BlobShadow(l.mist, cottage, 4.5f, 0.3f);
    // The cottage does not come from Scatter, so it must be added here. Trees then keep 5 units
    // from its centre, rocks 3 and bushes 2.5; otherwise they could grow through the walls.
    taken.push_back({cottage.x, cottage.z});
    uint32_t n = 0;
    for (Vec2 p : Scatter(42, {-70.0f, 70.0f}, {-12.0f, 95.0f}, 5.0f, kSeed + 10u, tall, &taken)) {
        // The counter goes up in its own statement, before the next line uses n as the tree's
        // seed. Size runs from 0.8 to 1.3 and also scales the shadow below.
        const float size = 0.8f + 0.5f * PropRandom(++n).Next();
        LeafyTree(l.props, OnGround(p), size, n);
        BlobShadow(l.mist, OnGround(p), 2.2f * size);
    }
    // Pines start at z 35, behind the boards, and avoid the leafy trees through the shared list.
    for (Vec2 p : Scatter(30, {-90.0f, 90.0f}, {35.0f, 110.0f}, 5.0f, kSeed + 11u, tall, &taken)) {
        const uint32_t seed = ++n;
        PineTree(l.props, OnGround(p), 1.1f + 0.6f * PropRandom(seed).Next(), seed);
    }
    for (Vec2 p : Scatter(26, {-45.0f, 45.0f}, {-6.0f, 60.0f}, 3.0f, kSeed + 12u, {}, &taken)) {
        const uint32_t seed = ++n;
        Rock(l.props, OnGround(p), 0.5f + 0.9f * PropRandom(seed).Next(), seed, Rgb(0.56f, 0.56f, 0.55f));
    }
    for (Vec2 p : Scatter(30, {-50.0f, 50.0f}, {-6.0f, 60.0f}, 2.5f, kSeed + 13u, {}, &taken)) {
        const uint32_t seed = ++n;
        Bush(l.props, OnGround(p), 0.7f + 0.6f * PropRandom(seed).Next(), seed, Rgb(0.3f, 0.52f, 0.22f));
    }
    // Without the shared list, grass may touch rocks and trees; Scatter still keeps it off the
    // boards.
    for (Vec2 p : Scatter(160, {-40.0f, 40.0f}, {-6.0f, 45.0f}, 0.8f, kSeed + 14u, {}))
        GrassTuft(l.props, OnGround(p), 1.0f, ++n, Rgb(0.4f, 0.64f, 0.25f));
    for (Vec2 p : Scatter(60, {-35.0f, 35.0f}, {-5.0f, 40.0f}, 1.2f, kSeed + 15u, {}))
        Flowers(l.props, OnGround(p), ++n);

    BackdropLight light;
    light.direction = {0.35f, -0.8f, 0.45f};
    light.color = {1.0f, 0.96f, 0.88f};
    light.intensity = 1.05f;
    light.ambient = {0.42f, 0.45f, 0.5f};
    light.shadow = 0.65f;
    return MakeBackdropPrefab("Meadow", l, light);
}

}  // namespace scenery
