/*
 * Collects UI triangles into one vertex list and one index list, and cuts sliced pictures into
 * pieces. AddQuad and AddFan append vertices and indices first and then call Extend, which
 * lengthens the last draw call or opens a new one. Drawing order is thus the order of the calls.
 */
#include "engine/platform/gl/UiGeometry.h"

#include <algorithm>

namespace engine {

namespace {

// The two borders across a length, shrunk together when they do not fit.
Vec2 FitBorders(float near, float far, float length) {
    near = std::max(near, 0.0f);
    far = std::max(far, 0.0f);
    const float sum = near + far;
    if (sum > length && sum > 0.0f) {
        // Borders of 30 and 10 in a length of 20 are halved to 15 and 5, so they meet without
        // overlapping.
        const float ratio = std::max(length, 0.0f) / sum;
        near *= ratio;
        far *= ratio;
    }
    return {near, far};
}

}  // namespace

std::vector<SlicePiece> SlicePieces(const Rect& rect, const Vec4& border, const Vec4& border_fraction,
                                    bool fill_centre) {
    const Vec2 across = FitBorders(border.x, border.z, rect.width);
    const Vec2 up = FitBorders(border.y, border.w, rect.height);
    // `across` holds left and right, so the four cuts run from left to right. FitBorders keeps the
    // inner two from crossing.
    const float xs[4] = {rect.x, rect.x + across.x, rect.x + rect.width - across.y, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + up.x, rect.y + rect.height - up.y, rect.y + rect.height};
    const float us[4] = {0.0f, border_fraction.x, 1.0f - border_fraction.z, 1.0f};
    const float vs[4] = {0.0f, border_fraction.y, 1.0f - border_fraction.w, 1.0f};
    std::vector<SlicePiece> pieces;
    pieces.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fill_centre) continue;
            const float w = xs[col + 1] - xs[col];
            const float h = ys[row + 1] - ys[row];
            // Drops columns and rows without extent, such as a side with no border or a middle
            // used up by the borders.
            if (w <= 0.0f || h <= 0.0f) continue;
            pieces.push_back(
                {Rect{xs[col], ys[row], w, h}, Vec2(us[col], vs[row]), Vec2(us[col + 1], vs[row + 1])});
        }
    }
    return pieces;
}

void UiGeometry::Clear() {
    vertices.clear();
    indices.clear();
    calls.clear();
}

void UiGeometry::Extend(const UiTexture& texture, uint32_t index_count) {
    if (calls.empty() || !(calls.back().texture == texture)) {
        // The new indices are already in the list, so the call starts that many back from its end.
        calls.push_back({texture, static_cast<uint32_t>(indices.size()) - index_count, 0});
    }
    calls.back().index_count += index_count;
}

void UiGeometry::AddQuad(const UiTexture& texture, const std::array<Vec3, 4>& corners,
                         const std::array<Vec2, 4>& uvs, const Vec4& color) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < 4; ++i)
        vertices.push_back({corners[i], uvs[i], color});
    // Two triangles share the diagonal from lower left to upper right.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    Extend(texture, 6);
}

void UiGeometry::AddFan(const UiTexture& texture, const UiVertex& centre, const std::vector<UiVertex>& rim) {
    if (rim.size() < 2) return;
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(centre);
    vertices.insert(vertices.end(), rim.begin(), rim.end());
    const auto count = static_cast<uint32_t>(rim.size());
    // n rim points make n - 1 triangles; the last point is not joined to the first.
    for (uint32_t i = 0; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        indices.push_back(base + 2 + i);
    }
    Extend(texture, (count - 1) * 3);
}

}  // namespace engine
