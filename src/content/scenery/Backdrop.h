#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/models/MeshBuilder.h"
#include "engine/core/prefab.h"

namespace scenery {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using models::MeshBuilder;

// The two boards and the space the battle camera moves through: nothing of a backdrop
// but its flat ground may stand here.
inline constexpr float kBoardHalfWidth = 11.0f;
inline constexpr float kBoardNear = 1.0f;
inline constexpr float kBoardFar = 15.0f;
bool InBoardArea(Vec2 xz, float margin = 0.0f);

// Where tall props may stand: off the boards, and out of the way of the close camera
// that swings round the acting hero.
bool ClearForTallProp(Vec2 xz);

// The pieces of a backdrop, each drawn with one material.
struct BackdropLayers {
    MeshBuilder sky;     // unlit, vertex colours
    MeshBuilder ground;  // lit
    MeshBuilder props;   // lit
    MeshBuilder glows;   // unlit and bright: flames, the moon (vertex colours)
    MeshBuilder mist;    // see-through and unlit: fog banks, the soft shade under props
};

struct BackdropLight {
    Vec3 direction{0.35f, -0.8f, 0.5f};  // the way the light travels
    Vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    Vec3 ambient{0.34f, 0.37f, 0.44f};
    float shadow = 0.7f;
};

// A template holding the finished meshes under one root: "Sky", "Ground", "Props",
// "Glows", "Mist" and the scene's light "Sun". Nothing in it runs per frame.
engine::PrefabRef MakeBackdropPrefab(const std::string& name, const BackdropLayers& layers,
                                     const BackdropLight& light);

// The ground: flat round the boards, rising into hills of up to `hills` units further out.
float GroundHeight(Vec2 xz, float hills, uint32_t seed);
void Ground(MeshBuilder& m, float hills, uint32_t seed, const std::function<Vec4(Vec2)>& color);

// A sky from the horizon's colour through `middle` to the zenith.
void SkyDome(MeshBuilder& m, const Vec4& horizon, const Vec4& middle, const Vec4& zenith);
// A ring of far peaks on the horizon.
void Mountains(MeshBuilder& m, const Vec4& color, float height, int count, uint32_t seed);
// Soft drifting clouds high in the sky.
void Clouds(MeshBuilder& m, const Vec4& color, int count, uint32_t seed);

// A soft dark patch on the ground under a prop.
void BlobShadow(MeshBuilder& mist, Vec3 at, float radius, float strength = 0.35f);

// `count` points with x in `x_range` and z in `z_range`, kept `spacing` apart (and from
// `taken`) and off the ground where `allowed` says no; fewer when they do not fit.
std::vector<Vec2> Scatter(int count, Vec2 x_range, Vec2 z_range, float spacing, uint32_t seed,
                          const std::function<bool(Vec2)>& allowed, std::vector<Vec2>* taken = nullptr);

}  // namespace scenery
