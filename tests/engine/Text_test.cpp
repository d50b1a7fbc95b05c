/*
 * Checks how text with style tags is split into runs, measured, wrapped and shrunk to fit. The
 * parser turns a source string into runs of text, size and colour; a label derives its runs from
 * its current fields, and the metrics service gives them a width. The measuring tests install a
 * width function of their own on that service, which makes the expected sizes plain arithmetic
 * instead of depending on a font. The expected line heights are 1.2 times the font size.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"
#include "support/ui_fixture.h"

namespace {

using engine::TextRun;
using engine::Vec4;

const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kOrange{1.0f, 165.0f / 255.0f, 0.0f, 1.0f};
const Vec4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// 0x80 is 128, hence 128/255 here for both green and alpha.
const Vec4 kHalfGreen{0.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f};
// The colour name "green" gives 128 and not the full 255.
const Vec4 kGreen{0.0f, 128.0f / 255.0f, 0.0f, 1.0f};

struct Expected {
    std::string text;
    float size;
    Vec4 color;
};

struct ParseCase {
    const char* source;
    std::vector<Expected> runs;
};

void ExpectRuns(const std::vector<TextRun>& actual, const std::vector<Expected>& expected) {
    // A fatal check, since the loop indexes both lists by the actual size; it ends this helper
    // only, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].size, expected[i].size);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[i].color[c], expected[i].color[c], 1e-6f);
    }
}

TEST(RichTextTest, TagsBecomeRunsAndBrokenTagsStayAsWritten) {
    const ParseCase cases[] = {
        {"", {}},
        {"plain", {{"plain", 14, kWhite}}},
        {"a<size=10>b</size>c", {{"a", 14, kWhite}, {"b", 10, kWhite}, {"c", 14, kWhite}}},
        {"<size=8.5>x</size>", {{"x", 8.5f, kWhite}}},
        // The tooltip bonus part: colour inside size.
        {"25<size=10><color=#ffa500ff>(+10)</color></size>", {{"25", 14, kWhite}, {"(+10)", 10, kOrange}}},
        {"<color=#00ffff>cyan</color>", {{"cyan", 14, kCyan}}},
        {"<color=#00800080>half</color>", {{"half", 14, kHalfGreen}}},
        {"<color=red>r</color><color=green>g</color>", {{"r", 14, kRed}, {"g", 14, kGreen}}},
        {"<COLOR=\"Red\">r</Color>", {{"r", 14, kRed}}},
        {"<color='#FF0000'>r</color>", {{"r", 14, kRed}}},
        // Nesting: the inner tag wins inside, the outer one resumes after it.
        {"<size=20>a<size=10>b</size>c</size>", {{"a", 20, kWhite}, {"b", 10, kWhite}, {"c", 20, kWhite}}},
        {"<color=red>a<size=9>b</size></color>", {{"a", 14, kRed}, {"b", 9, kRed}}},
        // Runs of the same style join.
        {"<color=red>a</color><color=#ff0000>b</color>", {{"ab", 14, kRed}}},
        // Never closed, or closed without being opened: shown literally.
        {"<size=10>open", {{"<size=10>open", 14, kWhite}}},
        {"close</color>", {{"close</color>", 14, kWhite}}},
        // A closing tag ends what it matches; what was opened inside and left open is text.
        {"<color=red><size=10>a</color>b", {{"<size=10>a", 14, kRed}, {"b", 14, kWhite}}},
        {"<size=10><color=red>x</size></color>", {{"<color=red>x", 10, kWhite}, {"</color>", 14, kWhite}}},
        // Unknown tags and malformed values are text.
        {"<b>bold</b>", {{"<b>bold</b>", 14, kWhite}}},
        {"<size=big>x</size>", {{"<size=big>x</size>", 14, kWhite}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", 14, kWhite}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>", 14, kWhite}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", 14, kWhite}}},
        {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", 14, kWhite}}},
        {"<color=chartreuse>x</color>", {{"<color=chartreuse>x</color>", 14, kWhite}}},
        {"a < b > c", {{"a < b > c", 14, kWhite}}},
        {"<<size=10>x</size>", {{"<", 14, kWhite}, {"x", 10, kWhite}}},
        {"<size=10", {{"<size=10", 14, kWhite}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.source);
        // Text outside tags takes the size and colour passed here, so 14 and white in the table
        // mean untouched.
        ExpectRuns(engine::ParseRichText(c.source, 14.0f, kWhite), c.runs);
    }
}

TEST(RichTextTest, MultiByteTextPassesThroughTags) {
    ExpectRuns(engine::ParseRichText("공격 <size=8>앞줄</size>", 12.0f, kWhite),
               {{"공격 ", 12, kWhite}, {"앞줄", 8, kWhite}});
}

class TextTest : public ::testing::Test, public testing_support::UiFixture {
  protected:
    // The label sits in a box 200 wide and 50 high, the limits that the wrapping and best-fit
    // tests reckon with.
    engine::Text& MakeText(const std::string& text) {
        auto& canvas = MakeCanvas("Canvas");
        auto& t =
            MakeRect("Label", canvas.gameObject(), {0, 0, 200, 50}).gameObject().AddComponent<engine::Text>();
        t.text = text;
        return t;
    }
};

TEST_F(TextTest, RunsFollowTheLabelsSizeColourAndText) {
    engine::Text& label = MakeText("HP <color=red>10</color>");
    label.fontSize = 20;
    label.color = {0.0f, 0.0f, 1.0f, 1.0f};
    // The fields were set after the text, so the runs have to follow later changes. The colour tag
    // keeps the label's size of 20, and the text outside it the label's blue.
    ExpectRuns(label.runs(), {{"HP ", 20, {0, 0, 1, 1}}, {"10", 20, kRed}});
    EXPECT_EQ(label.displayedText(), "HP 10");

    label.text = "SP <size=8>5</size>";
    ExpectRuns(label.runs(), {{"SP ", 20, {0, 0, 1, 1}}, {"5", 8, {0, 0, 1, 1}}});

    label.richText = false;
    ExpectRuns(label.runs(), {{"SP <size=8>5</size>", 20, {0, 0, 1, 1}}});
}

TEST_F(TextTest, PreferredSizeUsesTheInstalledWidthFunction) {
    engine::Text& label = MakeText("ab\n<size=20>cde</size>");
    label.fontSize = 10;
    // "engine" is the fixture's engine while "engine::" still means the namespace: a lookup in
    // front of "::" passes over variables.
    auto& metrics = engine.Service<engine::TextMetrics>();
    // Width is bytes times size: "ab" gives 2 * 10 = 20 and "cde" 3 * 20 = 60, so the second line
    // decides. The heights add up, 12 + 24 = 36, and double with the line spacing.
    metrics.SetWidthFunction(
        [](std::string_view text, float size) { return static_cast<float>(text.size()) * size; });
    const engine::Vec2 size = label.PreferredSize();
    EXPECT_FLOAT_EQ(size.x, 60.0f);                        // "cde" at 20
    EXPECT_FLOAT_EQ(size.y, 10.0f * 1.2f + 20.0f * 1.2f);  // one line per size

    label.lineSpacing = 2.0f;
    EXPECT_FLOAT_EQ(label.PreferredSize().y, 2.0f * (10.0f * 1.2f + 20.0f * 1.2f));
    label.text = "";
    EXPECT_EQ(label.PreferredSize(), engine::Vec2(0.0f));
}

// Widths of half an em per character, so that line breaks are easy to follow.
void HalfEmWidths(engine::Engine& engine) {
    // size() counts bytes, so this suits the ASCII texts used with it; a Hangul syllable would
    // count three times.
    engine.Service<engine::TextMetrics>().SetWidthFunction(
        [](std::string_view text, float size) { return static_cast<float>(text.size()) * size * 0.5f; });
}

TEST_F(TextTest, WrappedMeasuresBreakOnWholeWords) {
    HalfEmWidths(engine);
    const auto& metrics = engine.Service<engine::TextMetrics>();
    struct Case {
        const char* text;
        float width;
        engine::Vec2 size;  // widest line, height (lines of 12)
    };
    // At size 10 a character is 5 wide. The 11 characters of the first text take 55; in 40 the
    // break after "bbb" leaves 7 * 5 = 35, and in 20 three lines of 12 make 36. The space at a
    // break is not counted.
    for (const Case& c : {
             Case{"aaa bbb ccc", 100.0f, {55.0f, 12.0f}},  // one line
             Case{"aaa bbb ccc", 40.0f, {35.0f, 24.0f}},   // "aaa bbb" / "ccc"
             Case{"aaa bbb ccc", 20.0f, {15.0f, 36.0f}},   // a word per line, no spaces counted
             Case{"Poisoning", 30.0f, {45.0f, 12.0f}},     // a word wider than the box stays whole
             Case{"a\n\nb", 100.0f, {5.0f, 36.0f}},        // the empty line keeps its height
             Case{"", 100.0f, {0.0f, 0.0f}},
         }) {
        const engine::Vec2 got =
            metrics.MeasureWrapped(engine::ParseRichText(c.text, 10.0f, engine::Vec4(1.0f)), c.width);
        EXPECT_FLOAT_EQ(got.x, c.size.x) << c.text << " in " << c.width;
        EXPECT_FLOAT_EQ(got.y, c.size.y) << c.text << " in " << c.width;
    }
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFitsOnWholeWords) {
    HalfEmWidths(engine);
    engine::Text& label = MakeText("");  // 200 by 50
    label.fontSize = 40;
    label.bestFit = true;
    label.minFontSize = 12;
    struct Case {
        const char* text;
        int shown;
    };
    for (const Case& c : {
             Case{"short", 40},                 // fits as it is
             Case{"abcdefghijklmnopqrst", 20},  // 20 letters: 200 wide at 20
             Case{"My defense Up", 30},         // 195 on one line at 30, no word split
             Case{"aa bb cc dd ee ff gg hh ii jj kk ll aa bb cc dd", 17},       // two lines of eight words
             Case{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 12},  // the floor
         }) {
        // Two lines fit the height of 50 up to size 20 (48), one line even at 40 (48). The sixteen
        // words come out at 17: a line of eight is 23 characters, 195.5 wide, while at 18 it would
        // be 207, and a third line would not fit the height.
        label.text = c.text;
        EXPECT_EQ(label.shownFontSize(), c.shown) << c.text;
        for (const engine::TextRun& run : label.runs())
            EXPECT_FLOAT_EQ(run.size, static_cast<float>(c.shown)) << c.text;
        // At the floor the text may still be too big: 52 letters at 12 are 312 wide, so the box is
        // only checked above it.
        if (c.shown > label.minFontSize) {
            EXPECT_LE(label.LaidOutSize().x, 200.0f + 0.01f) << c.text;
            EXPECT_LE(label.LaidOutSize().y, 50.0f + 0.01f) << c.text;
        }
    }
    // Tagged sizes shrink in proportion (here the "x" wraps to a second line of its own);
    // without best fit the text keeps its size.
    label.text = "abcdefghijklmnopqrst <size=20>x</size>";
    // The tag asks for 20 beside a label size of 40; with the label shrunk to 20 it gets 20 * 20 /
    // 40 = 10.
    EXPECT_EQ(label.shownFontSize(), 20);
    EXPECT_FLOAT_EQ(label.runs().back().size, 10.0f);
    label.bestFit = false;
    EXPECT_EQ(label.shownFontSize(), 40);
    EXPECT_FLOAT_EQ(label.runs().front().size, 40.0f);
}

TEST_F(TextTest, AnUnwrappedTextKeepsItsLines) {
    HalfEmWidths(engine);
    engine::Text& label = MakeText("aaa bbb ccc ddd eee fff ggg hhh iii jjj");  // 39 letters, 195 at 10
    label.fontSize = 20;
    // A character is 10 wide, so 20 fit on a line: five words take 19, and the other five go to
    // the second line. Unwrapped, 39 * 10 = 390 runs past the box.
    EXPECT_FLOAT_EQ(label.LaidOutSize().y, 48.0f) << "two lines of 24 in the 200 wide box";
    label.wrap = false;
    EXPECT_FLOAT_EQ(label.LaidOutSize().x, 390.0f);
    EXPECT_FLOAT_EQ(label.LaidOutSize().y, 24.0f);
}

TEST_F(TextTest, EstimatedWidthGivesHangulAndHanziAFullEm) {
    const float latin = engine::TextMetrics::EstimateWidth("ab", 10.0f);
    const float hangul = engine::TextMetrics::EstimateWidth("한글", 10.0f);
    const float hanzi = engine::TextMetrics::EstimateWidth("汉字", 10.0f);
    // Two characters at size 10 give 20. Each is three bytes in UTF-8, so counting bytes would
    // give 60.
    EXPECT_FLOAT_EQ(hangul, 20.0f);
    EXPECT_FLOAT_EQ(hanzi, 20.0f);
    EXPECT_GT(latin, 0.0f);
    EXPECT_LT(latin, hangul);
    EXPECT_FLOAT_EQ(engine::TextMetrics::EstimateWidth("ab", 20.0f), 2.0f * latin);
}

}  // namespace
