/*
 * Drives the battle shop through button clicks in a test world and checks what a purchase changes:
 * gold, equipment, the offer's visibility, sounds and panel texts. Solo purchases take effect at
 * once, while online ones go out through a callback on the slot. Other tests cover the random
 * refresh, the buttons that open and close the window, and the equipment slots that show an item
 * with its tip.
 */
#include "battle/ShopItemSlot.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/ShopItem.h"
#include "content/texts/LanguageMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "heroes/tables/ItemTable.h"
#include "hud/ItemInvenSlot.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

// Shared setup: a world in which a turn has started and the shop window is shown. The hero pointer
// comes from the world, so it must not be used after the world is gone.
class ShopTest : public ::testing::Test {
  protected:
    ShopTest() {
        hero = &world.StartMyTurn();
        world.battle->ShopBuyWindowActive();  // offers take clicks only while the window is shown
    }
    // Gold can only be changed here by an amount, so the difference is added: with 10 held,
    // SetGold(3) adds -7.
    void SetGold(int gold) { world.data->AddGold(gold - world.data->GetGold()); }
    ShopItemSlot& Slot(size_t k) { return *world.hud.ShopWindow->ItemSlot[k]; }
    // Calls the button's handler directly, without pointer movement or frames. The object must
    // carry a Button, because the component is used without a null check.
    void Click(engine::GameObject& o) {
        engine::PointerEventData click;
        o.GetComponent<engine::Button>()->OnPointerClick(click);
    }
    // Counts both shop sounds together, so 0 shows that a click was neither accepted nor refused
    // audibly.
    int Sounds() { return world.Playing("ZCLICK") + world.Playing("ZSBUYITEM"); }

    BattleWorld world{{.controller = true}};
    HeroActor* hero = nullptr;
};

TEST_F(ShopTest, AnOfferShowsItsItem) {
    // The icon is registered before the slot is filled, so that the lookup by item number has a
    // sprite to find.
    world.resources().Register("ItemIcon/5", SpriteNamed("ItemIcon/5"));
    ShopItemSlot& slot = Slot(0);
    slot.SetSlotData(5);
    // Expected price and description come from the item table, so changing them there does not
    // break the test. The name is written out, which also pins the English text.
    const ItemDataInfo info = rules::GetItemNameNSprite(5, LanguageMgr::Msg);
    EXPECT_EQ(slot.GetIndex(), 5);
    EXPECT_EQ(slot.GetPrice(), info.Price);
    EXPECT_EQ(slot.ItemName->text, "MagicStaff");
    EXPECT_EQ(slot.ItemPrice->text, std::to_string(info.Price));
    EXPECT_EQ(slot.ItemContents->text, info.ItemContenets);
    EXPECT_EQ(slot.ItemSprite->sprite->name, "ItemIcon/5");
}

TEST_F(ShopTest, WithExactlyThePriceThePurchaseGoesThroughAndLeavesNoGold) {
    ShopItemSlot& slot = Slot(1);
    slot.SetSlotData(3);
    // Exactly the price is the lowest amount that must still be accepted.
    SetGold(slot.GetPrice());
    Click(slot.gameObject());
    EXPECT_EQ(world.data->GetGold(), 0);
    EXPECT_EQ(hero->GetEquipItemList(), std::vector<uint8_t>{3});
    EXPECT_FALSE(slot.gameObject().activeSelf());
    EXPECT_EQ(world.Playing("ZSBUYITEM"), 1);
    EXPECT_EQ(world.Playing("ZCLICK"), 0);
    // The panel shows the new item and the gold left.
    EXPECT_EQ(world.hud.SelectHeroUI->PriceText->text, "0");
    EXPECT_FALSE(world.hud.SelectHeroUI->ItemImage[0]->IsDisableTip);
}

TEST_F(ShopTest, NotEnoughGoldClicksAndBuysNothing) {
    ShopItemSlot& slot = Slot(0);
    slot.SetSlotData(3);
    // One gold below the price is the highest amount that must be refused; the refusal is heard as
    // the plain click.
    SetGold(slot.GetPrice() - 1);
    Click(slot.gameObject());
    EXPECT_EQ(world.data->GetGold(), slot.GetPrice() - 1);
    EXPECT_TRUE(hero->GetEquipItemList().empty());
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_EQ(world.Playing("ZCLICK"), 1);
    EXPECT_EQ(world.Playing("ZSBUYITEM"), 0);
}

TEST_F(ShopTest, FullEquipmentBuysNothingSilently) {
    for (uint8_t item : {0, 1, 2, 4})
        ASSERT_TRUE(hero->AddEquipItem(item));
    ShopItemSlot& slot = Slot(2);
    slot.SetSlotData(6);
    SetGold(20);
    Click(slot.gameObject());
    EXPECT_EQ(world.data->GetGold(), 20);
    EXPECT_EQ(hero->GetEquipItemList().size(), 4u);
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(ShopTest, OnlineThePurchaseIsSentAndPaidOnlyWhenTheServerEchoesIt) {
    world.data->SetIsSoloGame(false);
    std::vector<uint8_t> sent;
    ShopItemSlot& slot = Slot(3);
    // Stands in for the network: it records the item number and never echoes it back.
    slot.BuyItemRegSend = [&](uint8_t item) { sent.push_back(item); };
    slot.SetSlotData(7);
    SetGold(slot.GetPrice());
    Click(slot.gameObject());
    EXPECT_EQ(sent, std::vector<uint8_t>{7});
    EXPECT_FALSE(slot.gameObject().activeSelf());
    EXPECT_EQ(world.Playing("ZSBUYITEM"), 1);
    // No echo arrives in this test, so gold and equipment stay as they were, although the offer is
    // already hidden and the buying sound plays.
    EXPECT_EQ(world.data->GetGold(), slot.GetPrice());
    EXPECT_TRUE(hero->GetEquipItemList().empty());
}

TEST_F(ShopTest, OnlineWithFullEquipmentNothingIsSent) {
    world.data->SetIsSoloGame(false);
    for (uint8_t item : {0, 1, 2, 4})
        ASSERT_TRUE(hero->AddEquipItem(item));
    int sent = 0;
    ShopItemSlot& slot = Slot(0);
    // Counts calls only, because the full equipment must stop the purchase before anything is
    // sent.
    slot.BuyItemRegSend = [&](uint8_t) { ++sent; };
    slot.SetSlotData(0);
    SetGold(30);
    Click(slot.gameObject());
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(ShopTest, OnlineWithoutASenderTheOfferStaysAndTheFaultIsLogged) {
    world.data->SetIsSoloGame(false);
    // This test assigns no sender to the slot, so the click has to end in the log message with the
    // offer still visible.
    ShopItemSlot& slot = Slot(0);
    slot.SetSlotData(0);
    SetGold(30);
    Click(slot.gameObject());
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_TRUE(world.capture->Contains("no sender for BUY_ITEM_REG"));
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(ShopTest, RefreshingRenewsEveryOfferFromTheFirstThirtyItemsAndShowsThemAgain) {
    ShopItem& shop = *world.hud.ShopWindow;
    // Slot(4) below relies on there being five slots, so a different count ends the test here.
    ASSERT_EQ(shop.ItemSlot.size(), 5u);
    Slot(4).gameObject().SetActive(false);  // bought before
    std::set<int> seen;
    for (int round = 0; round < 60; ++round) {
        shop.OnItemRefresh();
        for (const auto& slot : shop.ItemSlot) {
            EXPECT_TRUE(slot->gameObject().activeSelf());
            EXPECT_LE(slot->GetIndex(), 29);
            // Item names start at message 83, so item 5 takes message 88.
            EXPECT_EQ(slot->ItemName->text, LanguageMgr::Msg(83 + slot->GetIndex()));
            EXPECT_EQ(slot->GetPrice(), rules::GetItemPrice(slot->GetIndex()));
            seen.insert(slot->GetIndex());
        }
    }
    // With even draws, one given item is missed 300 times in a row with a chance of about 0.00004,
    // so requiring more than 20 distinct items leaves a wide margin.
    EXPECT_GT(seen.size(), 20u);  // 300 draws cover most of the 30 items
}

TEST_F(ShopTest, ThePanelsShopButtonOpensTheWindowAndItsRefreshCostsOneGold) {
    ShopItem& shop = *world.hud.ShopWindow;
    SelectHeroInfo& panel = *world.hud.SelectHeroUI;
    // The fixture has already opened the window, so it is hidden first to let the button's effect
    // show.
    shop.gameObject().SetActive(false);
    Click(panel.BuyBtn->gameObject());
    EXPECT_TRUE(shop.gameObject().activeSelf());
    EXPECT_TRUE(world.battle->GetActiveShop());

    // The hidden offer serves as a marker: it becomes visible again only if the refresh really
    // ran.
    Slot(0).gameObject().SetActive(false);
    // One gold pays for a single refresh, which leaves 0 for the second click to fail on.
    SetGold(1);
    Click(*shop.gameObject().FindChild("RefreshBtn"));
    EXPECT_EQ(world.data->GetGold(), 0);
    EXPECT_TRUE(Slot(0).gameObject().activeSelf());
    EXPECT_EQ(panel.PriceText->text, "0");

    Slot(0).gameObject().SetActive(false);
    Click(*shop.gameObject().FindChild("RefreshBtn"));  // no gold left: nothing happens
    EXPECT_FALSE(Slot(0).gameObject().activeSelf());

    Click(*shop.gameObject().FindChild("CloseBtn"));
    EXPECT_FALSE(shop.gameObject().activeSelf());
    // The panel has a second button that opens the window; it is held as a game object, so it is
    // passed to Click directly.
    Click(*panel.BuyBtn2);
    EXPECT_TRUE(shop.gameObject().activeSelf());
}

TEST_F(ShopTest, AnEquipmentSlotShowsTheItemAndItsTip) {
    world.resources().Register("ItemIcon/9", SpriteNamed("ItemIcon/9"));
    ItemInvenSlot& slot = *world.hud.SelectHeroUI->ItemImage[2];
    const ItemDataInfo info = rules::GetItemNameNSprite(9, LanguageMgr::Msg);
    struct Case {
        // Selects the setter: SetItemIndex when true, SetItemIndex2 when false. Both fill the slot
        // alike and differ here only in the pivot of the tip.
        bool above;
        engine::Vec2 pivot;
    };
    for (const Case& c : {Case{true, {0.5f, -0.3f}}, Case{false, {0.5f, 1.2f}}}) {
        if (c.above) {
            slot.SetItemIndex(9);
        } else {
            slot.SetItemIndex2(9);
        }
        EXPECT_EQ(slot.m_ObjImage->sprite->name, "ItemIcon/9");
        EXPECT_EQ(slot.m_image, slot.m_ObjImage->sprite);
        EXPECT_EQ(slot.m_Name, info.ItemName);
        EXPECT_EQ(slot.m_SubName, std::to_string(info.Price) + "G");
        EXPECT_EQ(slot.m_Contents, info.ItemContenets);
        EXPECT_EQ(slot.m_pivotpos, c.pivot);
        EXPECT_FALSE(slot.IsDisableTip);
    }
    const engine::SpritePtr empty = SpriteNamed("empty");
    // Emptying swaps the picture and also turns the tip off, so that no tip appears for an item
    // that is gone.
    slot.SetEmpty(empty);
    EXPECT_EQ(slot.m_ObjImage->sprite, empty);
    EXPECT_TRUE(slot.IsDisableTip);
}

}  // namespace
