/*
 * Lays out the graveyard and returns it as a prefab. Sky, moon and ground come first, then graves,
 * crypt and fence at set places, then scattered trees, lanterns, rocks, grass and fog. Heights
 * come from OnGround, which repeats the hills and seed given to Ground. One counter hands out
 * seeds to props and fog banks, so adding or dropping one early changes the shape of those made
 * after it.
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

constexpr uint32_t kSeed = 37u;
constexpr float kHills = 6.0f;

// Damp grass going grey-blue where the evening fog lies, bare earth under the boards.
Vec4 GraveyardGround(Vec2 p) {
    const Vec4 grass = Mix(Rgb(0.2f, 0.3f, 0.22f), Rgb(0.3f, 0.38f, 0.27f), ValueNoise(p, 7.0f, kSeed));
    // Noise below about 0.21 gives no fog tint and noise above about 0.93 the full one, which is
    // still only half of the fog colour.
    const float fog = std::clamp(ValueNoise(p, 22.0f, kSeed + 1u) * 1.4f - 0.3f, 0.0f, 1.0f);
    Vec4 c = Mix(grass, Rgb(0.42f, 0.45f, 0.53f), 0.5f * fog);
    // One ellipse of bare earth lies under each board, centred at x -5.5 or 5.5 and z 8, with
    // half-axes 7 and 6.5.
    for (float side : {-5.5f, 5.5f}) {
        const Vec2 d((p.x - side) / 7.0f, (p.y - 8.0f) / 6.5f);
        // The length is 0 in the middle and 1 on the ellipse. The earth is nearly full in the
        // middle and has gone by 1.25; the noise frays its edge.
        const float bare =
            std::clamp(1.25f - glm::length(d) - 0.3f * ValueNoise(p, 3.0f, kSeed + 2u), 0.0f, 1.0f);
        c = Mix(c, Rgb(0.3f, 0.28f, 0.26f), 0.5f * bare);
    }
    return c;
}

// Sinks the foot by 0.05 while the ground mesh is lowered by 0.02, which leaves props 0.03 under
// the sampled height and hides their undersides. kHills and kSeed must match the call to Ground.
Vec3 OnGround(Vec2 p) {
    return {p.x, GroundHeight(p, kHills, kSeed) - 0.05f, p.y};
}

void FogBank(MeshBuilder& mist, Vec3 at, float radius, float alpha) {
    mist.Annulus(0.0f, radius, 16, Rgb(0.66f, 0.68f, 0.78f, alpha), Rgb(0.66f, 0.68f, 0.78f, 0.0f),
                 {at + Vec3(0.0f, 0.35f, 0.0f), {}});
}

}  // namespace

engine::PrefabRef MakeGraveyardBackdrop() {
    BackdropLayers l;
    SkyDome(l.sky, Rgb(0.88f, 0.52f, 0.38f), Rgb(0.44f, 0.28f, 0.45f), Rgb(0.1f, 0.1f, 0.23f));
    Mountains(l.sky, Rgb(0.13f, 0.11f, 0.19f), 15.0f, 22, kSeed);
    Clouds(l.sky, Rgb(0.5f, 0.33f, 0.45f), 7, kSeed);
    // A low moon above the crypt.
    l.glows.Sphere(Vec3(5.0f), 12, 8, Rgb(0.98f, 0.95f, 0.82f), {{-38.0f, 50.0f, 140.0f}, {}});
    Ground(l.ground, kHills, kSeed, GraveyardGround);

    uint32_t n = 0;
    PropRandom r(kSeed);
    // Rows of graves on both sides and behind the boards, facing the way in.
    for (float side : {-1.0f, 1.0f})
        for (float x = 14.0f; x < 34.0f; x += 3.2f)
            for (float z = -3.0f; z < 30.0f; z += 3.4f) {
                // Leaves out about three graves in ten. A skipped place takes one number from r
                // and a filled one takes more, so a new threshold moves the graves that follow.
                if (r.Next() < 0.3f) continue;
                const Vec2 p(side * (x + r.Range(-0.6f, 0.6f)), z + r.Range(-0.5f, 0.5f));
                Tombstone(l.props, OnGround(p), 180.0f + r.Range(-15.0f, 15.0f), ++n);
            }
    for (float x = -12.0f; x <= 12.0f; x += 3.0f)
        for (float z = 19.0f; z < 30.0f; z += 3.5f) {
            // Besides the random gaps, the places at x -9, -6 and -3 stay empty in the rows at z
            // 26 and 29.5, which opens a way to the crypt at (-6, 36).
            if (r.Next() < 0.35f || (std::abs(x + 6.0f) < 4.0f && z > 25.0f)) continue;
            Tombstone(l.props, OnGround({x + r.Range(-0.5f, 0.5f), z}), 180.0f + r.Range(-12.0f, 12.0f), ++n);
        }
    Crypt(l.props, OnGround({-6.0f, 36.0f}), 0.0f);
    BlobShadow(l.mist, OnGround({-6.0f, 36.0f}), 4.5f, 0.3f);
    // The fence runs along both sides and the back, meeting at the corners at z 46; the near side
    // stays open.
    for (float side : {-1.0f, 1.0f})
        IronFence(l.props, OnGround({side * 38.0f, -8.0f}), OnGround({side * 38.0f, 46.0f}));
    IronFence(l.props, OnGround({-38.0f, 46.0f}), OnGround({38.0f, 46.0f}));

    // Fills up with trees, then lanterns, then rocks, each kind keeping its own spacing from those
    // already there.
    std::vector<Vec2> taken;
    const auto tall = [](Vec2 p) { return ClearForTallProp(p); };
    for (Vec2 p : Scatter(16, {-60.0f, 60.0f}, {-10.0f, 80.0f}, 7.0f, kSeed + 10u, tall, &taken)) {
        // The size and the tree both start from this seed, so they share their first number: a
        // draw of 0.5 gives size 1.65 and a bark shade of 1.0, and larger trees are paler.
        const uint32_t seed = ++n;
        DeadTree(l.props, OnGround(p), 1.3f + 0.7f * PropRandom(seed).Next(), seed);
    }
    for (Vec2 p : Scatter(
             7, {-20.0f, 20.0f}, {-4.0f, 24.0f}, 6.0f, kSeed + 11u,
             [](Vec2 q) { return std::abs(q.x) > 12.5f || q.y > 17.0f; }, &taken)) {
        // The post goes into the lit props, but its flame goes into the glows, which are drawn
        // unlit.
        const Vec3 flame = LanternPost(l.props, OnGround(p));
        l.glows.Sphere(Vec3(0.1f, 0.14f, 0.1f), 6, 4, Rgb(1.0f, 0.72f, 0.32f), {flame, {}});
        BlobShadow(l.mist, OnGround(p), 1.0f);
    }
    for (Vec2 p : Scatter(20, {-40.0f, 40.0f}, {-6.0f, 50.0f}, 3.0f, kSeed + 12u, {}, &taken)) {
        const uint32_t seed = ++n;
        Rock(l.props, OnGround(p), 0.5f + 0.6f * PropRandom(seed).Next(), seed, Rgb(0.4f, 0.42f, 0.44f));
    }
    // No `taken` list here: tufts are spaced only among themselves and may grow at the foot of
    // other props.
    for (Vec2 p : Scatter(80, {-40.0f, 40.0f}, {-6.0f, 45.0f}, 0.9f, kSeed + 13u, {}))
        GrassTuft(l.props, OnGround(p), 1.0f, ++n, Rgb(0.3f, 0.36f, 0.3f));
    // Fog lying low in the hollows round the graveyard, and thin wisps nearer the boards.
    for (Vec2 p : Scatter(26, {-70.0f, 70.0f}, {-8.0f, 90.0f}, 9.0f, kSeed + 14u,
                          [](Vec2 q) { return !InBoardArea(q, 14.0f); }))
        FogBank(l.mist, OnGround(p), 7.0f + 6.0f * PropRandom(++n).Next(), 0.3f);
    // The margin of 4.5 is larger than the wisp's radius of 3.5, so a wisp ends at least one unit
    // short of the boards. The large banks above keep the same gap, with margin 14 and radius up
    // to 13. Raise a radius and its margin together.
    for (Vec2 p : Scatter(8, {-30.0f, 30.0f}, {-6.0f, 28.0f}, 6.0f, kSeed + 15u,
                          [](Vec2 q) { return !InBoardArea(q, 4.5f); }))
        FogBank(l.mist, OnGround(p), 3.5f, 0.22f);

    BackdropLight light;
    light.direction = {0.6f, -0.6f, 0.4f};
    light.color = {1.0f, 0.74f, 0.6f};
    light.intensity = 1.05f;
    light.ambient = {0.42f, 0.42f, 0.56f};
    light.shadow = 0.6f;
    return MakeBackdropPrefab("Graveyard", l, light);
}

}  // namespace scenery
