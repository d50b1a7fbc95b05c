/*
 * Answers glyph measures and pictures from per-size tables, asking the font face on a miss. Glyph
 * looks up a box and otherwise has Draw pack the ink into the last atlas page and mark the touched
 * rows dirty for whoever uploads them. When no room is found, full_ is raised and the glyph comes
 * back empty; TrimBetweenFrames then clears the pictures. Since that makes handed-out boxes stale,
 * it must run between frames, and trims tells holders of old layouts to rebuild.
 */
#include "engine/platform/gl/GlyphCache.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/gl/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsBlank(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x00A0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B);
}
}  // namespace

GlyphCache::GlyphCache(std::unique_ptr<FontFace> face) : face_(std::move(face)) {}

GlyphCache::~GlyphCache() = default;

GlyphCache::SizeData& GlyphCache::At(int px) {
    auto it = sizes_.find(px);
    if (it != sizes_.end()) return it->second;
    SizeData data;
    data.line = face_->Line(px);
    return sizes_.emplace(px, std::move(data)).first->second;
}

float GlyphCache::Advance(char32_t code_point, int px) {
    SizeData& size = At(px);
    auto it = size.advances.find(code_point);
    if (it != size.advances.end()) return it->second;
    const float value = face_->Advance(code_point, px);
    size.advances.emplace(code_point, value);
    return value;
}

float GlyphCache::Kerning(char32_t left, char32_t right, int px) {
    return face_->Kerning(left, right, px);
}

FontLine GlyphCache::Line(int px) {
    return At(px).line;
}

bool GlyphCache::Provides(char32_t code_point) {
    return face_->Provides(code_point);
}

GlyphBox GlyphCache::Glyph(char32_t code_point, int px) {
    SizeData& size = At(px);
    auto it = size.boxes.find(code_point);
    if (it != size.boxes.end()) return it->second;
    // Blank or missing glyphs are cached as empty boxes too while full_ is down, so the face is
    // not asked again.
    const GlyphBox box = Draw(code_point, px);
    // A glyph that found no room is tried again after the next trim.
    if (box.page >= 0 || !full_) At(px).boxes.emplace(code_point, box);
    return box;
}

GlyphBox GlyphCache::Draw(char32_t code_point, int px) {
    if (IsBlank(code_point)) return {};
    const std::optional<GlyphInk> ink = face_->Ink(code_point, px);
    if (!ink || ink->width <= 0 || ink->height <= 0) return {};
    const int w = ink->width;
    const int h = ink->height;

    // Room in the last page, else a new page while the budget allows.
    std::optional<ShelfPacker::Spot> spot;
    // Earlier pages are not retried, so any gaps they have stay unused until a trim.
    if (!pages_.empty()) spot = pages_.back().packer.Insert(w, h);
    if (!spot && static_cast<int>(pages_.size()) < kMaxPages) {
        Page page;
        page.coverage.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        page.generation = ++generations_;
        pages_.push_back(std::move(page));
        spot = pages_.back().packer.Insert(w, h);
    }
    if (!spot) {
        full_ = true;
        return {};
    }
    Page& page = pages_.back();
    for (int y = 0; y < h; ++y)
        std::copy_n(ink->coverage.begin() + static_cast<ptrdiff_t>(y) * w, w,
                    page.coverage.begin() + static_cast<ptrdiff_t>(spot->y + y) * kPageSize + spot->x);
    page.dirty_top = std::min(page.dirty_top, spot->y);
    page.dirty_bottom = std::max(page.dirty_bottom, spot->y + h);

    GlyphBox box;
    box.page = static_cast<int>(pages_.size()) - 1;
    // Turns page pixels into 0 to 1: a glyph at x 512 in a 1024 page starts at u 0.5.
    const float inv = 1.0f / static_cast<float>(kPageSize);
    box.uv_min = Vec2(static_cast<float>(spot->x), static_cast<float>(spot->y)) * inv;
    box.uv_max = Vec2(static_cast<float>(spot->x + w), static_cast<float>(spot->y + h)) * inv;
    box.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    box.offset = ink->offset;
    return box;
}

float GlyphCache::Width(std::string_view text, float size) {
    const int px = GlyphPixelSize(size, 1.0f);
    // Advances are measured at px and scaled back to size: with px 16 and size 15, an advance of 8
    // counts 7.5.
    const float scale = size / static_cast<float>(px);
    float width = 0.0f;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        // Undecodable bytes and control characters add no width; Utf8Next must still move pos on,
        // or the loop would not end.
        if (!Utf8Next(text, &pos, &cp) || cp < 0x20) continue;
        width += Advance(cp, px) * scale;
    }
    return width;
}

float GlyphCache::LineHeightFactor() {
    constexpr int kProbe = 32;
    return Line(kProbe).skip / static_cast<float>(kProbe);
}

void GlyphCache::TrimBetweenFrames() {
    if (!full_) return;
    full_ = false;
    ++trims_;
    // Advances and line measures stay, as they do not depend on the atlas.
    for (auto& [px, size] : sizes_)
        size.boxes.clear();
    for (Page& page : pages_) {
        std::fill(page.coverage.begin(), page.coverage.end(), uint8_t{0});
        page.packer = ShelfPacker(kPageSize, kPageSize, 1);
        page.dirty_top = 0;
        page.dirty_bottom = kPageSize;
        page.generation = ++generations_;
    }
    // full_ is raised only after a page exists, so this drops pages and never adds one.
    pages_.resize(1);
}

}  // namespace engine
