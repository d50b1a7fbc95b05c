/*
 * Reads a font file into memory and answers the FontFace questions from its outlines with
 * stb_truetype. Open fills data_ and then info_, which the other methods read without changing, so
 * a call at one size leaves nothing behind for the next. Font units become pixels through Scale,
 * and only the line measures are rounded.
 */
#include "engine/platform/web/StbFontFace.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/platform/gl/GlyphCache.h"

namespace engine {

struct StbFontFace::Info {
    stbtt_fontinfo font{};
};

StbFontFace::StbFontFace() : info_(std::make_unique<Info>()) {}

StbFontFace::~StbFontFace() = default;

// The font info keeps pointing into data_, so data_ must not be changed or freed once the face is
// set up. The offset is negative when the file has no face of that index.
std::unique_ptr<StbFontFace> StbFontFace::Open(const std::string& path, int face_index, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the font " + path;
        return nullptr;
    }
    std::unique_ptr<StbFontFace> face(new StbFontFace());
    face->data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), face_index);
    if (face->data_.empty() || offset < 0 ||
        !stbtt_InitFont(&face->info_->font, face->data_.data(), offset)) {
        error = "the font " + path + " has no face " + std::to_string(face_index) + " that can be read";
        return nullptr;
    }
    return face;
}

float StbFontFace::Scale(int px) const {
    // The em square is mapped to px: with 2048 units to the em, 32 px gives a scale of 1/64.
    return stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(px));
}

FontLine StbFontFace::Line(int px) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    const float scale = Scale(px);
    // Whole pixels, as a font library that hints its line measures gives them.
    FontLine line;
    // At a scale of 1/64, an ascent of 1900, a descent of -500 and no gap give 29.69, 7.81 and
    // 37.5, so 30, 8 and 38. Each is rounded up by itself, so the skip can be less than ascent
    // plus descent.
    line.ascent = std::ceil(static_cast<float>(ascent) * scale);
    line.descent = std::ceil(static_cast<float>(-descent) * scale);
    line.skip = std::ceil(static_cast<float>(ascent - descent + gap) * scale);
    return line;
}

float StbFontFace::Advance(char32_t code_point, int px) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(code_point), &advance, &bearing);
    // The fraction is kept: 1139 units at 1/64 are about 17.8 pixels. The bearing is not needed
    // here, as Ink's offset already holds it.
    return static_cast<float>(advance) * Scale(px);
}

float StbFontFace::Kerning(char32_t left, char32_t right, int px) {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
           Scale(px);
}

bool StbFontFace::Provides(char32_t code_point) {
    // Index 0 is the font's glyph for missing characters.
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(code_point)) != 0;
}

std::optional<GlyphInk> StbFontFace::Ink(char32_t code_point, int px) {
    const int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(code_point));
    if (glyph == 0) return std::nullopt;
    const float scale = Scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    GlyphInk ink;
    ink.width = x1 - x0;
    ink.height = y1 - y0;
    // A space has an empty box, so it has no ink.
    if (ink.width <= 0 || ink.height <= 0) return std::nullopt;
    ink.coverage.assign(static_cast<size_t>(ink.width) * static_cast<size_t>(ink.height), 0);
    // The scale must be the one the box was measured with, or the glyph would not fit the bitmap.
    // Rows are packed, so the stride is the width.
    stbtt_MakeGlyphBitmap(&info_->font, ink.coverage.data(), ink.width, ink.height, ink.width, scale, scale,
                          glyph);
    // The box is from the pen with y down; the cache wants the upper left with y up.
    ink.offset = Vec2(static_cast<float>(x0), static_cast<float>(-y0));
    return ink;
}

std::unique_ptr<GlyphCache> OpenStbGlyphs(const std::string& path, int face_index, std::string& error) {
    auto face = StbFontFace::Open(path, face_index, error);
    if (!face) return nullptr;
    return std::make_unique<GlyphCache>(std::move(face));
}

}  // namespace engine
