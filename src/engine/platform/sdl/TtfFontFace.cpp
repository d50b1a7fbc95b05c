/*
 * Serves line measures, advances, kerning and glyph bitmaps from two SDL2_ttf handles on the same
 * face. font_ is switched to whatever pixel size a call asks for and gives the line measures and
 * the ink. measures_ stays at kMeasurePx, and advances and kerning are scaled down from it, so
 * asking for them costs no size change. OpenTtfGlyphs hands the opened face over to a GlyphCache.
 */
#include "engine/platform/sdl/TtfFontFace.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/gl/GlyphCache.h"

namespace engine {

void TtfFontFace::FontCloser::operator()(TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

std::unique_ptr<TtfFontFace> TtfFontFace::Open(const std::string& path, int face_index, std::string& error) {
    // The starting size of 32 must match the font_px_ the constructor sets, or UseSize would skip
    // a change that is needed.
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 32, face_index);
    if (!font) {
        error = "cannot open the font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_Font* measures = TTF_OpenFontIndex(path.c_str(), kMeasurePx, face_index);
    if (!measures) {
        // Nothing owns the first handle yet, so it is closed by hand on this path.
        TTF_CloseFont(font);
        error = "cannot open the font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(measures, TTF_HINTING_LIGHT);
    return std::unique_ptr<TtfFontFace>(new TtfFontFace(font, measures));
}

TtfFontFace::TtfFontFace(TTF_Font* font, TTF_Font* measures)
    : font_(font), measures_(measures), font_px_(32) {}

TtfFontFace::~TtfFontFace() = default;

// Resizes font_ only when the size differs from the last one, since a size change makes SDL2_ttf
// drop the glyphs it has cached. Any resize of font_ has to go through here, or font_px_ no longer
// tells the truth.
void TtfFontFace::UseSize(int px) {
    if (px == font_px_) return;
    TTF_SetFontSize(font_.get(), px);
    font_px_ = px;
}

FontLine TtfFontFace::Line(int px) {
    UseSize(px);
    FontLine line;
    line.ascent = static_cast<float>(TTF_FontAscent(font_.get()));
    // SDL2_ttf gives the descent as a negative number below the baseline; the sign is turned, so
    // -7 becomes 7.
    line.descent = static_cast<float>(-TTF_FontDescent(font_.get()));
    line.skip = static_cast<float>(TTF_FontLineSkip(font_.get()));
    return line;
}

float TtfFontFace::Advance(char32_t code_point, int px) {
    // The library rounds advances up to whole pixels, which at small sizes adds most of
    // a pixel per letter; the advance at a large size, scaled down, keeps the fraction.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // An advance of 300 at 512 px becomes 300 * 16 / 512 = 9.375 at 16 px. A failed lookup counts
    // as no advance.
    if (TTF_GlyphMetrics32(measures_.get(), code_point, &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    return static_cast<float>(advance) * static_cast<float>(px) / static_cast<float>(kMeasurePx);
}

float TtfFontFace::Kerning(char32_t left, char32_t right, int px) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(measures_.get(), left, right)) *
           static_cast<float>(px) / static_cast<float>(kMeasurePx);
}

bool TtfFontFace::Provides(char32_t code_point) {
    return TTF_GlyphIsProvided32(font_.get(), code_point) != 0;
}

// Renders the glyph in white, crops the surface to the pixels with any alpha and returns their
// coverage, row by row from the top. None comes back when the metrics or the rendering fail and
// when the glyph has no ink, as with a space.
std::optional<GlyphInk> TtfFontFace::Ink(char32_t code_point, int px) {
    UseSize(px);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_.get(), code_point, &minx, &maxx, &miny, &maxy, &advance) != 0)
        return std::nullopt;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_.get(), code_point, SDL_Color{255, 255, 255, 255});
    if (!surface) return std::nullopt;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> hold(surface, SDL_FreeSurface);
    // alpha_at copies four bytes per pixel, so another pixel size cannot be read.
    if (surface->format->BytesPerPixel != 4) return std::nullopt;
    const SDL_PixelFormat& format = *surface->format;
    const auto alpha_at = [&](int x, int y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        uint32_t pixel = 0;
        SDL_memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, 4);
        return static_cast<uint8_t>((pixel & format.Amask) >> format.Ashift);
    };
    // The ink's bounds in the rendered surface.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alpha_at(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 only if no pixel had any alpha.
    if (x1 < 0) {
        SDL_UnlockSurface(surface);
        return std::nullopt;
    }
    GlyphInk ink;
    ink.width = x1 - x0 + 1;
    ink.height = y1 - y0 + 1;
    ink.coverage.resize(static_cast<size_t>(ink.width) * static_cast<size_t>(ink.height));
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            ink.coverage[static_cast<size_t>(y) * static_cast<size_t>(ink.width) + static_cast<size_t>(x)] =
                alpha_at(x0 + x, y0 + y);
    SDL_UnlockSurface(surface);
    // The ink placed by where the font library put the pen in the surface: it starts a
    // line at x 0 unless the glyph reaches left of its pen, and puts the baseline at the
    // font's ascent unless the glyph rises above it.
    const int pen_x = std::max(0, -minx);
    // With minx -2 the pen is at column 2, so ink from column 0 gets offset.x -2. With the
    // baseline at row 26 and ink from row 6, offset.y is 20, counted upwards.
    const int baseline_y = std::max(TTF_FontAscent(font_.get()), maxy);
    ink.offset.x = static_cast<float>(x0 - pen_x);
    ink.offset.y = static_cast<float>(baseline_y - y0);
    ink.offset = glm::round(ink.offset);
    return ink;
}

std::unique_ptr<GlyphCache> OpenTtfGlyphs(const std::string& path, int face_index, std::string& error) {
    auto face = TtfFontFace::Open(path, face_index, error);
    if (!face) return nullptr;
    return std::make_unique<GlyphCache>(std::move(face));
}

}  // namespace engine
