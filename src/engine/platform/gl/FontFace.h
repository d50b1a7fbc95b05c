#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/gl/GlyphSource.h"

namespace engine {

// One glyph drawn by a font library: its ink cropped to the inked pixels, and where
// that ink stands from the pen on the baseline.
struct GlyphInk {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width × height bytes, rows from the top
    Vec2 offset{0.0f};              // upper left corner from the pen, whole pixels, y up
};

// What a glyph cache asks of the font library behind it: measures and pictures of one
// face. The cache keeps what it was told, so each question is asked once per size.
class FontFace {
  public:
    virtual ~FontFace() = default;
    virtual FontLine Line(int px) = 0;
    virtual float Advance(char32_t code_point, int px) = 0;
    virtual float Kerning(char32_t left, char32_t right, int px) = 0;
    virtual bool Provides(char32_t code_point) = 0;
    // The glyph's ink; none when it has none (a missing glyph, a blank).
    virtual std::optional<GlyphInk> Ink(char32_t code_point, int px) = 0;
};

// The face of Noto Sans CJK whose Han shapes suit a locale's language: JP, KR, SC, TC.
int FontFaceFor(std::string locale);

}  // namespace engine
