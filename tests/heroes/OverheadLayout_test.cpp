#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "common/LayoutChecks.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "heroes/WorldDamageText.h"
#include "hud/UISliderBar.h"
#include "scenes/battle/BuffIconRecipe.h"
#include "scenes/battle/DamageTextRecipe.h"
#include "shell/LanguageTables.h"
#include "support/world_ui_fixture.h"

namespace {

using testing_support::ExpectLaidOut;
using testing_support::PlacedRect;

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
    const engine::Vec3 scale = ui.transform().lossyScale();
    const float width = ui.gameObject().GetComponent<engine::RectTransform>()->rect().width * scale.x;
    EXPECT_LT(width, FloorManager::FloorSpace - 0.3f);
    EXPECT_GT(width, FloorManager::FloorSpace * 0.75f) << "big enough to read";
    EXPECT_NEAR(ui.transform().localPosition().y, kOverheadHeight, 1e-6f);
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
    damage.OnDamageText(-99999, nullptr, 0.0f, 0.0f);
    ExpectFits(*damage.txt);
}

}  // namespace
