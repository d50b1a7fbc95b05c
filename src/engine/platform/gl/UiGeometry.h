#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/assets.h"
#include "engine/ui/Rect.h"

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

// One piece of a sliced picture: where it lands (local units, y up) and what part of
// the picture it shows, as fractions of the picture from its lower left corner.
struct SlicePiece {
    Rect rect;
    Vec2 from{0.0f};
    Vec2 to{1.0f};
};

// Cuts `rect` into up to nine pieces along a border of `border` local units (left,
// bottom, right, top) that covers `border_fraction` of the picture (same order, 0..1 of
// its width or height). Corners keep their size; edges stretch one way, the centre
// both. When a rect is smaller than its two borders across, both shrink by the same
// ratio. Empty pieces are left out, and so is the centre without `fill_centre`.
std::vector<SlicePiece> SlicePieces(const Rect& rect, const Vec4& border, const Vec4& border_fraction,
                                    bool fill_centre = true);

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
