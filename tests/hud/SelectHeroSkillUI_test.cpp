/*
 * Tests the skill bar, which builds four buttons for a hero type and fills their tips from the
 * hero's damage totals. Printing replaces the buttons, refreshing only rewrites their tips, and
 * clearing removes them. The list changes at once, but the old objects leave the container at the
 * end of the frame, so the tests count shown children first and all children after a frame. The
 * click tests add a battle controller, which holds the chosen skill that the marks on the buttons
 * must follow.
 */
#include "hud/SelectHeroSkillUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/tables/SkillTable.h"
#include "hud/SkillTipText.h"
#include "hud/ToolTipManager.h"
#include "hud/UsingSkillicon.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

// Sets just the two damage totals and leaves the other fields at their defaults.
HeroData Totals(float p_damage, float m_damage) {
    HeroData t;
    t.PDamage = p_damage;
    t.MDamage = m_damage;
    return t;
}

// Children of the bar's container that are still shown (removed ones are hidden at
// once and freed at the end of the frame).
int ShownButtons(const SelectHeroSkillUI& bar) {
    int shown = 0;
    for (const auto& child : bar.SkillBtnArrayParant->children())
        if (child->activeSelf()) ++shown;
    return shown;
}

class SelectHeroSkillUITest : public ::testing::Test {
  protected:
    BattleWorld world;
    SelectHeroSkillUI& bar = *world.hud.SkillBar;
};

TEST_F(SelectHeroSkillUITest, TheBarIsTheSingleInstanceAndStartsEmpty) {
    EXPECT_EQ(SelectHeroSkillUI::current.get(), &bar);
    EXPECT_TRUE(bar.SkillbtnList.empty());
    EXPECT_EQ(bar.SkillBtnArrayParant->childCount(), 0);
    // No frame runs before the checks, so the second bar must report itself while it is being
    // added, and the first one must stay current.
    world.scene().CreateGameObject("Second").AddComponent<SelectHeroSkillUI>();
    EXPECT_TRUE(world.capture->Contains("Not Single SelectHeroSkillUI"));
    EXPECT_EQ(SelectHeroSkillUI::current.get(), &bar);
}

TEST_F(SelectHeroSkillUITest, PrintingMakesFourButtonsInSkillOrderAndReplacesTheOldOnes) {
    world.resources().Register("SkillIcon/11", SpriteNamed("SkillIcon/11"));
    bar.SelectHeroUIPrintng(HEROTYPE::HUMAN_CLERIC, Totals(10, 31));
    ASSERT_EQ(bar.SkillbtnList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        UsingSkillicon& button = *bar.SkillbtnList[static_cast<size_t>(i)];
        EXPECT_EQ(button.m_SkillIndex, i);
        EXPECT_EQ(button.m_HeroType, HEROTYPE::HUMAN_CLERIC);
        // The expected name is read from the skill table by the same index, which ties button i to
        // skill i.
        EXPECT_EQ(button.SkillText->text,
                  rules::GetSkillData(HEROTYPE::HUMAN_CLERIC, i, LanguageMgr::Msg).Name);
        EXPECT_TRUE(button.gameObject().IsChildOf(*bar.SkillBtnArrayParant));
    }
    // The healing buff of the cleric: icon 11, its name with the pattern, cost 80.
    const UsingSkillicon& heal = *bar.SkillbtnList[3];
    EXPECT_EQ(heal.SkillText->text, "HealingBuff");
    EXPECT_EQ(heal.SkillIcon->sprite->name, "SkillIcon/11");
    EXPECT_EQ(heal.m_image, heal.SkillIcon->sprite);
    EXPECT_EQ(heal.m_Name, "HealingBuff <size=8>One</size>");
    EXPECT_EQ(heal.m_SubName, "SP 80");
    // The part in brackets agrees with 31 x 0.5 = 15.5 cut to 15, the sum SkillTipText_test works
    // through for the same text.
    EXPECT_EQ(heal.m_Contents, "10Turn HP Recovery\n<size=10><color=#00ffffff>(+15)</color></size>");
    EXPECT_EQ(heal.m_pivotpos, engine::Vec2(0.5f, -0.4f));
    EXPECT_FALSE(heal.IsDisableTip);

    bar.SelectHeroUIPrintng(HEROTYPE::HUMAN_ARCHER, Totals(25, 0));
    EXPECT_EQ(bar.SkillbtnList.size(), 4u);
    // The cleric's buttons may still be children here, but they must already be hidden. Only after
    // the next frame does childCount drop to the four new ones.
    EXPECT_EQ(ShownButtons(bar), 4);
    world.Frames(1);
    EXPECT_EQ(bar.SkillBtnArrayParant->childCount(), 4);
    EXPECT_EQ(bar.SkillbtnList[3]->m_SubName, "SP 100 <size=8> Front_first Same_row</size>");
    // The added part is 0.4 of the physical total: 25 x 0.4 = 10.
    EXPECT_EQ(bar.SkillbtnList[1]->m_Contents, "Attack\n25<size=10><color=#ffa500ff>(+10)</color></size>");
    EXPECT_EQ(bar.SkillbtnList[0]->m_Contents, "Move the Hero.");
}

TEST_F(SelectHeroSkillUITest, RefreshRecomputesTheTipsOfTheSameButtons) {
    bar.SelectHeroUIPrintng(HEROTYPE::HUMAN_ARCHER, Totals(25, 0));
    // Keeps the address of a button, so the test can tell a rewritten tip from a newly made
    // button.
    UsingSkillicon* first = bar.SkillbtnList[1].get();
    bar.SelectHeroUIRefresh(HEROTYPE::HUMAN_ARCHER, Totals(40, 0));
    EXPECT_EQ(bar.SkillbtnList[1].get(), first);
    // The same 0.4 applied to the new total: 40 x 0.4 = 16.
    EXPECT_EQ(first->m_Contents, "Attack\n40<size=10><color=#ffa500ff>(+16)</color></size>");
}

TEST_F(SelectHeroSkillUITest, ClearingEmptiesTheListAndTheContainer) {
    bar.SelectHeroUIPrintng(HEROTYPE::ORC_WARRIOR, Totals(20, 0));
    bar.SkillAllClear();
    EXPECT_TRUE(bar.SkillbtnList.empty());
    EXPECT_EQ(ShownButtons(bar), 0);
    world.Frames(1);
    EXPECT_EQ(bar.SkillBtnArrayParant->childCount(), 0);
}

TEST_F(SelectHeroSkillUITest, MarksHideTogetherAndHidingTheBarHidesTheTip) {
    bar.SelectHeroUIPrintng(HEROTYPE::ORC_WARRIOR, Totals(20, 0));
    // This world has no controller to choose a skill, so the marks are switched on by hand.
    for (const auto& button : bar.SkillbtnList)
        button->SkillActiveImage->SetActive(true);
    bar.AllSkillBtnDisable();
    for (const auto& button : bar.SkillbtnList)
        EXPECT_FALSE(button->SkillActiveImage->activeSelf());

    // The window is opened directly, without pointing at a button, so hiding the bar's object is
    // the only thing here that can close it.
    world.hud.ToolTip->TipWindow->SetActive(true);
    bar.gameObject().SetActive(false);
    EXPECT_FALSE(world.hud.ToolTip->TipWindow->activeSelf());
}

// Clicks with the battle controller deciding which skill is current.
class SkillClickTest : public ::testing::Test {
  protected:
    BattleWorld world{{.controller = true}};
};

TEST_F(SkillClickTest, AClickMarksTheChosenSkillAndASecondClickClearsIt) {
    world.StartMyTurn();
    SelectHeroSkillUI& bar = *world.hud.SkillBar;
    // Nothing in this test prints the bar; the four buttons come from the start of the player's
    // turn.
    ASSERT_EQ(bar.SkillbtnList.size(), 4u);
    UsingSkillicon& attack = *bar.SkillbtnList[1];
    UsingSkillicon& other = *bar.SkillbtnList[2];

    attack.OnClick();
    ASSERT_TRUE(world.battle->GetUsingSkillData().has_value());
    EXPECT_EQ(world.battle->GetUsingSkillData()->SkillIndex, 1);
    EXPECT_TRUE(attack.SkillActiveImage->activeSelf());

    // Choosing another skill moves the mark in one click, with no need to clear the first choice.
    other.OnClick();
    EXPECT_EQ(world.battle->GetUsingSkillData()->SkillIndex, 2);
    EXPECT_FALSE(attack.SkillActiveImage->activeSelf());
    EXPECT_TRUE(other.SkillActiveImage->activeSelf());

    // A click on the skill that is already chosen drops the choice, so the controller holds no
    // skill and no button stays marked.
    other.OnClick();
    EXPECT_FALSE(world.battle->GetUsingSkillData().has_value());
    for (const auto& button : bar.SkillbtnList)
        EXPECT_FALSE(button->SkillActiveImage->activeSelf());
}

TEST_F(SkillClickTest, AClickOutsideThePlayersTurnMarksNothing) {
    world.Frames(1);
    SelectHeroSkillUI& bar = *world.hud.SkillBar;
    // One frame sets up the match but no hero is acting yet, so the bar is printed by hand to have
    // something to click.
    bar.SelectHeroUIPrintng(HEROTYPE::HUMAN_WARRIOR, Totals(20, 0));
    bar.SkillbtnList[1]->OnClick();
    EXPECT_FALSE(world.battle->GetUsingSkillData().has_value());
    EXPECT_FALSE(bar.SkillbtnList[1]->SkillActiveImage->activeSelf());
}

}  // namespace
