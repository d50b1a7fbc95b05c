#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/FontFace.h"
#include "engine/platform/gl/GlyphSource.h"
#include "engine/platform/gl/ShelfPacker.h"

namespace engine {

// Glyphs of one font face at any pixel size: advances, kerning and line measures
// cached per size, pictures drawn once (by the face's font library) into coverage
// atlas pages kept in memory; a renderer uploads the pages that changed.
class GlyphCache : public GlyphSource {
  public:
    static constexpr int kPageSize = 1024;
    // Pages kept before the cache starts over (each is kPageSize² bytes).
    static constexpr int kMaxPages = 8;

    struct Page {
        std::vector<uint8_t> coverage;  // kPageSize² bytes, rows from the top
        ShelfPacker packer{kPageSize, kPageSize, 1};
        int dirty_top = kPageSize;  // rows [dirty_top, dirty_bottom) changed since the last upload
        int dirty_bottom = 0;
        uint64_t generation = 0;  // a page reused after a reset gets a new generation
    };

    explicit GlyphCache(std::unique_ptr<FontFace> face);
    ~GlyphCache() override;
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    float Advance(char32_t code_point, int px) override;
    float Kerning(char32_t left, char32_t right, int px) override;
    FontLine Line(int px) override;
    GlyphBox Glyph(char32_t code_point, int px) override;

    // Width of a line of UTF-8 text at `size` units (for TextMetrics).
    float Width(std::string_view text, float size);
    // Line height per unit of font size.
    float LineHeightFactor();
    bool Provides(char32_t code_point);

    std::vector<Page>& pages() { return pages_; }
    // Between frames: forgets every picture when the pages are full, so the next
    // frame draws its glyphs again instead of the atlas growing without end.
    void TrimBetweenFrames();
    // Counts the trims: a layout made before the last trim points at lost pictures.
    uint64_t trims() const { return trims_; }

  private:
    struct SizeData {
        FontLine line;
        std::unordered_map<char32_t, float> advances;
        std::unordered_map<char32_t, GlyphBox> boxes;
    };
    SizeData& At(int px);
    GlyphBox Draw(char32_t code_point, int px);

    std::unique_ptr<FontFace> face_;
    std::unordered_map<int, SizeData> sizes_;
    std::vector<Page> pages_;
    bool full_ = false;
    uint64_t generations_ = 0;
    uint64_t trims_ = 0;
};

}  // namespace engine
