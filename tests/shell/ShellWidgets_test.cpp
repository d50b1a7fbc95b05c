// The shared widget builders and the skin: with the skin's pictures a button, a panel,
// a slider, a check box and a list row wear them (sliced, untinted, with state colours), a face of
// another colour tints a light face, and without the pictures every builder draws the
// plain coloured rectangles it always did. The logo's banner and shadow lie under it.
#include <gtest/gtest.h>

#include <string>

#include "content/RegisterGeneratedArt.h"
#include "content/ui/UiSkin.h"
#include "engine/core/game_object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/ShellWidgets.h"
#include "support/ShellWorld.h"

namespace {

using engine::Vec4;
using shell_test::ShellWorld;

const std::string& SpriteName(const engine::Image& image) {
    static const std::string none = "none";
    return image.sprite ? image.sprite->name : none;
}

float Brightness(const Vec4& c) {
    return c.r + c.g + c.b;
}

TEST(ShellWidgets, ButtonsWearTheFaceOfTheirColourWithStateTints) {
    ShellWorld world;
    RegisterGeneratedArt(world.engine.Service<engine::Resources>());
    struct Case {
        Vec4 face;
        const char* picture;
        bool tinted;  // the image keeps a tint of the face colour
    };
    const Case cases[] = {{shellui::colour::kButton, skin::kButtonBlue, false},
                          {shellui::colour::kPlay, skin::kButtonPlay, false},
                          {shellui::colour::kQuiet, skin::kButtonQuiet, false},
                          {Vec4(0.2f, 0.6f, 0.3f, 1.0f), skin::kButtonPlain, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        engine::Button& button =
            shellui::PressButton(world.canvas(), "B", shellui::Centre(0, 0, 200, 56), {-1, "Go"}, 22, c.face);
        const auto* face = button.gameObject().GetComponent<engine::Image>();
        ASSERT_TRUE(face);
        EXPECT_EQ(SpriteName(*face), c.picture);
        EXPECT_EQ(face->type, engine::ImageType::Sliced);
        EXPECT_FLOAT_EQ(face->pixelsPerUnitMultiplier, skin::kPixelsPerUnit);
        if (c.tinted) {
            EXPECT_GT(face->color.g, face->color.r) << "the green face stays green";
        } else {
            EXPECT_EQ(face->color, shellui::colour::kPicture);
        }
        EXPECT_GT(Brightness(button.colors.highlighted), Brightness(button.colors.normal));
        EXPECT_LT(Brightness(button.colors.pressed), Brightness(button.colors.normal));
        EXPECT_LT(Brightness(button.colors.disabled), Brightness(button.colors.normal));
        const auto* caption = button.gameObject().GetChild(0)->GetComponent<engine::Text>();
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text, "Go");
        EXPECT_TRUE(caption->outline);
    }
}

TEST(ShellWidgets, PanelsAndControlsWearTheSkin) {
    ShellWorld world;
    RegisterGeneratedArt(world.engine.Service<engine::Resources>());
    engine::GameObject& panel = shellui::Panel(world.canvas(), "P", shellui::Centre(0, 0, 400, 300));
    EXPECT_EQ(SpriteName(*panel.GetComponent<engine::Image>()), skin::kPanel);
    // The face rectangle hides: the picture has a face of its own.
    EXPECT_EQ(panel.GetChild(0)->GetComponent<engine::Image>()->color.a, 0.0f);
    engine::GameObject& inset =
        shellui::Panel(world.canvas(), "I", shellui::Centre(0, 0, 200, 100), shellui::colour::kSlot);
    EXPECT_EQ(SpriteName(*inset.GetComponent<engine::Image>()), skin::kInset);
    // Another tint keeps the plain frame and its face.
    const Vec4 red(0.5f, 0.1f, 0.1f, 1.0f);
    engine::GameObject& plain = shellui::Panel(world.canvas(), "R", shellui::Centre(0, 0, 200, 100), red);
    EXPECT_EQ(SpriteName(*plain.GetComponent<engine::Image>()), "none");
    EXPECT_EQ(plain.GetChild(0)->GetComponent<engine::Image>()->color, red);

    engine::Slider& slider = shellui::ValueSlider(world.canvas(), "S", shellui::Centre(0, 0, 300, 24));
    EXPECT_EQ(SpriteName(*slider.gameObject().GetComponent<engine::Image>()), skin::kTrack);
    EXPECT_EQ(SpriteName(*slider.fillRect->gameObject().GetComponent<engine::Image>()), skin::kFill);
    engine::Toggle& toggle = shellui::CheckToggle(world.canvas(), "T", shellui::Centre(0, 0, 48, 48));
    EXPECT_EQ(SpriteName(*toggle.gameObject().GetComponent<engine::Image>()), skin::kCheckBox);
    EXPECT_EQ(SpriteName(*static_cast<engine::Image*>(toggle.graphic.get())), skin::kCheckMark);

    // A list row: a tile in a little more of its tint, whose button lightens under the pointer.
    engine::GameObject& row = world.Make("Row", &world.canvas());
    const engine::Image& tile = shellui::RowBackdrop(row, shellui::colour::kSlot);
    EXPECT_EQ(SpriteName(tile), skin::kTile);
    EXPECT_GT(tile.color.b, shellui::colour::kSlot.b);
    EXPECT_EQ(tile.color.a, shellui::colour::kSlot.a);
    EXPECT_GT(Brightness(shellui::RowButton(row).colors.highlighted), 3.0f);
}

TEST(ShellWidgets, WithoutTheSkinEveryBuilderDrawsItsPlainColours) {
    ShellWorld world;  // no generated art registered
    engine::Button& button = shellui::PressButton(world.canvas(), "B", shellui::Centre(0, 0, 200, 56),
                                                  {-1, "Go"}, 22, shellui::colour::kPlay);
    const auto* face = button.gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(SpriteName(*face), "none");
    EXPECT_EQ(face->type, engine::ImageType::Simple);
    EXPECT_EQ(face->color, shellui::colour::kPlay);
    // No state tint on a plain face.
    EXPECT_EQ(button.StateTint(), Vec4(1.0f));
    engine::GameObject& panel = shellui::Panel(world.canvas(), "P", shellui::Centre(0, 0, 400, 300));
    EXPECT_EQ(panel.GetComponent<engine::Image>()->color, shellui::colour::kFrame);
    EXPECT_EQ(panel.GetChild(0)->GetComponent<engine::Image>()->color, shellui::colour::kPanel);
    engine::GameObject& row = world.Make("Row", &world.canvas());
    EXPECT_EQ(shellui::RowBackdrop(row, shellui::colour::kSlot).color, shellui::colour::kSlot);
    EXPECT_EQ(shellui::RowButton(row).colors.highlighted, Vec4(1.0f));
    engine::GameObject& screen = world.Make("Screen", &world.canvas());
    EXPECT_EQ(shellui::ScreenBackdrop(screen).color, shellui::colour::kScreen);
}

TEST(ShellWidgets, TheLogoLiesOverItsShadowAndBanner) {
    ShellWorld world;
    RegisterGeneratedArt(world.engine.Service<engine::Resources>());
    engine::Text& title =
        shellui::Logo(world.canvas(), "Title", shellui::TopCentre(0, 150, 700, 90), 64, "NINEFOLD");
    EXPECT_EQ(title.text, "NINEFOLD");
    EXPECT_EQ(title.color, shellui::colour::kGold);
    EXPECT_TRUE(title.outline);
    const auto& siblings = world.canvas().children();
    ASSERT_EQ(siblings.size(), 3u);
    // Drawn in order: the banner first, then the shadow, the title on top.
    EXPECT_EQ(siblings[0]->name(), "TitleBanner");
    EXPECT_EQ(SpriteName(*siblings[0]->GetComponent<engine::Image>()), skin::kBanner);
    EXPECT_EQ(siblings[1]->name(), "TitleShadow");
    EXPECT_EQ(siblings[1]->GetComponent<engine::Text>()->text, "NINEFOLD");
    EXPECT_EQ(siblings[2].get(), &title.gameObject());
}

}  // namespace
