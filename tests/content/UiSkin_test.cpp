// The menus' skin pictures: each one registered with a border that leaves room to
// stretch, frames rounded and see-through at the corners, button faces in their own
// colours and lit from above, and a landscape that is dusk above and dark below.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/RegisterGeneratedArt.h"
#include "content/ui/UiSkin.h"
#include "engine/core/engine.h"
#include "engine/resources/Resources.h"
#include "support/GeneratedArtTest.h"

namespace {

using engine::Vec4;

class UiSkinTest : public content_test::GeneratedArtTest {
  protected:
    // Straight colour of a pixel, 0..1.
    static Vec4 Pixel(const engine::Sprite& s, int x, int y) {
        const auto& t = *s.texture;
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4U;
        return Vec4(t.rgba[at], t.rgba[at + 1], t.rgba[at + 2], t.rgba[at + 3]) / 255.0f;
    }
    // Mean colour of the rows [from, to) of the picture, over its whole width.
    static Vec4 Rows(const engine::Sprite& s, int from, int to) {
        Vec4 sum(0.0f);
        for (int y = from; y < to; ++y)
            for (int x = 0; x < s.width; ++x)
                sum += Pixel(s, x, y);
        return sum / static_cast<float>((to - from) * s.width);
    }
    static float Brightness(const Vec4& c) { return (c.r + c.g + c.b) / 3.0f; }
};

TEST_F(UiSkinTest, EveryPictureLoadsWithABorderThatLeavesRoomToStretch) {
    struct Case {
        const char* path;
        bool sliced;
    };
    const Case cases[] = {
        {skin::kPanel, true},       {skin::kInset, true},      {skin::kTile, true},
        {skin::kButtonBlue, true},  {skin::kButtonPlay, true}, {skin::kButtonQuiet, true},
        {skin::kButtonPlain, true}, {skin::kSlot, true},       {skin::kTrack, true},
        {skin::kFill, true},        {skin::kCheckBox, true},   {skin::kBanner, true},
        {skin::kFillBar, false},    {skin::kKnob, false},      {skin::kCheckMark, false},
        {skin::kScreen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::SpritePtr s = Load(c.path);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->texture);
        EXPECT_GT(s->width, 0);
        EXPECT_EQ(s->texture->rgba.size(), static_cast<size_t>(s->width * s->height * 4));
        EXPECT_NE(s->texture->id, 0u);
        EXPECT_EQ(s->hasBorder(), c.sliced);
        // Left and right, bottom and top leave at least a pixel between them.
        EXPECT_LT(s->border.x + s->border.z, static_cast<float>(s->width));
        EXPECT_LT(s->border.y + s->border.w, static_cast<float>(s->height));
    }
    // Paths the skin does not draw stay free for files.
    EXPECT_FALSE(Load("UI/Skin/Nothing"));
}

TEST(UiSkinFiles, APictureFromAFileGetsTheDrawnBorderWhenItFits) {
    const auto file = [](int w, int h) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = skin::kPanel;
        s->width = w;
        s->height = h;
        return engine::SpritePtr(s);
    };
    const engine::SpritePtr same_size = file(96, 96);
    const engine::SpritePtr bordered = skin::WithSkinBorder(same_size, skin::kPanel);
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->border, skin::BorderOf(skin::kPanel));
    EXPECT_EQ(bordered->width, 96);
    EXPECT_FALSE(same_size->hasBorder()) << "the loaded sprite is left as it is";
    // Too small for the border, a path with no border, a sprite with its own border: as loaded.
    const engine::SpritePtr small = file(48, 48);
    EXPECT_EQ(skin::WithSkinBorder(small, skin::kPanel), small);
    EXPECT_EQ(skin::WithSkinBorder(same_size, skin::kKnob), same_size);
    EXPECT_EQ(skin::WithSkinBorder(same_size, "UI/Other"), same_size);
    EXPECT_EQ(skin::WithSkinBorder(bordered, skin::kInset), bordered);
    EXPECT_EQ(skin::WithSkinBorder(nullptr, skin::kPanel), nullptr);
}

TEST_F(UiSkinTest, FramesAreRoundedWithALightEdgeAroundADarkFace) {
    for (const char* path : {skin::kPanel, skin::kInset, skin::kSlot, skin::kButtonBlue}) {
        SCOPED_TRACE(path);
        const engine::SpritePtr s = Load(path);
        ASSERT_TRUE(s);
        const int w = s->width, h = s->height;
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(Pixel(*s, x, y).a, 0.05f) << "corner " << x << "," << y;
        EXPECT_GT(Pixel(*s, w / 2, h / 2).a, 0.95f);
    }
    const engine::SpritePtr panel = Load(skin::kPanel);
    // The bronze edge a few pixels in, warmer than the slate face inside.
    const Vec4 edge = Pixel(*panel, 4, panel->height / 2);
    const Vec4 face = Pixel(*panel, panel->width / 2, panel->height / 2);
    EXPECT_GT(edge.r, edge.b + 0.15f);
    EXPECT_LT(Brightness(face), 0.25f);
    EXPECT_GT(Brightness(edge), Brightness(face));
}

TEST_F(UiSkinTest, ButtonFacesKeepTheMenusColoursAndAreLitFromAbove) {
    const auto centre = [](const engine::Sprite& s) { return Pixel(s, s.width / 2, s.height / 2); };
    const Vec4 blue = centre(*Load(skin::kButtonBlue));
    const Vec4 play = centre(*Load(skin::kButtonPlay));
    const Vec4 quiet = centre(*Load(skin::kButtonQuiet));
    EXPECT_GT(blue.b, blue.r + 0.15f);
    EXPECT_GT(play.r, play.b + 0.3f);
    EXPECT_GT(play.r, play.g);
    EXPECT_LT(std::abs(quiet.r - quiet.b), 0.12f);
    for (const char* path : {skin::kButtonBlue, skin::kButtonPlay, skin::kButtonQuiet}) {
        SCOPED_TRACE(path);
        const engine::SpritePtr s = Load(path);
        const int h = s->height;
        // Inside the rim: the upper third brighter than the lower third.
        EXPECT_GT(Brightness(Rows(*s, h / 8, h / 3)), Brightness(Rows(*s, 2 * h / 3, h - h / 8)) + 0.05f);
    }
}

TEST_F(UiSkinTest, TheLandscapeIsOpaqueDuskAboveAndDarkBelow) {
    const engine::SpritePtr s = Load(skin::kScreen);
    ASSERT_TRUE(s);
    const int h = s->height;
    for (size_t i = 3; i < s->texture->rgba.size(); i += 4)
        ASSERT_EQ(s->texture->rgba[i], 255) << "pixel " << i / 4;
    const Vec4 top = Rows(*s, 0, h / 10);
    const Vec4 horizon = Rows(*s, h * 52 / 100, h * 57 / 100);
    const Vec4 ground = Rows(*s, h * 92 / 100, h);
    // A night-blue zenith, a warm glow near the horizon, dark hills in front.
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(horizon.r, top.r + 0.1f);
    EXPECT_GT(Brightness(horizon), Brightness(top));
    EXPECT_LT(Brightness(ground), Brightness(horizon) * 0.5f);
    // The vignette: the edges of a middle row darker than its centre.
    const int row = h / 2;
    EXPECT_LT(Brightness(Pixel(*s, 0, row)), Brightness(Pixel(*s, s->width / 2, row)));
}

}  // namespace
