// Canvas geometry: where images land on the screen and in the world, what part of a
// picture they show (sprites, fills, kept aspect), transparency, radial fills and
// the quads of texts with their outlines, and world texts drawn on whole pixels.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/platform/gl/UiBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/FakeGlyphs.h"
#include "support/UiScene.h"

namespace {

using engine::Rect;
using engine::UiGeometry;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// One builder serves all the builds of a test, so the glyph source, the caret and the kept text
// layouts carry over from one build to the next.
struct UiBuilderTest : testing::Test {
    // Starts from empty geometry, so vertex and call counts belong to this canvas alone. The
    // result of AddCanvas is dropped here; the world canvas tests call it directly because they
    // need it.
    UiGeometry Build(const engine::Canvas& canvas) {
        UiGeometry out;
        builder.AddCanvas(canvas, 1.0f, out);
        return out;
    }
    // Corners of the first quad: lower left, upper left, upper right, lower right.
    static std::array<Vec2, 4> Corners(const UiGeometry& g) {
        // The geometry must hold at least four vertices.
        return {Vec2(g.vertices[0].position), Vec2(g.vertices[1].position), Vec2(g.vertices[2].position),
                Vec2(g.vertices[3].position)};
    }
    // Opaque white, four bytes to a pixel. A size of 0 by 0 gives an empty pixel buffer, which the
    // test for pictures without pixels uses.
    static engine::TexturePtr Texture(int w, int h) {
        auto t = std::make_shared<engine::Texture>();
        t->width = w;
        t->height = h;
        t->rgba.assign(static_cast<size_t>(w * h * 4), 255);
        return t;
    }
    // The rectangle is in texture pixels with y counted down from the top row. The texture may be
    // null.
    static engine::SpritePtr Sprite(engine::TexturePtr texture, int x, int y, int w, int h) {
        auto s = std::make_shared<engine::Sprite>();
        s->texture = std::move(texture);
        s->x = x;
        s->y = y;
        s->width = w;
        s->height = h;
        return s;
    }

    testing_support::UiScene ui;
    engine::UiBuilder builder;
};

TEST_F(UiBuilderTest, PlainImageIsOneQuadInScreenPointsScaledWithTheScreen) {
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    engine::Image& image = ui.MakeImage("Panel", canvas.gameObject(), {100.0f, 50.0f, 200.0f, 100.0f});
    image.color = Vec4(0.2f, 0.4f, 0.6f, 0.8f);
    struct Case {
        int width, height;
        float scale;
    };
    // The scale follows the screen size: at 2560 x 1440 the corner at (100, 50) lands on (200,
    // 100).
    for (const Case& c : {Case{1280, 720, 1.0f}, Case{2560, 1440, 2.0f}}) {
        ui.engine.screen().width = c.width;
        ui.engine.screen().height = c.height;
        const UiGeometry g = Build(canvas);
        ASSERT_EQ(g.vertices.size(), 4u);
        ASSERT_EQ(g.calls.size(), 1u);
        // Two triangles share the quad's four vertices.
        EXPECT_EQ(g.calls[0].index_count, 6u);
        // An image without a sprite is drawn in plain colour: no texture and no glyph page, which
        // is marked by -1.
        EXPECT_FALSE(g.calls[0].texture.texture);
        EXPECT_EQ(g.calls[0].texture.glyph_page, -1);
        const auto corners = Corners(g);
        EXPECT_EQ(corners[0], Vec2(100.0f, 50.0f) * c.scale);
        EXPECT_EQ(corners[2], Vec2(300.0f, 150.0f) * c.scale);
        EXPECT_EQ(g.vertices[0].color, image.color);
    }
}

TEST_F(UiBuilderTest, FillsCutTheQuadAndItsPicture) {
    struct Case {
        engine::FillMethod method;
        int origin;
        float amount;
        Rect shown;
        Vec2 uv_lower_left;
        Vec2 uv_upper_right;
    };
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. Texture v
    // grows downward, so the lower left of a whole picture is (0, 1). A quarter from the right of
    // 200 units shows x 150 to 200 and u 0.75 to 1: the picture is cut, not squeezed.
    for (const Case& c : {
             Case{engine::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0.0f, 1.0f}, {0.25f, 0.0f}},
             Case{engine::FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.75f, 1.0f}, {1.0f, 0.0f}},
             Case{engine::FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}, {0.0f, 1.0f}, {1.0f, 0.5f}},
             Case{engine::FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 50}, {0.0f, 0.5f}, {1.0f, 0.0f}},
         }) {
        // A fresh scene for each case, since an image left from the case before would add its own
        // quad to the canvas.
        testing_support::UiScene scene;
        engine::Canvas& canvas = scene.MakeCanvas("Hud");
        engine::Image& image = scene.MakeImage("Bar", canvas.gameObject(), {0, 0, 200, 100});
        image.sprite = Sprite(Texture(4, 4), 0, 0, 4, 4);
        image.type = engine::ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        UiGeometry g;
        builder.AddCanvas(canvas, 1.0f, g);
        ASSERT_EQ(g.vertices.size(), 4u);
        const auto corners = Corners(g);
        EXPECT_EQ(corners[0], c.shown.min());
        EXPECT_EQ(corners[2], c.shown.max());
        EXPECT_EQ(g.vertices[0].uv, c.uv_lower_left);
        EXPECT_EQ(g.vertices[2].uv, c.uv_upper_right);
    }
}

TEST_F(UiBuilderTest, SpritesShowTheirRectangleAndMayKeepTheirAspect) {
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    engine::Image& image = ui.MakeImage("Icon", canvas.gameObject(), {0, 0, 200, 200});
    // Rows from the top: x 2..6, y 4..6 of an 8x8 picture.
    image.sprite = Sprite(Texture(8, 8), 2, 4, 4, 2);
    UiGeometry g = Build(canvas);
    ASSERT_EQ(g.vertices.size(), 4u);
    // The sprite's left edge is 2/8 and its right edge (2 + 4)/8. Its bottom row ends at (4 + 2)/8
    // = 0.75, and its top is 4/8, the smaller v.
    EXPECT_EQ(g.vertices[0].uv, Vec2(0.25f, 0.75f));
    EXPECT_EQ(g.vertices[1].uv, Vec2(0.25f, 0.5f));
    EXPECT_EQ(g.vertices[2].uv, Vec2(0.75f, 0.5f));
    EXPECT_EQ(g.calls[0].texture.texture, image.sprite->texture);

    image.preserveAspect = true;  // 2:1 in a square: full width, half height, centred
    g = Build(canvas);
    const auto corners = Corners(g);
    // The 4 x 2 sprite fits 200 wide and 100 high, which leaves (200 - 100) / 2 = 50 below and
    // above.
    EXPECT_EQ(corners[0], Vec2(0.0f, 50.0f));
    EXPECT_EQ(corners[2], Vec2(200.0f, 150.0f));
}

// Four separate reasons to draw nothing share one canvas: a null texture, a texture of no size,
// zero alpha and a zero fill. If one of them were drawn, the geometry would not be empty.
TEST_F(UiBuilderTest, NothingForPicturesWithoutPixelsOrForInvisibleImages) {
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    engine::Image& no_texture = ui.MakeImage("A", canvas.gameObject(), {0, 0, 10, 10});
    no_texture.sprite = Sprite(nullptr, 0, 0, 4, 4);
    engine::Image& empty = ui.MakeImage("B", canvas.gameObject(), {0, 0, 10, 10});
    empty.sprite = Sprite(Texture(0, 0), 0, 0, 0, 0);
    engine::Image& clear = ui.MakeImage("C", canvas.gameObject(), {0, 0, 10, 10});
    clear.color.a = 0.0f;
    engine::Image& unfilled = ui.MakeImage("D", canvas.gameObject(), {0, 0, 10, 10});
    unfilled.type = engine::ImageType::Filled;
    unfilled.SetFillAmount(0.0f);
    EXPECT_TRUE(Build(canvas).empty());
}

TEST_F(UiBuilderTest, CanvasGroupsFadeWhatIsBelowThem) {
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    engine::RectTransform& window = ui.MakeRect("Window", canvas.gameObject(), {0, 0, 100, 100});
    window.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    ui.MakeImage("Back", window.gameObject(), {0, 0, 100, 100}).color = Vec4(1.0f, 1.0f, 1.0f, 0.8f);
    const UiGeometry g = Build(canvas);
    ASSERT_EQ(g.vertices.size(), 4u);
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(g.vertices[0].color.a, 0.4f);
}

TEST_F(UiBuilderTest, RadialRimsFollowTheSquareFromTheirOrigin) {
    using Points = std::vector<Vec2>;
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        Points rim;
    };
    // The rim runs along a square from -1 to 1, starting at the middle of a side: origin 0 is the
    // bottom, 1 the right, 2 the top and 3 the left. It holds the start, the corners passed and
    // the end, so half a turn from the top has four points. An eighth of a turn ends right on a
    // corner. A full turn repeats its start to close the fan, and a zero amount has no points.
    for (const Case& c : {
             Case{0.25f, 0, true, {{0, -1}, {-1, -1}, {-1, 0}}},
             Case{0.25f, 0, false, {{0, -1}, {1, -1}, {1, 0}}},
             Case{0.5f, 2, true, {{0, 1}, {1, 1}, {1, -1}, {0, -1}}},
             Case{0.125f, 1, false, {{1, 0}, {1, 1}}},
             Case{1.0f, 3, true, {{-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 0}}},
             Case{0.0f, 0, true, {}},
         }) {
        const Points rim = engine::UiBuilder::RadialRim(c.amount, c.origin, c.clockwise);
        ASSERT_EQ(rim.size(), c.rim.size()) << c.amount << " from " << c.origin;
        for (size_t i = 0; i < rim.size(); ++i) {
            EXPECT_NEAR(rim[i].x, c.rim[i].x, 1e-5f) << i;
            EXPECT_NEAR(rim[i].y, c.rim[i].y, 1e-5f) << i;
        }
    }
    // A radial image is a fan over its rectangle.
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    engine::Image& timer = ui.MakeImage("Timer", canvas.gameObject(), {0, 0, 100, 100});
    timer.type = engine::ImageType::Filled;
    timer.fillMethod = engine::FillMethod::Radial360;
    timer.SetFillAmount(0.25f);
    const UiGeometry g = Build(canvas);
    ASSERT_EQ(g.vertices.size(), 4u);  // the centre and three rim points
    EXPECT_NEAR(glm::length(Vec2(g.vertices[0].position) - Vec2(50.0f, 50.0f)), 0.0f, 1e-4f);
    // Vertex 2 is the second rim point, the corner (-1, -1). Scaled by the half size and moved to
    // the centre, it is 50 - 50 = 0 on both axes.
    EXPECT_NEAR(glm::length(Vec2(g.vertices[2].position) - Vec2(0.0f, 0.0f)), 0.0f, 1e-4f);
    // Three rim points around the centre make two triangles.
    EXPECT_EQ(g.indices.size(), 6u);
}

TEST_F(UiBuilderTest, TextsAreQuadsOfTheirGlyphsWithOutlineCopiesUnderThem) {
    testing_support::FakeGlyphs glyphs;
    // The builder is handed a pointer to a local object, so the glyphs must live as long as the
    // test still builds. The 1.2 is the line height as a multiple of the font size.
    builder.SetGlyphs(&glyphs, 1.2f, 0);
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    auto& text = ui.MakeRect("Label", canvas.gameObject(), {10, 10, 200, 40})
                     .gameObject()
                     .AddComponent<engine::Text>();
    text.text = "a <color=red>b</color>";
    text.fontSize = 20;
    UiGeometry g = Build(canvas);
    EXPECT_EQ(g.vertices.size(), 8u);  // "a", "b"; the space draws nothing
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].texture.glyph_page, 0);
    // Vertex 4 starts the second quad, the "b". The tag colours it and is not drawn as text.
    EXPECT_EQ(g.vertices[4].color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    text.outline = true;
    g = Build(canvas);
    // Each glyph is drawn nine times, eight outline copies and the letter itself: 2 glyphs * 9 * 4
    // corners = 72 vertices.
    EXPECT_EQ(g.vertices.size(), 8u * 9u);
    // The copies come first in the vertex order, so the letters are painted over them.
    EXPECT_EQ(g.vertices[0].color, text.outlineColor);
    // Kept layouts: drawing again asks the font for nothing new.
    const int drawn = glyphs.drawn;
    // The geometry is not needed here. What counts is that this build leaves the fake font's
    // counter unchanged.
    Build(canvas);
    EXPECT_EQ(glyphs.drawn, drawn);
}

// A text that does not wrap stays on one line however narrow its box; one that shrinks to
// fit is drawn at the size it was fitted to.
TEST_F(UiBuilderTest, TextsDrawAsTheirWrapAndBestFitSay) {
    testing_support::FakeGlyphs glyphs;
    builder.SetGlyphs(&glyphs, 1.2f, 0);
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    auto& text =
        ui.MakeRect("Label", canvas.gameObject(), {10, 10, 40, 14}).gameObject().AddComponent<engine::Text>();
    text.text = "aaa bbb ccc";  // 55 wide at 10; the box has room for one line
    text.fontSize = 10;
    // Every fourth vertex is the lower left of a glyph. The fake glyphs of a line share one
    // bottom, so the number of distinct heights is the number of lines.
    const auto bottoms = [&] {
        std::set<float> out;
        const UiGeometry g = Build(canvas);
        for (size_t i = 0; i < g.vertices.size(); i += 4)
            out.insert(g.vertices[i].position.y);
        return out;
    };
    // "aaa bbb" is 35 wide and fits in 40, and "ccc" goes to a second line. The box is too low for
    // two lines, but that does not stop the wrapping.
    EXPECT_EQ(bottoms().size(), 2u) << "wrapped at the space";
    text.wrap = false;
    EXPECT_EQ(bottoms().size(), 1u);
    text.wrap = true;
    text.bestFit = true;
    text.minFontSize = 4;
    // The 11 characters are 5.5 times the font size wide, so one line fits in 40 up to a size of
    // about 7.2. Two lines need 2.4 times the size in height and fit in 14 only up to about 5.8.
    // The larger fit is therefore the single line, and the minimum of 4 leaves room for it.
    const UiGeometry fitted = Build(canvas);
    // Nine letters; the two spaces have no quads.
    ASSERT_EQ(fitted.vertices.size(), 9u * 4u);
    EXPECT_EQ(bottoms().size(), 1u) << "shrunk to one line";
    // From the lower left of the first letter to the lower right of the last, which is the width
    // of the whole line.
    EXPECT_LE(fitted.vertices.back().position.x - fitted.vertices.front().position.x, 40.0f);
}

TEST_F(UiBuilderTest, AFocusedFieldsTextHasACaretAfterItsLastCharacter) {
    testing_support::FakeGlyphs glyphs;
    builder.SetGlyphs(&glyphs, 1.2f, 0);
    engine::Canvas& canvas = ui.MakeCanvas("Hud");
    auto& text = ui.MakeRect("Field", canvas.gameObject(), {10, 10, 200, 40})
                     .gameObject()
                     .AddComponent<engine::Text>();
    text.fontSize = 20;
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.text = "ab";
    // The caret belongs to the text component passed by address, and the flag says whether it
    // shows at this moment.
    builder.SetCaret(&text, true);
    UiGeometry g = Build(canvas);
    ASSERT_EQ(g.vertices.size(), 12u);  // the caret, then "a" and "b"
    // The caret is plain colour and the letters come from a glyph page, so they cannot share a
    // draw call. The caret's call is the first.
    ASSERT_EQ(g.calls.size(), 2u);
    EXPECT_EQ(g.calls[0].texture.glyph_page, -1);
    // "b" ends 20 units into the field (two half-em letters), the caret a pixel after.
    EXPECT_NEAR(g.vertices[0].position.x, 10.0f + 20.0f + 1.0f, 1e-3f);
    // The caret is as high as the line: 20 * 1.2 = 24.
    EXPECT_NEAR(g.vertices[1].position.y - g.vertices[0].position.y, 24.0f, 1e-3f);
    builder.SetCaret(&text, false);  // the blink's off half
    EXPECT_EQ(Build(canvas).vertices.size(), 8u);
    text.text.clear();
    builder.SetCaret(&text, true);
    // With no characters there is nothing to stand after, yet the caret is still drawn, one unit
    // in from the field's left edge at 10.
    g = Build(canvas);
    ASSERT_EQ(g.vertices.size(), 4u);
    EXPECT_NEAR(g.vertices[0].position.x, 11.0f, 1e-3f);
}

TEST_F(UiBuilderTest, WorldCanvasesNeedACameraThatSeesThem) {
    engine::Canvas& canvas = ui.MakeCanvas("Overhead", true);
    auto* rect = canvas.gameObject().GetComponent<engine::RectTransform>();
    rect->sizeDelta = Vec2(200.0f, 100.0f);
    canvas.transform().SetPosition(Vec3(0.0f, 2.0f, 10.0f));
    canvas.transform().SetLocalScale(Vec3(0.01f));
    ui.MakeImage("Bar", canvas.gameObject(), {0, 0, 200, 100});
    UiGeometry g;
    // The refused call must also leave g as it was, because the same g is expected to hold just
    // four vertices after the next call.
    EXPECT_FALSE(builder.AddCanvas(canvas, 1.0f, g));  // no camera yet
    engine::Camera& camera = ui.MakeMainCamera(Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f, 2.0f, 10.0f));
    ASSERT_TRUE(builder.AddCanvas(canvas, 1.0f, g));
    ASSERT_EQ(g.vertices.size(), 4u);
    // World units: the 200 x 100 canvas at 0.01 is 2 x 1 around its centre pivot.
    EXPECT_NEAR(glm::length(g.vertices[0].position - Vec3(-1.0f, 1.5f, 10.0f)), 0.0f, 1e-4f);
    // Half of 2 x 1 around (0, 2, 10) reaches from (-1, 1.5) to (1, 2.5), at the canvas's own
    // depth.
    EXPECT_NEAR(glm::length(g.vertices[2].position - Vec3(1.0f, 2.5f, 10.0f)), 0.0f, 1e-4f);
    // The camera stays where it is and looks along -z, so the canvas at z = 10 is now behind it.
    camera.transform().LookAt(Vec3(0.0f, 2.0f, -10.0f));  // turned away
    UiGeometry behind;
    EXPECT_FALSE(builder.AddCanvas(canvas, 1.0f, behind));
}

TEST_F(UiBuilderTest, WorldTextsLandOnWholePixelsOneGlyphPixelToAScreenPixel) {
    testing_support::FakeGlyphs glyphs;
    builder.SetGlyphs(&glyphs, 1.2f, 0);
    engine::Camera& camera = ui.MakeMainCamera(Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f, 2.0f, 10.0f));
    engine::Canvas& canvas = ui.MakeCanvas("Overhead", true);
    canvas.gameObject().GetComponent<engine::RectTransform>()->sizeDelta = Vec2(300.0f, 100.0f);
    canvas.transform().SetLocalScale(Vec3(0.009f));
    // Turned as the overhead displays turn: square to the camera.
    canvas.transform().SetRotation(camera.transform().rotation());
    auto& text =
        ui.MakeRect("Label", canvas.gameObject(), {0, 0, 300, 100}).gameObject().AddComponent<engine::Text>();
    text.text = "abcdefgh";
    text.fontSize = 34;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // Takes a vertex from the world back to the screen through the same camera, so the checks
    // below are in screen pixels.
    const auto pixel = [&](const engine::UiVertex& v) { return Vec2(camera.WorldToScreenPoint(v.position)); };
    // The distance to the nearest whole pixel position. The small tolerance covers rounding in the
    // trip through world space.
    const auto whole = [](Vec2 p) { return glm::length(p - glm::round(p)) < 0.02f; };
    // Sideways offsets that put the glyphs between pixels, at distances where the fake
    // font's half-em letters are whole pixels wide (20, 16 and 12 pixel glyphs), as a
    // real font's are.
    for (const float z : {9.54f, 11.92f, 15.9f}) {
        for (const float x : {0.0f, 0.137f, -0.41f}) {
            SCOPED_TRACE(testing::Message() << "at x " << x << ", z " << z);
            canvas.transform().SetPosition(Vec3(x, 2.0f, z));
            UiGeometry g;
            ASSERT_TRUE(builder.AddCanvas(canvas, 1.0f, g));
            ASSERT_EQ(g.vertices.size(), 8u * 4u);
            // A letter is half its pixel size wide, so an odd size would put every second letter
            // between pixels and the checks below could not hold.
            ASSERT_EQ(glyphs.last_px % 2, 0);
            // The expected width of a letter and also its advance: a 20 pixel glyph gives 10
            // pixels.
            const float width = 0.5f * static_cast<float>(glyphs.last_px);
            // A placeholder; the first glyph has no left neighbour and is not compared with it.
            float last_left = -1e9f;
            for (size_t q = 0; q < 8; ++q) {
                const Vec2 lower_left = pixel(g.vertices[q * 4]);
                const Vec2 upper_right = pixel(g.vertices[q * 4 + 2]);
                EXPECT_TRUE(whole(lower_left))
                    << "glyph " << q << " at " << lower_left.x << ", " << lower_left.y;
                // One glyph pixel covers one screen pixel, so the quad is as wide on the screen as
                // the glyph is in the font, at each distance tried.
                EXPECT_NEAR(upper_right.x - lower_left.x, width, 0.02f) << "glyph " << q;
                // Equal letters stand equally far apart: the font's advance in whole pixels.
                if (q > 0) {
                    EXPECT_NEAR(lower_left.x - last_left, width, 0.02f) << "glyph " << q;
                }
                last_left = lower_left.x;
            }
            // Still centred where the layout put the line, within a pixel.
            const float middle = (pixel(g.vertices[0]).x + pixel(g.vertices[7 * 4 + 2]).x) * 0.5f;
            // The label fills the canvas, whose pivot is its centre, so the canvas position is
            // where the middle of the line belongs.
            const Vec2 centre(camera.WorldToScreenPoint(canvas.transform().position()));
            // Moving the line onto whole pixels may shift it a little, so up to one pixel is
            // allowed.
            EXPECT_NEAR(middle, centre.x, 1.0f);
        }
    }
}

}  // namespace
