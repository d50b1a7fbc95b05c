// Glyphs of Noto Sans CJK through SDL2_ttf: measures, pictures in the atlas, the
// scripts the game shows, and the bounded atlas that starts over when full.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/platform/gl/GlyphCache.h"
#include "engine/platform/sdl/TtfFontFace.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

struct GlyphCacheTest : testing::Test {
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::string error;
        glyphs = engine::OpenTtfGlyphs(kFont, 0, error);
        ASSERT_TRUE(glyphs) << error << " (scripts/setup installs fonts-noto-cjk)";
    }
    void TearDown() override {
        glyphs.reset();
        TTF_Quit();
    }
    std::unique_ptr<engine::GlyphCache> glyphs;
};

TEST_F(GlyphCacheTest, AMissingFontSaysWhich) {
    std::string error;
    EXPECT_FALSE(engine::OpenTtfGlyphs("/no/such/font.ttc", 0, error));
    EXPECT_NE(error.find("/no/such/font.ttc"), std::string::npos);
}

TEST_F(GlyphCacheTest, WidthsAreRealMeasures) {
    EXPECT_EQ(glyphs->Width("", 20.0f), 0.0f);
    EXPECT_GT(glyphs->Width("W", 20.0f), glyphs->Width("i", 20.0f));
    // The width of a string is the sum of its letters' widths, here without kerning between A and
    // B.
    EXPECT_NEAR(glyphs->Width("AB", 20.0f), glyphs->Width("A", 20.0f) + glyphs->Width("B", 20.0f), 0.01f);
    // Doubling the size doubles the width only roughly, so two units of difference are allowed.
    EXPECT_NEAR(glyphs->Width("AB", 40.0f), 2.0f * glyphs->Width("AB", 20.0f), 2.0f);
    // Han, kana and Hangul are about an em wide.
    for (const char* wide : {"中", "한", "あ"}) {
        EXPECT_GE(glyphs->Width(wide, 20.0f), 17.0f) << wide;
        EXPECT_LE(glyphs->Width(wide, 20.0f), 21.0f) << wide;
    }
    const float factor = glyphs->LineHeightFactor();
    EXPECT_GT(factor, 1.0f);
    EXPECT_LT(factor, 1.8f);
    const engine::FontLine line = glyphs->Line(32);
    EXPECT_GT(line.ascent, line.descent);
    EXPECT_GT(line.descent, 0.0f);
    EXPECT_GE(line.skip, line.ascent + line.descent - 1.0f);
}

TEST_F(GlyphCacheTest, EveryLanguageOfTheGameHasItsLetters) {
    // A failure prints the code point as a number, for example 223 for ß.
    for (char32_t cp : {U'A', U'ß', U'é', U'한', U'あ', U'ア', U'中', U'體'})
        EXPECT_TRUE(glyphs->Provides(cp)) << static_cast<uint32_t>(cp);
}

TEST_F(GlyphCacheTest, PicturesSitOnTheBaselineOnce) {
    const engine::GlyphBox a = glyphs->Glyph(U'A', 32);
    ASSERT_EQ(a.page, 0);
    EXPECT_GT(a.size.x, 10.0f);
    EXPECT_LE(a.size.y, 32.0f);
    // The offset measures upwards from the baseline to the top of the picture, so offset.y minus
    // size.y is its bottom edge. That is near 0 for A and negative for g: a top at 17 and a height
    // of 24 would put the bottom at -7.
    EXPECT_NEAR(a.offset.y, a.size.y, 2.0f);  // a capital stands on the baseline
    const engine::GlyphBox g = glyphs->Glyph(U'g', 32);
    EXPECT_LT(g.offset.y - g.size.y, 0.0f);  // a descender goes below it
    // A space has nothing to draw, so it gets no page.
    EXPECT_EQ(glyphs->Glyph(U' ', 32).page, -1);
    // Asking again must return the same place in the atlas, not a second copy.
    const engine::GlyphBox again = glyphs->Glyph(U'A', 32);
    EXPECT_EQ(again.uv_min, a.uv_min);
    // The picture's coverage is in the page where the box says.
    const auto& page = glyphs->pages()[0];
    // The uv values are fractions of the page, so multiplying by the page size gives the pixel of
    // the picture's corner. Coverage is stored row by row, hence the index y * kPageSize + x
    // below.
    const int x = static_cast<int>(a.uv_min.x * engine::GlyphCache::kPageSize);
    const int y = static_cast<int>(a.uv_min.y * engine::GlyphCache::kPageSize);
    int inked = 0;
    for (int dy = 0; dy < static_cast<int>(a.size.y); ++dy)
        for (int dx = 0; dx < static_cast<int>(a.size.x); ++dx)
            inked += page.coverage[static_cast<size_t>(y + dy) * engine::GlyphCache::kPageSize +
                                   static_cast<size_t>(x + dx)] > 128;
    EXPECT_GT(inked, 30);
}

// Each picture stands where the font puts its ink: the left bearing from the pen and
// the top over the baseline (a pixel of antialiasing either way), so letters keep their
// own spacing ("BOMBER", not "BOM BER"); advances keep their fraction of a pixel.
TEST_F(GlyphCacheTest, PicturesStandWhereTheFontsMetricsPutThem) {
    TTF_Font* font = TTF_OpenFontIndex(kFont, 32, 0);
    ASSERT_TRUE(font) << TTF_GetError();
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    for (int px : {14, 20, 28, 34, 48, 64, 96}) {
        TTF_SetFontSize(font, px);
        for (const char* c = "BOMBERAttackPoisningWly"; *c; ++c) {
            SCOPED_TRACE(std::string(1, *c) + " at " + std::to_string(px));
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            ASSERT_EQ(
                TTF_GlyphMetrics32(font, static_cast<char32_t>(*c), &minx, &maxx, &miny, &maxy, &advance), 0);
            const engine::GlyphBox box = glyphs->Glyph(static_cast<char32_t>(*c), px);
            ASSERT_GE(box.page, 0);
            EXPECT_NEAR(box.offset.x, static_cast<float>(minx), 1.0f) << "left bearing";
            EXPECT_NEAR(box.offset.y, static_cast<float>(maxy), 1.0f) << "top over the baseline";
            EXPECT_NEAR(box.size.x, static_cast<float>(maxx - minx), 2.0f);
            EXPECT_NEAR(glyphs->Advance(static_cast<char32_t>(*c), px), static_cast<float>(advance), 1.0f);
        }
    }
    TTF_CloseFont(font);
    // Ten letters are as wide as ten times one, within a pixel, at a small size.
    EXPECT_NEAR(glyphs->Width("oooooooooo", 14.0f), 10.0f * glyphs->Advance(U'o', 14), 0.01f);
    EXPECT_NEAR(glyphs->Width("oooooooooo", 14.0f), glyphs->Width("oooooooooo", 140.0f) / 10.0f, 1.0f);
}

TEST_F(GlyphCacheTest, AFullAtlasStartsOverBetweenFrames) {
    // Large ideographs until the page budget is spent.
    char32_t cp = 0x4E00;
    int drawn = 0;
    // A negative page means that the atlas is full. The limit of 2000 ends the loop if that never
    // happens, and the assertion after it then fails. On leaving, cp is the first ideograph that
    // was refused.
    while (glyphs->Glyph(cp, 192).page >= 0 && drawn < 2000) {
        ++cp;
        ++drawn;
    }
    ASSERT_LT(drawn, 2000);
    EXPECT_EQ(static_cast<int>(glyphs->pages().size()), engine::GlyphCache::kMaxPages);
    const uint64_t trims = glyphs->trims();
    glyphs->TrimBetweenFrames();
    EXPECT_EQ(glyphs->trims(), trims + 1);
    EXPECT_EQ(glyphs->pages().size(), 1u);
    // The ideograph refused before now fits on the first page.
    EXPECT_EQ(glyphs->Glyph(cp, 192).page, 0);
}

}  // namespace
