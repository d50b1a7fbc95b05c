#pragma once

#include "engine/core/math.h"
#include "engine/render/render_data.h"

namespace engine {

// A box centred on the origin with flat-shaded faces, each face carrying `color`.
// Texture coordinates span each face from 0 to 1.
MeshPtr MakeBoxMesh(const Vec3& size, const Vec4& color = Vec4(1.0f), std::string name = "Box");

}  // namespace engine
