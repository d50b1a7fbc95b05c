#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/platform/gl/GlyphSource.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// One glyph placed in an element: its pen on the baseline in the element's own
// units, and how many of those units one font pixel spans.
struct LaidGlyph {
    GlyphBox box;
    Vec2 pen{0.0f};
    float units_per_pixel = 1.0f;
    Vec4 color{1.0f};
};

struct TextLayoutSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    float line_spacing = 1.0f;
    float line_height_factor = 1.2f;  // line height per unit of font size
    float pixels_per_unit = 1.0f;     // screen pixels per element unit, for sharp glyphs
    bool wrap = true;                 // break lines wider than the rectangle
};

// The font pixel size a run of `size` units is drawn at, given the screen pixels per
// unit: sizes are rounded and, above 24 pixels, kept to a few steps so that a moving
// world canvas does not draw its glyphs at every size in turn.
int GlyphPixelSize(float size, float pixels_per_unit);

// Lays styled runs out in `rect`: explicit line breaks, then (with wrap) breaks at
// spaces or between wide (CJK) characters where a line would overflow; a word wider
// than the rectangle is broken between characters. Lines are aligned as the anchor
// says; the block may overflow the rectangle vertically.
std::vector<LaidGlyph> LayoutText(const std::vector<TextRun>& runs, const Rect& rect,
                                  const TextLayoutSettings& settings, GlyphSource& glyphs);

}  // namespace engine
