#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "common/LayoutChecks.h"
#include "content/texts/LanguageTables.h"
#include "engine/core/camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "heroes/OverheadScreenSize.h"
#include "heroes/WorldDamageText.h"
#include "heroes/UISliderBar.h"
#include "scenes/battle/BuffIconRecipe.h"
#include "scenes/battle/DamageTextRecipe.h"
#include "support/world_ui_fixture.h"

namespace {

using testing_support::ExpectLaidOut;
using testing_support::PlacedRect;

// Both sizes are in the text's own canvas units, before world scale. The small slack absorbs float
// rounding.
void ExpectFits(const engine::Text& text) {
    const engine::Rect r = text.rectTransform()->rect();
    EXPECT_LE(text.PreferredSize().x, r.width + 0.01f) << "\"" << text.text << "\"";
    EXPECT_LE(text.PreferredSize().y, r.height + 0.01f) << "\"" << text.text << "\"";
}

class OverheadLayoutTest : public ::testing::Test, protected world_ui_support::WorldUiFixture {};

TEST_F(OverheadLayoutTest, TheDisplayKeepsItsPartsApartAndItsTextsFit) {
    HeroWorldUI& ui = *MakeHero(HEROTYPE::DWARF_WARRIOR).HeroUI;
    const std::vector<std::string> parts = {"NumberText", "HpBar",       "SpBar",
                                            "BuffRow",    "AtkTypeText", "TalkBubble"};
    ExpectLaidOut(ui.gameObject(), parts);
    ExpectLaidOut(ui.gameObject(), {"OrderBadge", "HpBar", "SpBar", "BuffRow", "AtkTypeText"});
    EXPECT_TRUE(
        PlacedRect(ui.gameObject(), "OrderBadge").Encloses(PlacedRect(ui.gameObject(), "NumberText"), 0.01f));
    EXPECT_NEAR(PlacedRect(ui.gameObject(), "BuffRow").height, kBuffIconSize, 0.01f)
        << "the row fits its icons";
    // What is always shown stays low: the display of the hero standing behind is about
    // 160 canvas units higher on the screen, and the bubble only shows for a moment.
    for (const std::string& name : parts) {
        if (name == "TalkBubble") continue;
        const engine::Rect r = PlacedRect(ui.gameObject(), name);
        EXPECT_LE(r.y + r.height, 140.0f) << name;
    }

    ui.HpSetting(9999.0f, 9999.0f);
    ui.SpChange(150.0f);
    ui.SetOrderNum(9);
    ui.SetTypeText("175%");
    ExpectFits(*ui.Hpbar->SliderText);
    ExpectFits(*ui.Spbar->SliderText);
    ExpectFits(*ui.NumberText);
    ExpectFits(*ui.AtkTypeText);

    // Narrower than the 3 world units between floors, so neighbours keep apart, and
    // above the hero's head.
    const engine::Vec3 scale = ui.transform().localScale();
    const float width = ui.gameObject().GetComponent<engine::RectTransform>()->rect().width * scale.x;
    EXPECT_LT(width, FloorManager::FloorSpace - 0.3f);
    EXPECT_GT(width, FloorManager::FloorSpace * 0.75f) << "big enough to read";
    ASSERT_NE(ui.transform().parent(), nullptr);
    EXPECT_NEAR(ui.transform().parent()->localPosition().y, kOverheadHeight, 1e-6f);
}

// Where a rectangle of the display (canvas units) lands on the screen, in pixels.
engine::Rect OnScreen(const HeroWorldUI& ui, const engine::Camera& camera, const engine::Rect& r) {
    const auto& canvas = *ui.gameObject().GetComponent<engine::Canvas>();
    const engine::Vec3 a = camera.WorldToScreenPoint(canvas.CanvasToWorld({r.x, r.y}));
    const engine::Vec3 b = camera.WorldToScreenPoint(canvas.CanvasToWorld({r.x + r.width, r.y + r.height}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// From the close-up of an action to the far framing of the whole battlefield, the display
// keeps a readable size on screen: its smallest text at least 12 pixels high on the
// 1280 x 720 screen, the whole of it within a twelfth of the screen's height, and the
// displays of two neighbours apart.
TEST_F(OverheadLayoutTest, TheDisplayKeepsAReadableSizeOnScreenAtEveryDistance) {
    HeroWorldUI& ui = *MakeHero(HEROTYPE::DWARF_WARRIOR).HeroUI;
    HeroWorldUI& neighbour =
        *MakeHero(HEROTYPE::ORC_WARRIOR, {FloorManager::FloorSpace, 0.0f, 0.0f}, "Next").HeroUI;
    const float smallest = static_cast<float>(ui.Spbar->SliderText->fontSize);
    // The battle camera: 50 degrees high, from close-ups of an action to the overview,
    // about 14 units from the middle of the battlefield.
    camera->fieldOfView = 50.0f;
    for (const int scale : {0, 1}) {
        for (const float distance : {1.5f, 3.0f, 6.0f, 10.0f, 14.0f, 16.0f}) {
            SCOPED_TRACE("distance " + std::to_string(distance) + ", size " + std::to_string(scale));
            ui.SetScale(scale);
            neighbour.SetScale(scale);
            const engine::Vec3 head{FloorManager::FloorSpace * 0.5f, kOverheadHeight, 0.0f};
            camera->transform().SetPosition(head + engine::Vec3(0.0f, distance * 0.5f, -distance));
            camera->transform().LookAt(head);
            Frames(1);
            const engine::Rect text = OnScreen(ui, *camera, {0.0f, 0.0f, 1.0f, smallest});
            EXPECT_GE(text.height, OverheadScreenSize::kMinTextPixels - 0.05f);
            const engine::Rect shown = OnScreen(ui, *camera, {0.0f, 0.0f, kOverheadCanvasSize.x, 134.0f});
            EXPECT_LE(shown.height, 720.0f / 12.0f + 0.5f);
            const engine::Rect next =
                OnScreen(neighbour, *camera, {0.0f, 0.0f, kOverheadCanvasSize.x, 134.0f});
            EXPECT_FALSE(shown.Overlaps(next, 0.5f)) << shown.x << "+" << shown.width << " / " << next.x;
        }
    }
}

TEST_F(OverheadLayoutTest, AFloatingSkillNameStaysOnOneLineInEveryLanguage) {
    engine::GameObject& text = scene().Instantiate(*MakeDamageTextTemplate(), &canvas->gameObject());
    auto& damage = *text.GetComponent<WorldDamageText>();
    const auto& metrics = engine.Service<engine::TextMetrics>();
    for (LanguageTable table : kLanguageTables)
        for (int msg = 34; msg <= 66; ++msg) {
            damage.OnDamageText(std::string(MessageText(table, msg)), nullptr, 0.0f);
            EXPECT_LE(damage.txt->LaidOutSize().y,
                      metrics.LineHeight(static_cast<float>(damage.txt->fontSize)))
                << damage.txt->text;
        }
}

TEST_F(OverheadLayoutTest, TheDamageTextHoldsItsPictureAndANumber) {
    engine::GameObject& text = scene().Instantiate(*MakeDamageTextTemplate(), &canvas->gameObject());
    ExpectLaidOut(text, {"DamageIcon", "txt"});
    auto& damage = *text.GetComponent<WorldDamageText>();
    // Five digits and a sign make a long number, and the text must still fit beside the icon.
    damage.OnDamageText(-99999, nullptr, 0.0f, 0.0f);
    ExpectFits(*damage.txt);
}

}  // namespace
