/*
 * Checks the panel that shows one hero's totals, equipment, gold, classes and shop buttons. The
 * stat line test calls the static formatter alone, while the others build a battle with a
 * controller, mostly call OnRefresh by hand and then read the widgets. The match is set up in the
 * first frame, so a test runs one, directly or through StartMyTurn, before it picks a hero.
 */
#include "hud/SelectHeroInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/tables/ItemTable.h"
#include "hud/HeroBattleTypeUI.h"
#include "hud/ItemInvenSlot.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

TEST(SelectHeroInfoStatLines, NumbersAndPercentagesOfTheTotals) {
    HeroData t;
    t.PDamage = 25.5f;
    t.MDamage = 0;
    t.PDeffence = -20;
    t.MDeffence = 12;
    t.PCPen = 10;
    t.PPen = 0.125f;  // 12.5 goes to the even 12
    t.MCPen = 2.5f;
    t.MPen = 0.375f;  // 37.5 goes to the even 38
    // 2.5 is a half as well and goes down to the even 2.
    t.HpRecovery = 0.025f;
    t.HpSteal = 0.2f;
    // The penetration entries join the flat amount and the percentage with a colon, so 10 and
    // 0.125 become "10:12%".
    const std::array<std::string, 8> expected = {"25.5", "0", "-20", "12", "10:12%", "2.5:38%", "2%", "20%"};
    EXPECT_EQ(SelectHeroInfo::StatLines(t), expected);
}

class SelectHeroInfoTest : public ::testing::Test {
  protected:
    BattleWorld world{{.controller = true}};
    // Bound to the panel that the world has just built, so it must stay declared after world.
    SelectHeroInfo& panel = *world.hud.SelectHeroUI;
};

TEST_F(SelectHeroInfoTest, ThePanelAndTheBadgeStartHidden) {
    world.Frames(1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(panel.BuyBtn2->activeSelf());
}

TEST_F(SelectHeroInfoTest, OnTheGivenHeroItShowsTotalsEquipmentGoldAndClasses) {
    HeroActor& hero = world.StartMyTurn();
    // The path ends in the number of the hero's type and must be registered before OnRefresh looks
    // for the portrait.
    world.resources().Register("HeroIcon/" + std::to_string(ToInt(hero.GetHeroType())),
                               SpriteNamed("portrait"));
    world.resources().Register("ItemIcon/3", SpriteNamed("ItemIcon/3"));
    ASSERT_TRUE(hero.AddEquipItem(3));
    // Index 0 counts as an item: it takes the second slot, whose tip must stay on below.
    ASSERT_TRUE(hero.AddEquipItem(0));
    // AddGold takes a difference, so this leaves exactly 7 whatever the profile began with.
    world.data->AddGold(7 - world.data->GetGold());

    const HeroData totals = panel.OnRefresh(&hero);
    EXPECT_EQ(totals, world.battle->GetTotalHeroState(hero));
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.PriceText->text, "7");
    EXPECT_EQ(panel.HeroImage->sprite->name, "portrait");
    const std::array<std::string, 8> lines = SelectHeroInfo::StatLines(totals);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(panel.StateText[i]->text, lines[i]) << i;

    ASSERT_EQ(panel.ItemImage.size(), 4u);
    EXPECT_EQ(panel.ItemImage[0]->m_ObjImage->sprite->name, "ItemIcon/3");
    EXPECT_FALSE(panel.ItemImage[0]->IsDisableTip);
    EXPECT_EQ(panel.ItemImage[0]->m_SubName, std::to_string(rules::GetItemPrice(3)) + "G");
    EXPECT_FALSE(panel.ItemImage[1]->IsDisableTip);
    for (size_t k : {2u, 3u}) {
        EXPECT_TRUE(panel.ItemImage[k]->IsDisableTip) << k;
        EXPECT_EQ(panel.ItemImage[k]->m_ObjImage->sprite, panel.EmptyImage) << k;
    }

    EXPECT_EQ(panel.battletypeimage[0]->TypeName->text,
              world.images->GetHeroAttackString(totals.ATTACKYTYPE));
    EXPECT_EQ(panel.battletypeimage[1]->TypeName->text,
              world.images->GetHeroDeffenceString(totals.DEFFENCETYPE));
}

TEST_F(SelectHeroInfoTest, ShopControlsAreOnOnlyOnThePlayersTurn) {
    world.Frames(1);
    HeroActor* enemy = nullptr;
    for (HeroActor* h : world.battle->GetHeroList())
        if (h->GetTeam() == TeamIndex::TEAM2) enemy = h;
    ASSERT_NE(enemy, nullptr);

    // Nobody acts yet.
    panel.OnRefresh(enemy);
    EXPECT_FALSE(panel.BuyBtn->interactable);
    EXPECT_FALSE(panel.BuyBtn2->activeSelf());

    HeroActor& mine = world.StartMyTurn();
    panel.OnRefresh(enemy);  // pointing at an enemy during the player's turn
    // Whose turn it is decides the buttons, not the hero shown: the same enemy left them off
    // above.
    EXPECT_TRUE(panel.BuyBtn->interactable);
    EXPECT_TRUE(panel.BuyBtn2->activeSelf());

    panel.DisableShopBtn();
    EXPECT_FALSE(panel.BuyBtn->interactable);
    EXPECT_FALSE(panel.BuyBtn2->activeSelf());
    // Switching the shop off must not end the turn.
    EXPECT_EQ(world.battle->GetPlayingHero(), &mine);
}

TEST_F(SelectHeroInfoTest, EquipmentFromAnEarlierHeroIsCleared) {
    HeroActor& hero = world.StartMyTurn();
    // Four items fill all four slots, so each one has something to clear.
    for (uint8_t item : {1, 2, 4, 5})
        ASSERT_TRUE(hero.AddEquipItem(item));
    panel.OnRefresh(&hero);
    HeroActor* other = nullptr;
    for (HeroActor* h : world.battle->GetHeroList())
        if (h != &hero) other = h;
    ASSERT_NE(other, nullptr);
    panel.OnRefresh(other);
    for (const auto& slot : panel.ItemImage)
        EXPECT_TRUE(slot->IsDisableTip);
}

TEST_F(SelectHeroInfoTest, NoHeroChangesNothing) {
    world.Frames(1);
    EXPECT_EQ(panel.OnRefresh(nullptr), HeroData{});
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

}  // namespace
