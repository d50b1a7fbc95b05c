/*
 * Checks the one tip window that the HUD's elements share. Pointing at an element with a
 * ToolTipOpen passes its stored tip to the manager, which fills, places and shows the window, and
 * moving away hides it. Other tests call the manager directly to check placement near the screen's
 * edges, or go through an equipment slot of the hero panel. Positions count from the lower left
 * corner, with y growing upwards.
 */
#include "hud/ToolTipManager.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/ItemInvenSlot.h"
#include "hud/SelectHeroInfo.h"
#include "hud/ToolTipOpen.h"
#include "hud/support/battle_world.h"
#include "scenes/ShellWidgets.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

class ToolTipTest : public ::testing::Test {
  protected:
    ToolTipTest() {
        // A 60×60 element with a tip in the middle of the screen.
        engine::GameObject& canvas = world.canvas->gameObject();
        engine::GameObject& o =
            shellui::Element(canvas, "Tipped", shellui::BottomLeft(610.0f, 330.0f, 60.0f, 60.0f));
        // The pivot moves to the centre, 610 + 60 / 2 = 640 and 330 + 60 / 2 = 360, the point the
        // tests aim at and measure the window from.
        shellui::CentrePivot(o);
        shellui::Backdrop(o, shellui::colour::kHudSlot);
        element = &o.AddComponent<ToolTipOpen>();
        o.SetAsFirstSibling();  // under every window
        world.Frames(1);
    }
    void Point(engine::Vec2 p) {
        // The move is only queued here, and the frame after it lets the event system act on it.
        world.engine.input().QueuePointerMove(p);
        world.Frames(1);
    }
    engine::RectTransform& Window() { return *manager.TipWindow->GetComponent<engine::RectTransform>(); }

    BattleWorld world;
    ToolTipManager& manager = *world.hud.ToolTip;
    ToolTipOpen* element = nullptr;
};

TEST_F(ToolTipTest, TheWindowStartsHiddenAndASecondManagerDoesNotTakeOver) {
    EXPECT_EQ(ToolTipManager::current.get(), &manager);
    EXPECT_FALSE(manager.TipWindow->activeSelf());
    world.scene().CreateGameObject("Second").AddComponent<ToolTipManager>();
    // No frame has run since the component was added, so the second manager must report itself at
    // once.
    EXPECT_TRUE(world.capture->Contains("Not Single ToolTipManager"));
    EXPECT_EQ(ToolTipManager::current.get(), &manager);
}

TEST_F(ToolTipTest, PointingShowsTheStoredTipAboveTheElementAndLeavingHidesIt) {
    const engine::SpritePtr picture = SpriteNamed("pic");
    element->SetTip(picture, "Name", "Sub", "Contents", 0.5f, -0.4f);
    Point({640.0f, 360.0f});
    ASSERT_TRUE(manager.TipWindow->activeSelf());
    EXPECT_EQ(manager.TipImage->sprite, picture);
    EXPECT_EQ(manager.NameText->text, "Name");
    EXPECT_EQ(manager.NameSubText->text, "Sub");
    EXPECT_EQ(manager.ContentsText->text, "Contents");
    // The window's pivot, 0.4 of its height under its lower edge, is on the element's centre.
    const engine::Rect r = Window().screenRect();
    EXPECT_NEAR(r.center().x, 640.0f, 0.01f);
    EXPECT_NEAR(r.y, 360.0f + 0.4f * r.height, 0.01f);

    Point({100.0f, 600.0f});
    EXPECT_FALSE(manager.TipWindow->activeSelf());
}

TEST_F(ToolTipTest, ADisabledTipShowsNothing) {
    element->SetTip(nullptr, "Name", "Sub", "Contents", 0.5f, -0.4f);
    // Disabling comes after SetTip on purpose: a stored tip must not be enough to open the window.
    element->SetDisable();
    Point({640.0f, 360.0f});
    EXPECT_FALSE(manager.TipWindow->activeSelf());
}

TEST_F(ToolTipTest, AnElementWithoutATipShowsNothing) {
    Point({640.0f, 360.0f});
    EXPECT_FALSE(manager.TipWindow->activeSelf());
}

TEST_F(ToolTipTest, TheWindowStaysOnTheScreen) {
    struct Case {
        engine::Vec2 anchor;
        engine::Vec2 pivot;
    };
    // Each anchor would push the window over an edge if it were not moved back. In the last case
    // the pivot lies 0.2 of the height above the window's upper edge, so the whole window would
    // hang below y = 10 - 0.2 x height.
    const Case cases[] = {
        {{20.0f, 30.0f}, {0.5f, -0.3f}}, {{1270.0f, 700.0f}, {0.5f, -0.4f}}, {{640.0f, 10.0f}, {0.5f, 1.2f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor.x);
        engine::GameObject& anchor = shellui::Element(
            world.canvas->gameObject(), "Anchor", shellui::BottomLeft(c.anchor.x, c.anchor.y, 0.0f, 0.0f));
        // The anchor has no size and there is no picture, and the window must still open and be
        // placed.
        manager.SetTip(&anchor, nullptr, "n", "s", "c", c.pivot.x, c.pivot.y);
        const engine::Rect r = Window().screenRect();
        // The 0.01 on each side leaves room for float rounding in the layout.
        EXPECT_GE(r.x, -0.01f);
        EXPECT_GE(r.y, -0.01f);
        EXPECT_LE(r.x + r.width, 1280.01f);
        EXPECT_LE(r.y + r.height, 720.01f);
        manager.DisableWindow();
        EXPECT_FALSE(manager.TipWindow->activeSelf());
    }
}

TEST_F(ToolTipTest, AnEquipmentSlotOfThePanelOpensItsItemTipAboveIt) {
    SelectHeroInfo& panel = *world.hud.SelectHeroUI;
    // The panel starts hidden, and its slots can be pointed at only while it is active.
    panel.gameObject().SetActive(true);
    ItemInvenSlot& slot = *panel.ItemImage[0];
    // Setting the index also stores the item's tip in the slot, so the test makes no SetTip call
    // of its own.
    slot.SetItemIndex(2);
    const engine::Rect slot_rect = slot.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    Point(slot_rect.center());
    ASSERT_TRUE(manager.TipWindow->activeSelf());
    EXPECT_EQ(manager.NameText->text, "HeroSword");
    // The window's lower edge must clear the slot's upper edge, so the tip does not cover the slot
    // it describes.
    EXPECT_GT(Window().screenRect().y, slot_rect.y + slot_rect.height);
}

}  // namespace
