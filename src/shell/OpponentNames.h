#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The fixed list of display names that InGameLoadingImage draws the computer opponent's
// name from: distinct, UTF-8, at most 12 characters and 32 bytes each.
inline constexpr std::size_t kOpponentNameCount = 1260;

const std::array<std::string_view, kOpponentNameCount>& OpponentNameList();
