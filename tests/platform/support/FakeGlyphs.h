#pragma once

#include "engine/platform/gl/GlyphSource.h"

namespace testing_support {

// A font of fixed measures: Latin letters half an em wide, wide (CJK) letters a whole
// em, ascent 0.8 em, descent 0.2 em, lines 1.2 em apart; "AV" kerns by one pixel.
class FakeGlyphs : public engine::GlyphSource {
  public:
    static bool Wide(char32_t cp) { return cp >= 0x1100; }
    float Advance(char32_t cp, int px) override { return static_cast<float>(px) * (Wide(cp) ? 1.0f : 0.5f); }
    float Kerning(char32_t left, char32_t right, int /*px*/) override {
        return left == 'A' && right == 'V' ? -1.0f : 0.0f;
    }
    engine::FontLine Line(int px) override {
        const auto p = static_cast<float>(px);
        return {0.8f * p, 0.2f * p, 1.2f * p};
    }
    engine::GlyphBox Glyph(char32_t cp, int px) override {
        ++drawn;
        last_px = px;
        engine::GlyphBox box;
        if (cp == ' ') return box;
        const auto p = static_cast<float>(px);
        box.page = 0;
        box.size = {Advance(cp, px), 0.7f * p};
        box.offset = {0.0f, 0.7f * p};
        box.uv_min = {0.0f, 0.0f};
        box.uv_max = {0.5f, 0.5f};
        return box;
    }
    int drawn = 0;
    int last_px = 0;  // the pixel size of the last glyph asked for
};

}  // namespace testing_support
