/*
 * Checks a hero's overhead display: its bars, buff row, scale, labels and facing. The fixture
 * makes one TEAM1 hero and keeps references to it and its display, and the tests change either and
 * read the widgets back. Bar texts and labels are read straight after the call, while the buff row
 * and the facing are read after a frame has run. Buff changes go in through the display and are
 * compared with the lists that both the display and the hero report.
 */
#include "heroes/HeroWorldUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/tables/HeroDataTable.h"
#include "heroes/HeroBuffSlotUI.h"
#include "heroes/HeroBuffUI.h"
#include "heroes/UISliderBar.h"
#include "support/world_ui_fixture.h"

namespace {

using Buff = HeroActorStateBuff;

class HeroWorldUITest : public ::testing::Test, protected world_ui_support::WorldUiFixture {
  protected:
    HeroWorldUITest() : hero(MakeHero(HEROTYPE::HUMAN_WARRIOR)), ui(*hero.HeroUI) {}

    // Turn counts shown by the buff row once this frame's removals are done.
    std::vector<std::string> ShownTurns() {
        Frames(1);
        std::vector<std::string> turns;
        // The texts come in child order, which the tests compare with the order of the buff list;
        // children without a HeroBuffSlotUI are passed over.
        for (const auto& icon : ui.BuffUI->BuffSlotListPar->children())
            if (auto* slot = icon->GetComponent<HeroBuffSlotUI>()) turns.push_back(slot->TurnText->text);
        return turns;
    }

    // Must stay declared before ui: members are initialised in declaration order, and ui is bound
    // through hero.HeroUI.
    HeroActor& hero;
    HeroWorldUI& ui;
};

TEST_F(HeroWorldUITest, ANewHeroHasNoBuffsAndFullBars) {
    EXPECT_TRUE(ui.GetBuffList().empty());
    EXPECT_TRUE(ShownTurns().empty());
    const HeroData base = rules::GetHeroData(HEROTYPE::HUMAN_WARRIOR);
    // The label holds whole numbers, so the table's value is rounded to the nearest, with halves
    // going to the even neighbour (2.5 gives 2, 3.5 gives 4).
    const std::string max_hp = std::to_string(base::RoundHalfEven(base.MaxHp));
    EXPECT_EQ(ui.Hpbar->SliderText->text, "HP:" + max_hp + "/" + max_hp);
    EXPECT_EQ(ui.Spbar->SliderText->text, "SP:150/150");
    EXPECT_FLOAT_EQ(ui.Hpbar->SliderBar->fillAmount(), 1.0f);
}

TEST_F(HeroWorldUITest, BarsFollowTheHero) {
    // The maximum comes first, then the current value: 90 of 150 fills the bar to 0.6.
    ui.HpSetting(150.0f, 90.0f);
    EXPECT_EQ(ui.Hpbar->SliderText->text, "HP:90/150");
    EXPECT_FLOAT_EQ(ui.Hpbar->SliderBar->fillAmount(), 0.6f);
    // A negative value is shown as 0.
    ui.HpChange(-5.0f);
    EXPECT_EQ(ui.Hpbar->SliderText->text, "HP:0/150");
    ui.SpChange(99.5f);
    EXPECT_EQ(ui.Spbar->SliderText->text, "SP:100/150");
}

TEST_F(HeroWorldUITest, BuffChangesFollowTheRulesAndRefreshTheRow) {
    struct Step {
        const char* what;
        void (*apply)(HeroWorldUI&);
        std::vector<Buff> list;
        std::vector<std::string> shown;
    };
    // The steps run in order on one display, so each expected list builds on the one before.
    // Adding DAMAGE again sums the turns, 3 + 10 = 13, but takes the new power 4 in place of 6.
    // The turn update then takes one turn from each buff: DAMAGE goes to 12, and PATTACKUP falls
    // from 1 to 0 and is dropped.
    const std::vector<Step> steps = {
        {"damage over time",
         [](HeroWorldUI& u) { u.AddBuff(HEROBUFF::DAMAGE, 3, 6.0f); },
         {{HEROBUFF::DAMAGE, 3, 6.0f}},
         {"3"}},
        {"attack up",
         [](HeroWorldUI& u) { u.AddBuff(HEROBUFF::PATTACKUP, 1, 5.0f); },
         {{HEROBUFF::DAMAGE, 3, 6.0f}, {HEROBUFF::PATTACKUP, 1, 5.0f}},
         {"3", "1"}},
        {"same kind again adds turns and replaces the power",
         [](HeroWorldUI& u) { u.AddBuff(HEROBUFF::DAMAGE, 10, 4.0f); },
         {{HEROBUFF::DAMAGE, 13, 4.0f}, {HEROBUFF::PATTACKUP, 1, 5.0f}},
         {"13", "1"}},
        {"turn update drops the last turn",
         [](HeroWorldUI& u) { u.BuffTurnUpdate(); },
         {{HEROBUFF::DAMAGE, 12, 4.0f}},
         {"12"}},
        {"heal over time",
         [](HeroWorldUI& u) { u.AddBuff(HEROBUFF::HEAL, 2, 3.0f); },
         {{HEROBUFF::DAMAGE, 12, 4.0f}, {HEROBUFF::HEAL, 2, 3.0f}},
         {"12", "2"}},
        {"clear", [](HeroWorldUI& u) { u.AllBuffClear(); }, {}, {}},
    };
    for (const Step& step : steps) {
        step.apply(ui);
        // Both lists must be right at once, before ShownTurns runs the frame that brings the row
        // up to date.
        EXPECT_EQ(ui.GetBuffList(), step.list) << step.what;
        EXPECT_EQ(hero.GetBuffList(), step.list) << step.what;
        EXPECT_EQ(ShownTurns(), step.shown) << step.what;
    }
}

TEST_F(HeroWorldUITest, ScaleZeroIsNormalAndAnyOtherIsSmall) {
    struct Case {
        int index;
        float scale;
    };
    // Zero comes back after a small size twice, which shows that the scale is set outright and
    // does not build up from call to call.
    for (const Case c :
         {Case{1, 0.006f}, Case{0, 0.009f}, Case{2, 0.006f}, Case{-1, 0.006f}, Case{0, 0.009f}}) {
        ui.SetScale(c.index);
        EXPECT_EQ(ui.transform().localScale(), engine::Vec3(c.scale)) << c.index;
    }
}

TEST_F(HeroWorldUITest, LabelsShowWhatTheHeroHandsThem) {
    ui.SetOrderNum(0);
    EXPECT_EQ(ui.NumberText->text, "0");
    hero.SetOrderNum(7);
    EXPECT_EQ(ui.NumberText->text, "7");
    hero.SetTypeText(1.5f);
    EXPECT_EQ(ui.AtkTypeText->text, "150%");
    // A factor of zero blanks the label instead of showing 0%.
    hero.SetTypeText(0.0f);
    EXPECT_EQ(ui.AtkTypeText->text, "");
}

TEST_F(HeroWorldUITest, TheDisplayFacesTheMainCamera) {
    hero.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // a TEAM1 hero turned toward the enemy board
    Frames(1);
    const engine::Quat facing = ui.transform().rotation();
    const engine::Quat camera_rotation = camera->transform().rotation();
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped; a magnitude of 1 means both face the same way.
    EXPECT_NEAR(std::abs(glm::dot(facing, camera_rotation)), 1.0f, 1e-5f);
}

}  // namespace
