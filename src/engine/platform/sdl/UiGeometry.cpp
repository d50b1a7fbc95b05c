/*
 * Collects a canvas's triangles in one vertex and one index list, and merges neighbouring shapes
 * of equal texture into one draw call.
 */
#include "engine/platform/sdl/UiGeometry.h"

namespace engine {

void UiGeometry::Clear() {
    vertices.clear();
    indices.clear();
    calls.clear();
}

// Call it after the indices are pushed, as the start is counted back from the end: with 12
// indices, 6 of them new, a new call starts at 6.
void UiGeometry::Extend(const UiTexture& texture, uint32_t index_count) {
    if (calls.empty() || !(calls.back().texture == texture)) {
        calls.push_back({texture, static_cast<uint32_t>(indices.size()) - index_count, 0});
    }
    calls.back().index_count += index_count;
}

void UiGeometry::AddQuad(const UiTexture& texture, const std::array<Vec3, 4>& corners,
                         const std::array<Vec2, 4>& uvs, const Vec4& color) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < 4; ++i)
        vertices.push_back({corners[i], uvs[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    Extend(texture, 6);
}

void UiGeometry::AddFan(const UiTexture& texture, const UiVertex& centre, const std::vector<UiVertex>& rim) {
    // A rim of n points gives n - 1 triangles, so fewer than two draw nothing. The fan does not
    // close itself: a full circle must repeat its first point.
    if (rim.size() < 2) return;
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(centre);
    vertices.insert(vertices.end(), rim.begin(), rim.end());
    const auto count = static_cast<uint32_t>(rim.size());
    for (uint32_t i = 0; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        indices.push_back(base + 2 + i);
    }
    Extend(texture, (count - 1) * 3);
}

}  // namespace engine
