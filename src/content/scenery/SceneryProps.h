#pragma once

#include <cstdint>

#include "content/models/MeshBuilder.h"

namespace scenery {

using engine::Vec3;
using models::MeshBuilder;

// Low-poly props, each added to a mesh at the foot point `at`; `size` scales the prop
// and `seed` varies its shape and colour so no two are alike.

// Nature.
void LeafyTree(MeshBuilder& m, Vec3 at, float size, uint32_t seed);
void PineTree(MeshBuilder& m, Vec3 at, float size, uint32_t seed);
void Cypress(MeshBuilder& m, Vec3 at, float size, uint32_t seed);
void DeadTree(MeshBuilder& m, Vec3 at, float size, uint32_t seed);
void Rock(MeshBuilder& m, Vec3 at, float size, uint32_t seed, engine::Vec4 color);
void Bush(MeshBuilder& m, Vec3 at, float size, uint32_t seed, engine::Vec4 color);
void GrassTuft(MeshBuilder& m, Vec3 at, float size, uint32_t seed, engine::Vec4 color);
void Flowers(MeshBuilder& m, Vec3 at, uint32_t seed);

// Buildings and ruins.
void Cottage(MeshBuilder& m, Vec3 at, float yaw, uint32_t seed);
void Column(MeshBuilder& m, Vec3 at, float height, bool broken, uint32_t seed);
void FallenColumn(MeshBuilder& m, Vec3 at, float length, float yaw, uint32_t seed);
void RuinWall(MeshBuilder& m, Vec3 at, float length, float height, float yaw, uint32_t seed);
void Arch(MeshBuilder& m, Vec3 at, float width, float height, float yaw);
void Rubble(MeshBuilder& m, Vec3 at, float size, uint32_t seed);

// The graveyard.
void Tombstone(MeshBuilder& m, Vec3 at, float yaw, uint32_t seed);
void Crypt(MeshBuilder& m, Vec3 at, float yaw);
void IronFence(MeshBuilder& m, Vec3 from, Vec3 to);
// A lantern on a post; its flame (at the returned point) belongs in the glow layer.
Vec3 LanternPost(MeshBuilder& m, Vec3 at);

}  // namespace scenery
