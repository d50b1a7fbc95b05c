/*
 * Tests the row of buff icons above the level of single slots: each ImageRefresh call turns a list
 * of buffs into icons under BuffSlotListPar. The fixture builds the row by hand on a canvas
 * without the battle HUD, and the tests read back the active icons' pictures and turn counts.
 * Frames are run where removed icons have to leave the list.
 */
#include "heroes/HeroBuffUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/HeroBuffSlotUI.h"
#include "hud/support/battle_world.h"
#include "scenes/battle/BuffIconRecipe.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

class HeroBuffUITest : public ::testing::Test {
  protected:
    HeroBuffUITest() {
        engine::GameObject& root = world.scene().CreateGameObject("BuffUI", &world.canvas->gameObject());
        root.AddComponent<engine::RectTransform>();
        row = &root.AddComponent<HeroBuffUI>();
        engine::GameObject& list = world.scene().CreateGameObject("BuffSlotListPar", &root);
        list.AddComponent<engine::RectTransform>();
        list.AddComponent<engine::HorizontalLayoutGroup>();
        // The row needs both its list parent and its icon template set before the first
        // ImageRefresh.
        row->BuffSlotListPar = &list;
        row->BuffSlotTemplate = MakeBuffIconTemplate();
    }
    std::vector<HeroBuffSlotUI*> Icons() const {
        std::vector<HeroBuffSlotUI*> icons;
        // Skips inactive children, so icons already replaced but still in the list are not
        // counted.
        for (const auto& child : row->BuffSlotListPar->children())
            if (child->activeSelf()) icons.push_back(child->GetComponent<HeroBuffSlotUI>());
        return icons;
    }

    BattleWorld world{{.hud = false}};
    HeroBuffUI* row = nullptr;
};

TEST_F(HeroBuffUITest, OneIconPerBuffInListOrderWithItsPictureAndTurns) {
    // The damage buff uses picture 3 and the heal buff picture 1, so expecting 3 before 1 shows
    // that the icons follow the list and not the picture numbers.
    world.resources().Register("BuffIcon/1", SpriteNamed("BuffIcon/1"));
    world.resources().Register("BuffIcon/3", SpriteNamed("BuffIcon/3"));
    row->ImageRefresh({{HEROBUFF::DAMAGE, 13, 4.0f}, {HEROBUFF::HEAL, 2, 5.0f}});
    const std::vector<HeroBuffSlotUI*> icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->BuffImage->sprite->name, "BuffIcon/3");
    EXPECT_EQ(icons[0]->TurnText->text, "13");
    EXPECT_EQ(icons[1]->BuffImage->sprite->name, "BuffIcon/1");
    EXPECT_EQ(icons[1]->TurnText->text, "2");
}

TEST_F(HeroBuffUITest, ARefreshReplacesTheIconsAndAnEmptyListLeavesTheRowEmpty) {
    row->ImageRefresh({{HEROBUFF::DAMAGE, 3, 1.0f}, {HEROBUFF::HEAL, 2, 1.0f}, {HEROBUFF::SP, 1, 1.0f}});
    world.Frames(1);
    // Straight after the refresh only the new icon may be active; the child count is checked one
    // frame later, once the three old icons have had time to go.
    row->ImageRefresh({{HEROBUFF::PATTACKUP, 9, 1.0f}});
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->TurnText->text, "9");
    world.Frames(1);
    EXPECT_EQ(row->BuffSlotListPar->childCount(), 1);

    row->ImageRefresh({});
    EXPECT_TRUE(Icons().empty());
    world.Frames(1);
    EXPECT_EQ(row->BuffSlotListPar->childCount(), 0);
}

TEST_F(HeroBuffUITest, AnIconWithoutAPictureStillShowsItsTurns) {
    // No sprite is registered for this buff, so the picture stays null while the turn count must
    // still appear.
    row->ImageRefresh({{HEROBUFF::MDEFFENCEUP, 10, 1.0f}});
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->BuffImage->sprite, nullptr);
    EXPECT_EQ(Icons()[0]->TurnText->text, "10");
}

}  // namespace
