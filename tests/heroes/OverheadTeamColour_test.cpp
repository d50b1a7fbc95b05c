/*
 * Checks which colours the overhead display gives its HP fill and badge rim for each side.
 * MakeHero starts a hero on TEAM1, and a further InitHero call changes the side. Each test runs a
 * frame before it reads the image colours, and one changes the side after a frame has already
 * painted the display.
 */
#include "heroes/OverheadTeamColour.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "heroes/UISliderBar.h"
#include "support/world_ui_fixture.h"

namespace {

class OverheadTeamColourTest : public ::testing::Test, protected world_ui_support::WorldUiFixture {
  protected:
    // The display must carry an OverheadTeamColour component, since the lookup is dereferenced
    // without a check.
    static const OverheadTeamColour& ColoursOf(const HeroActor& hero) {
        return *hero.HeroUI->gameObject().GetComponent<OverheadTeamColour>();
    }
};

TEST_F(OverheadTeamColourTest, EachSidePaintsItsHpFillAndBadgeRim) {
    struct Case {
        TeamIndex team;
        engine::Vec4 hp, rim;
    };
    for (const Case& c :
         {Case{TeamIndex::TEAM1, OverheadTeamColour::kOwnHp, OverheadTeamColour::kOwnRim},
          Case{TeamIndex::TEAM2, OverheadTeamColour::kEnemyHp, OverheadTeamColour::kEnemyRim}}) {
        SCOPED_TRACE(static_cast<int>(c.team));
        HeroActor& hero = MakeHero(HEROTYPE::HUMAN_ARCHER);
        // MakeHero has already put the hero on TEAM1; this second call gives it the side under
        // test before the first frame runs.
        hero.InitHero(c.team, HEROTYPE::HUMAN_ARCHER);
        Frames(1);
        const OverheadTeamColour& colours = ColoursOf(hero);
        // Stops the test here if either image is missing, since both are dereferenced below.
        ASSERT_TRUE(colours.HpFill && colours.BadgeRim);
        EXPECT_EQ(colours.HpFill.get(), hero.HeroUI->Hpbar->SliderBar.get()) << "the bar's own fill";
        EXPECT_EQ(colours.HpFill->color, c.hp);
        EXPECT_EQ(colours.BadgeRim->color, c.rim);
    }
    // Told apart at a glance: green against red.
    EXPECT_GT(OverheadTeamColour::kOwnHp.g, OverheadTeamColour::kOwnHp.r + 0.3f);
    EXPECT_GT(OverheadTeamColour::kEnemyHp.r, OverheadTeamColour::kEnemyHp.g + 0.3f);
}

TEST_F(OverheadTeamColourTest, ASideGivenAfterTheFirstFrameStillShows) {
    HeroActor& hero = MakeHero(HEROTYPE::ORC_WARRIOR);
    // Lets the display take the TEAM1 colours first, so the red seen later can only come from a
    // repaint after the side changed.
    Frames(1);
    EXPECT_EQ(ColoursOf(hero).HpFill->color, OverheadTeamColour::kOwnHp);
    hero.InitHero(TeamIndex::TEAM2, HEROTYPE::ORC_WARRIOR);
    Frames(1);
    EXPECT_EQ(ColoursOf(hero).HpFill->color, OverheadTeamColour::kEnemyHp);
}

// With no HeroActor above the display there is no side to read, and the HP fill must fall back to
// the own side's colour.
TEST_F(OverheadTeamColourTest, ADisplayWithoutAHeroTakesTheOwnSidesColours) {
    engine::GameObject& stray = scene().CreateGameObject("Stray");
    HeroWorldUI& ui = BuildHeroOverheadDisplay(stray);
    Frames(1);
    EXPECT_EQ(ui.Hpbar->SliderBar->color, OverheadTeamColour::kOwnHp);
}

}  // namespace
