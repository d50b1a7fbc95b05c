// Text layout: alignment in the box, line breaks and wrapping (Latin words, CJK
// characters, words longer than the box), styled runs, kerning and pixel sizes.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/gl/TextLayout.h"
#include "support/FakeGlyphs.h"

namespace {

using engine::LaidGlyph;
using engine::Rect;
using engine::TextAnchor;
using engine::TextRun;
using engine::Vec2;
using engine::Vec4;

std::vector<LaidGlyph> Lay(const std::string& text, const Rect& rect,
                           TextAnchor anchor = TextAnchor::UpperLeft, float size = 10.0f, float ppu = 1.0f,
                           bool wrap = true) {
    testing_support::FakeGlyphs glyphs;
    engine::TextLayoutSettings settings;
    settings.alignment = anchor;
    settings.pixels_per_unit = ppu;
    settings.wrap = wrap;
    return engine::LayoutText({TextRun{text, size, Vec4(1.0f)}}, rect, settings, glyphs);
}

std::set<float> Baselines(const std::vector<LaidGlyph>& glyphs) {
    std::set<float> out;
    for (const auto& g : glyphs)
        out.insert(g.pen.y);
    return out;
}

TEST(TextLayout, AnchorsPlaceTheLineInTheBox) {
    // "ab" is 10 wide; a line is 12 high with ascent 8 and descent 2 centred in it.
    struct Case {
        TextAnchor anchor;
        Vec2 first_pen;
    };
    const Rect box{0.0f, 0.0f, 100.0f, 40.0f};
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, {0.0f, 31.0f}}, Case{TextAnchor::UpperCenter, {45.0f, 31.0f}},
          Case{TextAnchor::UpperRight, {90.0f, 31.0f}}, Case{TextAnchor::MiddleLeft, {0.0f, 17.0f}},
          Case{TextAnchor::MiddleCenter, {45.0f, 17.0f}}, Case{TextAnchor::LowerRight, {90.0f, 3.0f}}}) {
        const auto glyphs = Lay("ab", box, c.anchor);
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(glyphs[0].pen.x, c.first_pen.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(glyphs[0].pen.y, c.first_pen.y) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(glyphs[1].pen.x, c.first_pen.x + 5.0f);
    }
}

TEST(TextLayout, LinesBreakWhereTheyMust) {
    struct Case {
        const char* text;
        float width;
        size_t glyphs;
        size_t lines;
    };
    for (const Case& c : {
             Case{"aaa bbb ccc", 40.0f, 9, 2},   // at the space before the word that overflows
             Case{"aaa bbb ccc", 200.0f, 9, 1},  // room for all
             Case{"abcdefghij", 20.0f, 10, 3},   // a word wider than the box, between letters
             Case{"한국어입니다", 25.0f, 6, 3},  // wide characters break anywhere
             Case{"a\n\nb", 200.0f, 2, 2},       // explicit breaks (the empty line has no glyphs)
             Case{"", 100.0f, 0, 0},
         }) {
        const auto glyphs = Lay(c.text, {0.0f, 0.0f, c.width, 100.0f});
        EXPECT_EQ(glyphs.size(), c.glyphs) << c.text;
        EXPECT_EQ(Baselines(glyphs).size(), c.lines) << c.text;
        for (const auto& g : glyphs)
            EXPECT_LE(g.pen.x + g.box.size.x, c.width + 0.01f) << c.text;
    }
    // The empty line still takes its height: "b" is two lines below "a".
    const auto two = Lay("a\n\nb", {0.0f, 0.0f, 200.0f, 100.0f});
    EXPECT_FLOAT_EQ(two[0].pen.y - two[1].pen.y, 24.0f);
    // Without wrapping a long line stays one line.
    EXPECT_EQ(
        Baselines(Lay("aaa bbb ccc", {0.0f, 0.0f, 10.0f, 100.0f}, TextAnchor::UpperLeft, 10.0f, 1.0f, false))
            .size(),
        1u);
}

TEST(TextLayout, WrappedLinesStartAtTheBoxEdgeWithoutTheSpace) {
    const auto glyphs = Lay("aaa bbb", {0.0f, 0.0f, 20.0f, 100.0f}, TextAnchor::UpperCenter);
    ASSERT_EQ(glyphs.size(), 6u);
    // Each line is "aaa" or "bbb", 15 wide, centred in 20.
    EXPECT_FLOAT_EQ(glyphs[0].pen.x, 2.5f);
    EXPECT_FLOAT_EQ(glyphs[3].pen.x, 2.5f);
}

TEST(TextLayout, RunsKeepTheirSizeAndColourAndTheTallestSetsTheLine) {
    testing_support::FakeGlyphs glyphs;
    engine::TextLayoutSettings settings;
    const Vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const auto laid = engine::LayoutText({TextRun{"a", 10.0f, Vec4(1.0f)}, TextRun{"B", 20.0f, red}},
                                         {0.0f, 0.0f, 100.0f, 100.0f}, settings, glyphs);
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_FLOAT_EQ(laid[1].pen.x, 5.0f);
    EXPECT_EQ(laid[1].color, red);
    // A 24-high line holding the 20 size's 16 ascent and 4 descent.
    EXPECT_FLOAT_EQ(laid[0].pen.y, 100.0f - 2.0f - 16.0f);
    EXPECT_FLOAT_EQ(laid[0].pen.y, laid[1].pen.y);
}

TEST(TextLayout, KerningAndPixelDensity) {
    const auto kerned = Lay("AV", {0.0f, 0.0f, 100.0f, 100.0f});
    ASSERT_EQ(kerned.size(), 2u);
    EXPECT_FLOAT_EQ(kerned[1].pen.x, 4.0f);
    // Twice the pixels per unit: glyphs drawn at 20 px, each pixel half a unit.
    const auto dense = Lay("ab", {0.0f, 0.0f, 100.0f, 100.0f}, TextAnchor::UpperLeft, 10.0f, 2.0f);
    ASSERT_EQ(dense.size(), 2u);
    EXPECT_FLOAT_EQ(dense[0].units_per_pixel, 0.5f);
    EXPECT_FLOAT_EQ(dense[1].pen.x, 5.0f);
}

TEST(TextLayout, PixelSizesRoundAndKeepToSteps) {
    struct Case {
        float size, ppu;
        int px;
    };
    for (const Case& c :
         {Case{14.0f, 1.0f, 14}, Case{14.0f, 1.5f, 21}, Case{24.0f, 1.0f, 24}, Case{26.0f, 1.0f, 28},
          Case{31.0f, 1.0f, 32}, Case{50.0f, 1.0f, 48}, Case{0.1f, 1.0f, 4}, Case{1000.0f, 1.0f, 192}})
        EXPECT_EQ(engine::GlyphPixelSize(c.size, c.ppu), c.px) << c.size << " x " << c.ppu;
}

}  // namespace
