/*
 * Rasterises glyphs with SDL_ttf and packs them into atlas pages of alpha coverage, while also
 * answering text measurements. Each pixel size has its own line metrics, advances and glyph boxes,
 * filled on first request. One font handle is resized for drawing and a second stays at a fixed
 * large size for advances and kerning. When a glyph finds no room, a flag is set, and
 * TrimBetweenFrames later empties the atlas. Boxes handed out earlier do not survive that, so it
 * must not run while a frame still uses them.
 */
#include "engine/platform/sdl/GlyphCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Spaces of various widths, which Draw answers with an empty box without using atlas room.
bool IsBlank(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x00A0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B);
}
}  // namespace

void GlyphCache::FontCloser::operator()(TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

std::unique_ptr<GlyphCache> GlyphCache::Open(const std::string& path, int face_index, std::string& error) {
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 32, face_index);
    if (!font) {
        error = "cannot open the font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A handle of its own for measuring, so that asking for an advance does not resize the drawing
    // font.
    TTF_Font* measures = TTF_OpenFontIndex(path.c_str(), kMeasurePx, face_index);
    if (!measures) {
        // Nothing owns the first font yet, so it has to be closed by hand on this path.
        TTF_CloseFont(font);
        error = "cannot open the font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(measures, TTF_HINTING_LIGHT);
    return std::unique_ptr<GlyphCache>(new GlyphCache(font, measures));
}

// The recorded size must equal the one Open used; otherwise UseSize would skip a resize that is
// needed.
GlyphCache::GlyphCache(TTF_Font* font, TTF_Font* measures) : font_(font), measures_(measures), font_px_(32) {}

GlyphCache::~GlyphCache() = default;

void GlyphCache::UseSize(int px) {
    if (px == font_px_) return;
    TTF_SetFontSize(font_.get(), px);
    font_px_ = px;
}

GlyphCache::SizeData& GlyphCache::At(int px) {
    auto it = sizes_.find(px);
    if (it != sizes_.end()) return it->second;
    UseSize(px);
    SizeData data;
    data.line.ascent = static_cast<float>(TTF_FontAscent(font_.get()));
    // SDL_ttf reports the descent as a negative number below the baseline; it is stored as a
    // positive distance.
    data.line.descent = static_cast<float>(-TTF_FontDescent(font_.get()));
    data.line.skip = static_cast<float>(TTF_FontLineSkip(font_.get()));
    return sizes_.emplace(px, std::move(data)).first->second;
}

float GlyphCache::Advance(char32_t code_point, int px) {
    SizeData& size = At(px);
    auto it = size.advances.find(code_point);
    if (it != size.advances.end()) return it->second;
    // The library rounds advances up to whole pixels, which at small sizes adds most of
    // a pixel per letter; the advance at a large size, scaled down, keeps the fraction.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(measures_.get(), code_point, &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    // An advance of half `kMeasurePx` becomes 8 at 16 pixels. A glyph whose metrics fail gets 0,
    // and that is cached as well.
    const float value = static_cast<float>(advance) * static_cast<float>(px) / static_cast<float>(kMeasurePx);
    size.advances.emplace(code_point, value);
    return value;
}

float GlyphCache::Kerning(char32_t left, char32_t right, int px) {
    // Scaled like the advances, so that both add up in the same fractional pixels.
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(measures_.get(), left, right)) *
           static_cast<float>(px) / static_cast<float>(kMeasurePx);
}

FontLine GlyphCache::Line(int px) {
    return At(px).line;
}

bool GlyphCache::Provides(char32_t code_point) {
    return TTF_GlyphIsProvided32(font_.get(), code_point) != 0;
}

GlyphBox GlyphCache::Glyph(char32_t code_point, int px) {
    SizeData& size = At(px);
    auto it = size.boxes.find(code_point);
    if (it != size.boxes.end()) return it->second;
    // Empty results are cached too, except while the atlas is full, because then an empty box may
    // only mean that there was no room.
    const GlyphBox box = Draw(code_point, px);
    // A glyph that found no room is tried again after the next trim.
    if (box.page >= 0 || !full_) At(px).boxes.emplace(code_point, box);
    return box;
}

GlyphBox GlyphCache::Draw(char32_t code_point, int px) {
    if (IsBlank(code_point)) return {};
    UseSize(px);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_.get(), code_point, &minx, &maxx, &miny, &maxy, &advance) != 0) return {};
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_.get(), code_point, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> hold(surface, SDL_FreeSurface);
    if (surface->format->BytesPerPixel != 4) return {};
    const SDL_PixelFormat& format = *surface->format;
    const auto alpha_at = [&](int x, int y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        uint32_t pixel = 0;
        // Copied bytewise because the row pointer carries no alignment promise for a 32-bit read.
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
    // The bounds start inverted, so `x1` is still -1 when no pixel had any alpha.
    if (x1 < 0) {
        SDL_UnlockSurface(surface);
        return {};
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;

    // Room in the last page, else a new page while the budget allows.
    std::optional<ShelfPacker::Spot> spot;
    // Only the newest page is tried; gaps left in earlier pages are not searched again.
    if (!pages_.empty()) spot = pages_.back().packer.Insert(w, h);
    if (!spot && static_cast<int>(pages_.size()) < kMaxPages) {
        Page page;
        page.coverage.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        page.generation = ++generations_;
        pages_.push_back(std::move(page));
        spot = pages_.back().packer.Insert(w, h);
    }
    if (!spot) {
        // Makes TrimBetweenFrames do its work, and keeps Glyph from storing this empty box.
        full_ = true;
        SDL_UnlockSurface(surface);
        return {};
    }
    // Whichever branch found the spot, it lies in the last page.
    Page& page = pages_.back();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            page.coverage[static_cast<size_t>(spot->y + y) * kPageSize + static_cast<size_t>(spot->x + x)] =
                alpha_at(x0 + x, y0 + y);
    SDL_UnlockSurface(surface);
    // Widens the range of changed rows to take in the new glyph.
    page.dirty_top = std::min(page.dirty_top, spot->y);
    page.dirty_bottom = std::max(page.dirty_bottom, spot->y + h);

    GlyphBox box;
    box.page = static_cast<int>(pages_.size()) - 1;
    const float inv = 1.0f / static_cast<float>(kPageSize);
    box.uv_min = Vec2(static_cast<float>(spot->x), static_cast<float>(spot->y)) * inv;
    box.uv_max = Vec2(static_cast<float>(spot->x + w), static_cast<float>(spot->y + h)) * inv;
    box.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    // The ink placed by where the font library put the pen in the surface: it starts a
    // line at x 0 unless the glyph reaches left of its pen, and puts the baseline at the
    // font's ascent unless the glyph rises above it.
    const int pen_x = std::max(0, -minx);
    const int baseline_y = std::max(TTF_FontAscent(font_.get()), maxy);
    // For a glyph reaching 2 pixels left of its pen, the pen stands at x 2 in the surface, so ink
    // starting at 0 gets offset -2.
    box.offset.x = static_cast<float>(x0 - pen_x);
    // Counted upward from the baseline: with the baseline at row 25 and ink from row 7, the top is
    // 18 above the pen.
    box.offset.y = static_cast<float>(baseline_y - y0);
    box.offset = glm::round(box.offset);
    return box;
}

float GlyphCache::Width(std::string_view text, float size) {
    const int px = GlyphPixelSize(size, 1.0f);
    // Advances are taken at a whole pixel size and scaled back, so the width follows the exact
    // `size`. Kerning is not added.
    const float scale = size / static_cast<float>(px);
    float width = 0.0f;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        // Bytes that do not decode and control characters, line breaks among them, add no width.
        if (!Utf8Next(text, &pos, &cp) || cp < 0x20) continue;
        width += Advance(cp, px) * scale;
    }
    return width;
}

float GlyphCache::LineHeightFactor() {
    constexpr int kProbe = 32;
    // The ratio of line skip to font size: a skip of 38 at 32 pixels gives 1.1875.
    return Line(kProbe).skip / static_cast<float>(kProbe);
}

void GlyphCache::TrimBetweenFrames() {
    if (!full_) return;
    full_ = false;
    ++trims_;
    // Only the boxes refer to atlas positions; advances and line metrics stay valid and are kept.
    for (auto& [px, size] : sizes_)
        size.boxes.clear();
    for (Page& page : pages_) {
        std::fill(page.coverage.begin(), page.coverage.end(), uint8_t{0});
        page.packer = ShelfPacker(kPageSize, kPageSize, 1);
        // The whole page counts as changed, since its old contents were wiped, and the fresh
        // generation number marks it as different from before.
        page.dirty_top = 0;
        page.dirty_bottom = kPageSize;
        page.generation = ++generations_;
    }
    // One emptied page stays for reuse; Draw adds others again when it needs them.
    pages_.resize(1);
}

}  // namespace engine
