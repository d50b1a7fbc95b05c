#pragma once

namespace engine {

// Where content sits inside a rectangle: text alignment, layout alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 1 centre, 2 right.
constexpr int AnchorColumn(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
// 0 upper, 1 middle, 2 lower.
constexpr int AnchorRow(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

}  // namespace engine
