#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "content/texts/LanguageTables.h"

// The fixed list of display names that InGameLoadingImage draws the computer opponent's
// name from: distinct, UTF-8, at most 12 characters and 32 bytes each.
inline constexpr std::size_t kOpponentNameCount = 1260;

const std::array<std::string_view, kOpponentNameCount>& OpponentNameList();

// The name that draw `pick` (0 to kOpponentNameCount - 1) gives for a device reading
// `table`: one written the way players of that language write theirs (Hangul, kana,
// Chinese characters, Latin letters for the European languages). Every pick maps to a
// name, so a seeded match draws the same numbers in every language.
std::string_view OpponentName(LanguageTable table, std::size_t pick);
