// Sliced pictures: the nine pieces of a rect (corners at their size, edges and centre
// stretched, borders shrunk together when they do not fit), how a sliced image is drawn
// from its sprite's border, and the state colours a control gives its own graphic.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/gl/UiBuilder.h"
#include "engine/platform/gl/UiGeometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "support/UiScene.h"

namespace {

using engine::Rect;
using engine::SlicePiece;
using engine::UiGeometry;
using engine::Vec2;
using engine::Vec4;

constexpr float kEps = 1e-4f;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.width, want.width, kEps);
    EXPECT_NEAR(got.height, want.height, kEps);
}

TEST(SlicePieces, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    // Border: left 10, bottom 6, right 14, top 8.
    const Vec4 border(10.0f, 6.0f, 14.0f, 8.0f);
    const Vec4 fraction(0.25f, 0.2f, 0.3f, 0.1f);
    for (const Vec2 size : {Vec2(40.0f, 30.0f), Vec2(200.0f, 50.0f), Vec2(640.0f, 400.0f)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        const Rect rect{5.0f, 7.0f, size.x, size.y};
        const std::vector<SlicePiece> pieces = engine::SlicePieces(rect, border, fraction);
        ASSERT_EQ(pieces.size(), 9u);
        // Rows from the bottom, columns from the left.
        ExpectRect(pieces[0].rect, {5.0f, 7.0f, 10.0f, 6.0f});
        ExpectRect(pieces[2].rect, {5.0f + size.x - 14.0f, 7.0f, 14.0f, 6.0f});
        ExpectRect(pieces[6].rect, {5.0f, 7.0f + size.y - 8.0f, 10.0f, 8.0f});
        ExpectRect(pieces[8].rect, {5.0f + size.x - 14.0f, 7.0f + size.y - 8.0f, 14.0f, 8.0f});
        ExpectRect(pieces[4].rect, {15.0f, 13.0f, size.x - 24.0f, size.y - 14.0f});
        // The pieces show the matching parts of the picture.
        EXPECT_EQ(pieces[0].from, Vec2(0.0f, 0.0f));
        EXPECT_EQ(pieces[0].to, Vec2(0.25f, 0.2f));
        EXPECT_NEAR(pieces[4].from.x, 0.25f, kEps);
        EXPECT_NEAR(pieces[4].to.x, 0.7f, kEps);
        EXPECT_NEAR(pieces[4].to.y, 0.9f, kEps);
        EXPECT_EQ(pieces[8].to, Vec2(1.0f, 1.0f));
        float area = 0.0f;
        for (const SlicePiece& p : pieces)
            area += p.rect.width * p.rect.height;
        EXPECT_NEAR(area, size.x * size.y, 1e-2f);
    }
}

TEST(SlicePieces, ARectSmallerThanItsBordersShrinksThemByTheSameRatio) {
    struct Case {
        Vec2 size;
        Vec2 left_right;     // widths of the left and right columns
        Vec2 bottom_top;     // heights of the bottom and top rows
        size_t piece_count;  // a side without room for a middle loses it
    };
    const Vec4 border(20.0f, 10.0f, 10.0f, 30.0f);
    for (const Case& c : {Case{{15.0f, 100.0f}, {10.0f, 5.0f}, {10.0f, 30.0f}, 6u},
                          Case{{60.0f, 20.0f}, {20.0f, 10.0f}, {5.0f, 15.0f}, 6u},
                          Case{{3.0f, 4.0f}, {2.0f, 1.0f}, {1.0f, 3.0f}, 4u},
                          Case{{30.0f, 40.0f}, {20.0f, 10.0f}, {10.0f, 30.0f}, 4u}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
        const std::vector<SlicePiece> pieces =
            engine::SlicePieces({0.0f, 0.0f, c.size.x, c.size.y}, border, Vec4(0.25f));
        ASSERT_EQ(pieces.size(), c.piece_count);
        const Rect& lower_left = pieces.front().rect;
        const Rect& upper_right = pieces.back().rect;
        EXPECT_NEAR(lower_left.width, c.left_right.x, kEps);
        EXPECT_NEAR(upper_right.width, c.left_right.y, kEps);
        EXPECT_NEAR(lower_left.height, c.bottom_top.x, kEps);
        EXPECT_NEAR(upper_right.height, c.bottom_top.y, kEps);
        EXPECT_NEAR(upper_right.x + upper_right.width, c.size.x, kEps);
        EXPECT_NEAR(upper_right.y + upper_right.height, c.size.y, kEps);
    }
}

TEST(SlicePieces, EmptyBordersAndALeftOutCentreDropTheirPieces) {
    const Rect rect{0.0f, 0.0f, 100.0f, 50.0f};
    // Only left and right borders: three columns of one row.
    EXPECT_EQ(engine::SlicePieces(rect, Vec4(8.0f, 0.0f, 8.0f, 0.0f), Vec4(0.1f, 0.0f, 0.1f, 0.0f)).size(),
              3u);
    EXPECT_EQ(engine::SlicePieces(rect, Vec4(8.0f), Vec4(0.1f), false).size(), 8u);
    EXPECT_TRUE(engine::SlicePieces({0.0f, 0.0f, 0.0f, 10.0f}, Vec4(8.0f), Vec4(0.1f)).empty());
}

struct SlicedImageTest : testing::Test {
    UiGeometry Build() {
        UiGeometry out;
        builder.AddCanvas(*canvas, 1.0f, out);
        return out;
    }
    // A 40×20 picture at (8, 4) of a 64×32 texture.
    static engine::SpritePtr Sprite(const Vec4& border) {
        auto t = std::make_shared<engine::Texture>();
        t->width = 64;
        t->height = 32;
        t->rgba.assign(64u * 32u * 4u, 255);
        auto s = std::make_shared<engine::Sprite>();
        s->texture = std::move(t);
        s->x = 8;
        s->y = 4;
        s->width = 40;
        s->height = 20;
        s->border = border;
        return s;
    }
    engine::Image& MakeImage(const Rect& r) { return ui.MakeImage("Frame", canvas->gameObject(), r); }

    testing_support::UiScene ui;
    engine::Canvas* canvas = &ui.MakeCanvas("Hud");
    engine::UiBuilder builder;
};

TEST_F(SlicedImageTest, CornersLandAtTheBorderSizeAndShowThePictureCorners) {
    engine::Image& image = MakeImage({100.0f, 50.0f, 300.0f, 120.0f});
    image.type = engine::ImageType::Sliced;
    image.sprite = Sprite(Vec4(8.0f, 4.0f, 12.0f, 6.0f));
    struct Case {
        float multiplier;
        float scale;  // canvas units per border pixel
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}}) {
        SCOPED_TRACE(c.multiplier);
        image.pixelsPerUnitMultiplier = c.multiplier;
        const UiGeometry g = Build();
        ASSERT_EQ(g.vertices.size(), 9u * 4u);
        ASSERT_EQ(g.calls.size(), 1u);
        EXPECT_EQ(g.calls[0].texture.texture, image.sprite->texture);
        // First quad: the lower left corner, corners lower left, upper left, upper right, lower right.
        EXPECT_EQ(Vec2(g.vertices[0].position), Vec2(100.0f, 50.0f));
        EXPECT_EQ(Vec2(g.vertices[2].position), Vec2(100.0f + 8.0f * c.scale, 50.0f + 4.0f * c.scale));
        // It shows the picture's lower left 8×4 pixels: texture v grows downward.
        EXPECT_NEAR(g.vertices[0].uv.x, 8.0f / 64.0f, kEps);
        EXPECT_NEAR(g.vertices[0].uv.y, 24.0f / 32.0f, kEps);
        EXPECT_NEAR(g.vertices[2].uv.x, 16.0f / 64.0f, kEps);
        EXPECT_NEAR(g.vertices[2].uv.y, 20.0f / 32.0f, kEps);
        // Last quad: the upper right corner ends at the rect's corner and the picture's.
        const size_t last = g.vertices.size() - 4;
        EXPECT_EQ(Vec2(g.vertices[last + 2].position), Vec2(400.0f, 170.0f));
        EXPECT_EQ(Vec2(g.vertices[last].position), Vec2(400.0f - 12.0f * c.scale, 170.0f - 6.0f * c.scale));
        EXPECT_NEAR(g.vertices[last + 2].uv.x, 48.0f / 64.0f, kEps);
        EXPECT_NEAR(g.vertices[last + 2].uv.y, 4.0f / 32.0f, kEps);
    }
}

TEST_F(SlicedImageTest, WithoutABorderASlicedImageIsDrawnAsASimpleOne) {
    engine::Image& image = MakeImage({10.0f, 20.0f, 90.0f, 40.0f});
    image.sprite = Sprite(Vec4(0.0f));
    const UiGeometry simple = Build();
    image.type = engine::ImageType::Sliced;
    const UiGeometry sliced = Build();
    ASSERT_EQ(sliced.vertices.size(), 4u);
    ASSERT_EQ(simple.vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sliced.vertices[i].position, simple.vertices[i].position);
        EXPECT_EQ(sliced.vertices[i].uv, simple.vertices[i].uv);
    }
    // A sliced frame can leave its centre out.
    image.sprite = Sprite(Vec4(4.0f));
    image.fillCenter = false;
    EXPECT_EQ(Build().vertices.size(), 8u * 4u);
}

TEST_F(SlicedImageTest, AControlTintsItsOwnGraphicByItsState) {
    engine::Image& image = MakeImage({0.0f, 0.0f, 50.0f, 20.0f});
    image.color = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    // All-white colours: the graphic keeps its own colour whatever the pointer does.
    engine::PointerEventData event;
    button.OnPointerEnter(event);
    EXPECT_EQ(Build().vertices[0].color, image.color);

    button.colors.normal = Vec4(1.0f);
    button.colors.highlighted = Vec4(1.2f, 1.2f, 1.2f, 1.0f);
    button.colors.pressed = Vec4(0.6f, 0.6f, 0.6f, 1.0f);
    button.colors.disabled = Vec4(0.5f, 0.5f, 0.5f, 0.5f);
    struct Step {
        const char* what;
        void (*act)(engine::Button&, const engine::PointerEventData&);
        Vec4 tint;
    };
    const Step steps[] = {
        {"hovered", [](engine::Button&, const engine::PointerEventData&) {}, button.colors.highlighted},
        {"pressed", [](engine::Button& b, const engine::PointerEventData& e) { b.OnPointerDown(e); },
         button.colors.pressed},
        {"released", [](engine::Button& b, const engine::PointerEventData& e) { b.OnPointerUp(e); },
         button.colors.highlighted},
        {"left", [](engine::Button& b, const engine::PointerEventData& e) { b.OnPointerExit(e); },
         button.colors.normal},
        {"turned off", [](engine::Button& b, const engine::PointerEventData&) { b.interactable = false; },
         button.colors.disabled},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(button, event);
        const Vec4 got = Build().vertices[0].color;
        const Vec4 want = image.color * s.tint;
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got[c], want[c], kEps);
    }
}

}  // namespace
