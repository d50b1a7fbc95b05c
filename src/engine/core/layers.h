#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// The named layers of every scene. Physics queries take a mask of layer bits.
inline constexpr std::array<std::string_view, 10> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Floor", "ENV"};

// Index of a named layer, or -1.
constexpr int NameToLayer(std::string_view name) {
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (!name.empty() && kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Mask with the bit of a named layer set (0 for an unknown name).
constexpr int32_t LayerMask(std::string_view name) {
    const int layer = NameToLayer(name);
    return layer < 0 ? 0 : static_cast<int32_t>(1u << layer);
}

}  // namespace engine
