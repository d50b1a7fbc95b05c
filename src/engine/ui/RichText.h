#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A stretch of text drawn with one size and colour.
struct TextRun {
    std::string text;
    float size = 14.0f;
    Vec4 color{1.0f};
};

// Splits text with <size=N>…</size> and <color=…>…</color> tags into runs. A
// colour is #rrggbb, #rrggbbaa or a name (red, orange, cyan …), quotes allowed.
// Tags nest; a closing tag ends the innermost open tag of its kind and any tags
// opened inside it that were left open. Tags that are unknown, malformed, never
// closed or closed without being opened stay in the text as written.
std::vector<TextRun> ParseRichText(std::string_view source, float base_size, const Vec4& base_color);

// Parses a tag's colour value; false when it is not one.
bool ParseTagColor(std::string_view value, Vec4* color);

}  // namespace engine
