#pragma once

#include "engine/core/math.h"

namespace engine {

// Where one glyph's picture lies in a glyph atlas page.
struct GlyphBox {
    int page = -1;      // -1: nothing to draw (a space, a missing glyph)
    Vec2 uv_min{0.0f};  // upper left of the picture in the page
    Vec2 uv_max{0.0f};
    Vec2 offset{0.0f};  // upper left corner from the pen on the baseline, pixels, y up
    Vec2 size{0.0f};    // pixels
};

// Vertical measures of the font at one pixel size.
struct FontLine {
    float ascent = 0.0f;   // above the baseline
    float descent = 0.0f;  // below it, positive
    float skip = 0.0f;     // baseline to baseline
};

// What text layout needs from a font. Pixel sizes are whole ems in pixels.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    virtual float Advance(char32_t code_point, int px) = 0;
    virtual float Kerning(char32_t left, char32_t right, int px) = 0;
    virtual FontLine Line(int px) = 0;
    // The glyph's picture, drawn into an atlas on first use.
    virtual GlyphBox Glyph(char32_t code_point, int px) = 0;
};

}  // namespace engine
