/*
 * Checks that moving the pointer over a hero's overhead display puts that hero's icon into the
 * selection panel. The fixture registers a sprite for each hero type and gives a battle manager a
 * panel that holds just a portrait image. The pointing tests place displays in the world, queue a
 * pointer move to the screen position of an HP bar, run a frame, and compare the panel's sprite
 * with the one registered for the hero's type. A null sprite means that nothing has been shown
 * yet.
 */
#include "heroes/HeroUISelectPrint.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/MainBattleManager.h"
#include "engine/core/input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UISliderBar.h"
#include "hud/SelectHeroInfo.h"
#include "scenes/battle/ImageManagerRecipe.h"
#include "support/world_ui_fixture.h"

namespace {

// A battle controller that never starts a match (it stays disabled), an acting-hero
// panel reduced to its portrait, and hero icons to tell the heroes apart.
class HeroUISelectPrintTest : public ::testing::Test, protected world_ui_support::WorldUiFixture {
  protected:
    HeroUISelectPrintTest() {
        // Each type gets a sprite object of its own under a path ending in its number, HeroIcon/0
        // to HeroIcon/17. IconOf builds the same path from the enum's integer value, so the two
        // must change together.
        for (int type = 0; type < 18; ++type)
            engine.Service<engine::Resources>().Register("HeroIcon/" + std::to_string(type),
                                                         std::make_shared<engine::Sprite>());
        BuildImageManager(scene());
        engine.Service<engine::EventSystem>();
        engine::GameObject& panel_object = scene().CreateGameObject("SelectHeroInfo", &canvas->gameObject());
        panel_object.AddComponent<engine::RectTransform>();
        panel = &panel_object.AddComponent<SelectHeroInfo>();
        engine::GameObject& portrait = scene().CreateGameObject("HeroImage", &panel_object);
        portrait.AddComponent<engine::RectTransform>();
        panel->HeroImage = &portrait.AddComponent<engine::Image>();
        battle = &scene().CreateGameObject("MainBattleManager").AddComponent<MainBattleManager>();
        battle->SetEnabled(false);
        battle->SelectHeroUI = panel;
    }
    // A hero of that battle, as the battle's own CreateActor would hand it over.
    HeroActor& MakeBattleHero(HEROTYPE type, engine::Vec3 at, const std::string& name) {
        HeroActor& hero = MakeHero(type, at, name);
        battle->AttachHero(hero);
        return hero;
    }
    // Centre of the hero's HP bar on the screen. It depends on the camera and on how the display
    // is turned, so run a frame after placing a hero before asking for it.
    engine::Vec2 Over(const HeroActor& hero) const {
        return hero.HeroUI->Hpbar->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    }
    // The move is only queued here; the frame that follows lets the engine handle it, so callers
    // can read the panel at once.
    void PointTo(engine::Vec2 p) {
        engine.input().QueuePointerMove(p);
        Frames(1);
    }
    engine::SpritePtr Shown() const { return panel->HeroImage->sprite; }
    engine::SpritePtr IconOf(HEROTYPE type) {
        return engine.Service<engine::Resources>().LoadSprite("HeroIcon/" +
                                                              std::to_string(static_cast<int>(type)));
    }

    SelectHeroInfo* panel = nullptr;
    MainBattleManager* battle = nullptr;
};

TEST_F(HeroUISelectPrintTest, FindsItsHeroAmongItsParents) {
    HeroActor& hero = MakeHero(HEROTYPE::ORC_WARRIOR);
    auto* print = hero.HeroUI->gameObject().GetComponent<HeroUISelectPrint>();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->m_Herodata.get(), &hero);
}

TEST_F(HeroUISelectPrintTest, PointingAtADisplayShowsItsHeroInThePanel) {
    HeroActor& left = MakeBattleHero(HEROTYPE::HUMAN_ARCHER, {-2.0f, 0.0f, 0.0f}, "Left");
    HeroActor& right = MakeBattleHero(HEROTYPE::UNDEAD_NECRO, {2.0f, 0.0f, 0.0f}, "Right");
    Frames(1);  // the displays turn to the camera
    // A point away from both displays gives the baseline: the portrait starts empty, so the icons
    // seen later come from the pointing.
    PointTo({5.0f, 5.0f});
    EXPECT_EQ(Shown(), nullptr);

    PointTo(Over(left));
    EXPECT_EQ(Shown(), IconOf(HEROTYPE::HUMAN_ARCHER));
    PointTo(Over(right));
    EXPECT_EQ(Shown(), IconOf(HEROTYPE::UNDEAD_NECRO));
    PointTo({5.0f, 5.0f});
    EXPECT_EQ(Shown(), IconOf(HEROTYPE::UNDEAD_NECRO)) << "with nobody acting the panel keeps the last hero";
}

// The display is built on a bare object with no HeroActor above it, so pointing at it has no hero
// to show and must leave the portrait empty.
TEST_F(HeroUISelectPrintTest, ADisplayWithoutAHeroDoesNothing) {
    engine::GameObject& stray = scene().CreateGameObject("Stray");
    BuildHeroOverheadDisplay(stray);
    Frames(1);
    // Over needs a HeroActor, so the bar is looked up among the stray object's children instead.
    PointTo(stray.GetComponentInChildren<UISliderBar>()
                ->gameObject()
                .GetComponent<engine::RectTransform>()
                ->screenRect()
                .center());
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
