/*
 * Checks the roster window, where up to five heroes are placed on nine floors. Floors and picker
 * entries are both HeroSelectSlot objects: tapping an empty floor opens the picker and records the
 * floor, tapping an entry stores that hero in the player data, and tapping an occupied floor
 * clears it. The later tests cover the info card, which follows the pointer and explains the limit
 * of five. They start from a fresh profile, whose roster is already full.
 */
#include "shell/HeroSelectWiindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/numbers.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/tables/HeroDataTable.h"
#include "heroes/tables/SkillTable.h"
#include "hud/ToolTipManager.h"
#include "hud/UsingSkillicon.h"
#include "profile/PlayDataManager.h"
#include "scenes/lobby/RosterWindowRecipe.h"
#include "shell/HeroInfoCard.h"
#include "shell/HeroSelectSlot.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

struct RosterTest : ::testing::Test {
    RosterTest() {
        roster = BuildRosterWindow(world.canvas());
        // The window is built first and then activated, because its first showing is what numbers
        // the floors and fills the picker.
        roster.window->SetActive(true);
        world.Frames(1);
    }
    HeroSelectSlot& Floor(int i) { return *roster.floors[static_cast<size_t>(i)]; }
    // Finds a picker entry by its kind rather than its position. Each child must carry a
    // HeroSelectSlot, as the pointer is used unchecked; a kind that is not offered throws and so
    // fails the test.
    HeroSelectSlot& PickerEntry(HEROTYPE kind) {
        for (const auto& child : roster.roster->HeroSelectParTrans->children())
            if (auto* slot = child->GetComponent<HeroSelectSlot>(); slot->m_HeroType == kind) return *slot;
        throw std::runtime_error("no picker entry");
    }
    // Copies the nine stored floors, so a test can compare the whole roster before and after an
    // action.
    std::vector<HEROTYPE> Stored() {
        std::vector<HEROTYPE> floors;
        for (int i = 0; i < 9; ++i)
            floors.push_back(world.data().GetEquipHeroList(i));
        return floors;
    }
    ShellWorld world;
    RosterWindow roster;
};

TEST_F(RosterTest, FirstShowingNumbersTheFloorsAndOffersAllSeventeenKinds) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Floor(i).m_HeroSlotNum, i);
        EXPECT_EQ(Floor(i).m_HeroType, world.data().GetEquipHeroList(i));
    }
    EXPECT_EQ(Floor(0).HeroText->text, "DWARF WARRIOR");
    // The default heroes stand on floors 0 to 4, so floor 5 is the first empty one and has no
    // name.
    EXPECT_EQ(Floor(5).HeroText->text, "");

    const auto& entries = roster.roster->HeroSelectParTrans->children();
    ASSERT_EQ(entries.size(), 17u);
    // Entry i offers kind i + 1, so the entries run from kind 1 to kind 17; NONE is not among
    // them.
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->GetComponent<HeroSelectSlot>()->m_HeroType, static_cast<HEROTYPE>(i + 1));
    EXPECT_EQ(PickerEntry(HEROTYPE::CREEP_MELEE).HeroText->text, "IRON WARRIOR");
    EXPECT_TRUE(roster.roster->FirstCheck);

    roster.window->SetActive(false);
    roster.window->SetActive(true);
    // Hiding and showing the window again must not add the entries a second time, which would give
    // 34.
    EXPECT_EQ(roster.roster->HeroSelectParTrans->childCount(), 17);
}

TEST_F(RosterTest, WithFiveHeroesChoosingForAnEmptyFloorLeavesItEmpty) {
    const std::vector<HEROTYPE> before = Stored();
    ASSERT_TRUE(world.data().GetEquipMaxCheck());
    // The picker opens even though the roster is full; the limit applies only once a hero is
    // chosen. selectSlotIndex remembers the floor the choice is meant for.
    world.Click(Floor(6).gameObject());
    EXPECT_TRUE(roster.picker->activeSelf());
    EXPECT_EQ(roster.roster->selectSlotIndex, 6);
    world.Click(PickerEntry(HEROTYPE::CREEP_MELEE).gameObject());
    EXPECT_FALSE(roster.picker->activeSelf());
    // The choice closed the picker but was dropped: with five heroes placed, the stored roster is
    // the same as before.
    EXPECT_EQ(Stored(), before);

    // Removing one frees a place.
    world.Click(Floor(0).gameObject());
    EXPECT_EQ(world.data().GetEquipHeroList(0), HEROTYPE::NONE);
    world.Click(Floor(6).gameObject());
    world.Click(PickerEntry(HEROTYPE::CREEP_MELEE).gameObject());
    EXPECT_EQ(world.data().GetEquipHeroList(6), HEROTYPE::CREEP_MELEE);
    EXPECT_EQ(Floor(6).HeroText->text, "IRON WARRIOR");
}

TEST_F(RosterTest, TappingAnOccupiedFloorRemovesItsHeroEvenWhenFull) {
    // A full roster blocks adding but must not block removing, or the player could never change
    // it.
    ASSERT_TRUE(world.data().GetEquipMaxCheck());
    world.Click(Floor(2).gameObject());
    EXPECT_EQ(world.data().GetEquipHeroList(2), HEROTYPE::NONE);
    EXPECT_EQ(Floor(2).m_HeroType, HEROTYPE::NONE);
    EXPECT_EQ(Floor(2).HeroText->text, "");
    // An occupied floor is only cleared; the picker stays closed until an empty floor is tapped.
    EXPECT_FALSE(roster.picker->activeSelf());
}

TEST_F(RosterTest, TheSameKindMayStandOnSeveralFloors) {
    // The default roster has UNDEAD_WARRIOR on floor 2. Clearing floor 0 leaves four heroes, so a
    // second one fits on floor 8 and the count is back at five.
    world.Click(Floor(0).gameObject());
    world.Click(Floor(8).gameObject());
    world.Click(PickerEntry(HEROTYPE::UNDEAD_WARRIOR).gameObject());
    EXPECT_EQ(world.data().GetEquipHeroList(2), HEROTYPE::UNDEAD_WARRIOR);
    EXPECT_EQ(world.data().GetEquipHeroList(8), HEROTYPE::UNDEAD_WARRIOR);
    // The list counts placed heroes, not distinct kinds: the two undead warriors are two of the
    // five.
    EXPECT_EQ(world.data().GetHeroTypeList().size(), 5u);
}

TEST_F(RosterTest, SecondWindowDoesNotTakeOver) {
    world.Make("Other").AddComponent<HeroSelectWiindow>();
    EXPECT_TRUE(world.capture->Contains("Not Single HeroSelectWiindow"));
    EXPECT_EQ(HeroSelectWiindow::current.get(), roster.roster);
}

// The right half informs before anything is clicked: the card shows the first hero on
// the board, where the picker will open says what to do, and pointing at a hero shows
// its portrait, classes, numbers and skills with their tooltips.
struct RosterCardTest : RosterTest {
    // Moves the pointer to the middle of the element's rectangle on screen without clicking, so
    // only hovering is tested. The element must have a RectTransform.
    void PointAt(const engine::GameObject& element) {
        const engine::Vec2 at = element.GetComponent<engine::RectTransform>()->screenRect().center();
        world.MoveTo(at.x, at.y);
    }
    HeroInfoCard& card() { return *roster.card; }
};

TEST_F(RosterCardTest, TheCardShowsThePointedAtHeroWithItsSkillsAndTheirTooltips) {
    EXPECT_EQ(card().Shown(), world.data().GetEquipHeroList(0)) << "the first hero on the board";
    EXPECT_TRUE(roster.placeholder->activeInHierarchy());
    EXPECT_EQ(roster.placeholder->GetComponentInChildren<engine::Text>()->text,
              "Click an empty floor to place a hero.");

    // Called directly, so the pointer does not move and the next change of the card comes from
    // PointAt alone.
    Floor(5).OnClick();  // opens the picker for an empty floor
    world.Frames(1);
    EXPECT_FALSE(roster.placeholder->activeInHierarchy()) << "the picker takes its place";
    PointAt(PickerEntry(HEROTYPE::HUMAN_WIZARD).gameObject());
    EXPECT_EQ(card().Shown(), HEROTYPE::HUMAN_WIZARD);
    EXPECT_EQ(card().NameText->text, "HUMAN WIZARD");
    const HeroData stats = rules::GetHeroData(HEROTYPE::HUMAN_WIZARD);
    // The number is searched for within the text, since StatValues holds more than the health
    // value; ShortestFloat gives it the same form as on the card.
    EXPECT_NE(card().StatValues->text.find(base::ShortestFloat(stats.MaxHp)), std::string::npos);
    EXPECT_NE(card().StatNames->text.find("Ability Power"), std::string::npos) << "a caster's attack";
    for (size_t i = 0; i < card().Skills.size(); ++i) {
        const UsingSkillicon& skill = *card().Skills[i];
        // The index in the card's Skills is also the skill number in the table, so a changed order
        // shows up here as a wrong name.
        EXPECT_EQ(skill.SkillText->text,
                  rules::GetSkillData(HEROTYPE::HUMAN_WIZARD, static_cast<int>(i), LanguageMgr::Msg).Name);
        EXPECT_FALSE(skill.IsDisableTip) << i;
        EXPECT_FALSE(skill.m_Contents.empty()) << i;
    }
    // The tooltip belongs to the skill icon on the card, so the hero stays on show while the
    // pointer moves from the picker to the icon.
    PointAt(card().Skills[1]->gameObject());
    ASSERT_TRUE(roster.tooltip->TipWindow);
    EXPECT_TRUE(roster.tooltip->TipWindow->activeInHierarchy());
}

TEST_F(RosterCardTest, TheFootSaysAClickRemovesAPlacedHeroAndWhyASixthCannotBeAdded) {
    ASSERT_TRUE(world.data().GetEquipMaxCheck()) << "a fresh profile's roster is full";
    PointAt(Floor(0).gameObject());
    EXPECT_EQ(card().Footer->text, "Click to remove DWARF WARRIOR");
    // Floor 5 is empty, but the roster is full, so the foot gives the reason instead of an offer
    // to place a hero.
    PointAt(Floor(5).gameObject());
    EXPECT_EQ(card().Footer->text,
              "The board holds five heroes at most: click a placed hero to remove it first.");
    Floor(5).OnClick();
    PointAt(PickerEntry(HEROTYPE::ORC_ASSASSIN).gameObject());
    EXPECT_EQ(card().Footer->text,
              "The board holds five heroes at most: click a placed hero to remove it first.")
        << "said where the choice is made";

    // With a floor free the picker places a hero and says nothing of a limit.
    Floor(0).OnClick();
    // Floor 0 was just cleared, leaving four heroes, so the same picker entry that showed the
    // limit above now shows an empty foot.
    Floor(5).OnClick();
    PointAt(PickerEntry(HEROTYPE::ORC_ASSASSIN).gameObject());
    EXPECT_EQ(card().Footer->text, "");
}

}  // namespace
