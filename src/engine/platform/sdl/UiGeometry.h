#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/assets.h"

namespace engine {

struct UiVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

// What a run of UI triangles samples: a picture's texture, a glyph atlas page, or
// neither (plain colour).
struct UiTexture {
    TexturePtr texture;
    int glyph_page = -1;
    bool operator==(const UiTexture& other) const {
        return texture == other.texture && glyph_page == other.glyph_page;
    }
};

struct UiDrawCall {
    UiTexture texture;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

// Triangles of one canvas in drawing order, cut into draw calls where the texture
// changes.
struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCall> calls;

    void Clear();
    bool empty() const { return indices.empty(); }
    // Corners lower left, upper left, upper right, lower right.
    void AddQuad(const UiTexture& texture, const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs,
                 const Vec4& color);
    // A fan around `centre` through the rim points, in order.
    void AddFan(const UiTexture& texture, const UiVertex& centre, const std::vector<UiVertex>& rim);

  private:
    void Extend(const UiTexture& texture, uint32_t index_count);
};

}  // namespace engine
