/*
 * Checks the layout and wiring of the battle HUD as BattleWorld builds it. The fixture opens the
 * turn's windows together and fills them, so the tests measure the most crowded state. They
 * compare screen rectangles read from the live objects: windows against the screen and each other,
 * cells and texts against their windows. Frames must run after a change of screen size, before the
 * rectangles are read again.
 */
#include "scenes/battle/BattleHudRecipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ShopItemSlot.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/HeroBattleTypeUI.h"
#include "hud/UsingSkillicon.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;

engine::Rect RectOf(const engine::GameObject& o) {
    return o.GetComponent<engine::RectTransform>()->screenRect();
}

// The overlap and enclosure checks share a tolerance of 0.01, tiny beside the sizes compared here.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.Overlaps(b, 0.01f);
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return outer.Encloses(inner, 0.01f);
}

// Text for failure messages: a rectangle at 10, 20 sized 300 by 40 reads "(10.000000, 20.000000,
// 300.000000 x 40.000000)".
std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

class BattleHudRecipeTest : public ::testing::Test {
  protected:
    BattleHudRecipeTest() {
        world.Frames(1);  // labels fetch their texts
        // Everything shown at once, as in the busiest moment of a turn.
        hud.SelectHeroUI->gameObject().SetActive(true);
        hud.SelectHeroUI->BuyBtn2->SetActive(true);
        hud.SkillBar->SelectHeroUIPrintng(HEROTYPE::HUMAN_ARCHER, HeroData{});
        hud.TurnTime->TimerStart(TeamIndex::TEAM1);
        // The shop starts hidden, so it is activated here before its offers are refreshed.
        hud.ShopWindow->gameObject().SetActive(true);
        hud.ShopWindow->OnItemRefresh();
        world.Frames(15);  // the timer window has slid in
    }
    // The windows that are on screen together during a turn.
    std::vector<std::pair<std::string, engine::GameObject*>> TurnWindows() {
        // The names are more than labels for messages: the tests below compare against "shop" to
        // leave out pairs that may overlap, so renaming it would bring those pairs back into the
        // checks.
        return {{"panel", &hud.SelectHeroUI->gameObject()},
                {"skill bar", &hud.SkillBar->gameObject()},
                {"timer", &hud.TurnTime->TurnWindow->gameObject()},
                {"shop", &hud.ShopWindow->gameObject()}};
    }

    // The world must stay declared before hud, which is a reference into it and is bound when the
    // fixture is built.
    BattleWorld world;
    BattleHud& hud = world.hud;
};

TEST_F(BattleHudRecipeTest, EveryWindowIsWiredToItsParts) {
    // A fatal check, because the lines below go through this pointer and would crash instead of
    // reporting a failure.
    ASSERT_NE(hud.SelectHeroUI, nullptr);
    for (const auto& line : hud.SelectHeroUI->StateText)
        EXPECT_TRUE(line);
    EXPECT_EQ(hud.SelectHeroUI->ItemImage.size(), 4u);
    EXPECT_TRUE(hud.SelectHeroUI->battletypeimage[0] && hud.SelectHeroUI->battletypeimage[1]);
    EXPECT_TRUE(hud.SelectHeroUI->HeroImage && hud.SelectHeroUI->PriceText && hud.SelectHeroUI->BuyBtn);
    EXPECT_NE(hud.SelectHeroUI->EmptyImage, nullptr);
    EXPECT_EQ(hud.SkillBar->SkillbtnList.size(), 4u);
    EXPECT_TRUE(hud.ToolTip->TipWindow && hud.ToolTip->TipImage && hud.ToolTip->NameText &&
                hud.ToolTip->NameSubText && hud.ToolTip->ContentsText);
    EXPECT_TRUE(hud.TurnTime->TimeFillSlider && hud.TurnTime->TimeText && hud.TurnTime->TurnNameText &&
                hud.TurnTime->TurnWindow);
    // The three lists go together: an image without a red or a blue counterpart would show up here
    // as a difference in size.
    EXPECT_EQ(hud.TurnTime->ColorUIImage.size(), hud.TurnTime->RedSprite.size());
    EXPECT_EQ(hud.TurnTime->ColorUIImage.size(), hud.TurnTime->BlueSprite.size());
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(hud.StartingUI->MyText[i] && hud.StartingUI->MyImage[i] && hud.StartingUI->EnemyText[i] &&
                    hud.StartingUI->EnemyImage[i]);
    ASSERT_EQ(hud.ShopWindow->ItemSlot.size(), 5u);
    for (const auto& slot : hud.ShopWindow->ItemSlot)
        EXPECT_TRUE(slot->ItemName && slot->ItemContents && slot->ItemPrice && slot->ItemSprite);
}

// Checks the reference size of 1280 by 720. The panel and the skill bar start less than 20 from
// the low edge in y, the timer ends within 20 of the opposite edge, and the bar, timer and banner
// are centred on x = 640 to within half a unit.
TEST_F(BattleHudRecipeTest, WindowsSitWhereAPlayerLooksForThemAndDoNotOverlap) {
    const engine::Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
    const engine::Rect panel = RectOf(hud.SelectHeroUI->gameObject());
    const engine::Rect bar = RectOf(hud.SkillBar->gameObject());
    const engine::Rect timer = RectOf(hud.TurnTime->TurnWindow->gameObject());
    EXPECT_LT(panel.x, 20.0f);
    EXPECT_LT(panel.y, 20.0f);
    EXPECT_NEAR(bar.center().x, 640.0f, 0.5f);
    EXPECT_LT(bar.y, 20.0f);
    EXPECT_NEAR(timer.center().x, 640.0f, 0.5f);
    EXPECT_GT(timer.y + timer.height, 700.0f);
    EXPECT_NEAR(RectOf(*hud.StartingUI->StartingObj).center().x, 640.0f, 0.5f);

    const auto windows = TurnWindows();
    // Starting j after i tests each pair once and never a window against itself: four windows give
    // six pairs.
    for (size_t i = 0; i < windows.size(); ++i) {
        const engine::Rect a = RectOf(*windows[i].second);
        EXPECT_TRUE(Inside(a, screen)) << windows[i].first << " " << Describe(a);
        for (size_t j = i + 1; j < windows.size(); ++j)
            EXPECT_FALSE(Overlap(a, RectOf(*windows[j].second)))
                << windows[i].first << " / " << windows[j].first;
    }
    const engine::Rect banner = RectOf(*hud.StartingUI->StartingObj);
    EXPECT_TRUE(Inside(banner, screen));
    // The shop is left out because it and the start banner are not shown together; the panel,
    // skill bar and timer remain.
    for (const auto& [name, window] : TurnWindows())
        if (name != "shop") {
            EXPECT_FALSE(Overlap(banner, RectOf(*window))) << name;
        }
}

// From 4:3 to 21:9 and from 640 x 360 up, the windows of a turn stay on screen, apart from
// each other and from the start banner, the panel in its corner and the skill bar centred.
TEST_F(BattleHudRecipeTest, TheTurnWindowsStayOnScreenAndApartAtEveryScreenSize) {
    struct Size {
        int width, height;
    };
    for (const Size& size :
         {Size{640, 360}, Size{800, 600}, Size{960, 720}, Size{1024, 768}, Size{1280, 720}, Size{1280, 1024},
          Size{1366, 768}, Size{1920, 1080}, Size{2560, 1080}, Size{3440, 1440}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        // The same world is resized again and again, so each size also tests the move from the
        // previous layout. The frame afterwards lets the layout follow the new size before
        // anything is measured.
        world.engine.screen().width = size.width;
        world.engine.screen().height = size.height;
        world.Frames(1);
        const engine::Rect screen{0.0f, 0.0f, static_cast<float>(size.width),
                                  static_cast<float>(size.height)};
        auto windows = TurnWindows();
        // The banner is added last, so in the pairs below it can only be the second window. That
        // is why the shop exception tests a single order.
        windows.emplace_back("banner", hud.StartingUI->StartingObj.get());
        for (size_t i = 0; i < windows.size(); ++i) {
            const engine::Rect a = RectOf(*windows[i].second);
            EXPECT_TRUE(Inside(a, screen)) << windows[i].first << " " << Describe(a);
            for (size_t j = i + 1; j < windows.size(); ++j) {
                if (windows[j].first == "banner" && windows[i].first == "shop")
                    continue;  // not shown together
                EXPECT_FALSE(Overlap(a, RectOf(*windows[j].second)))
                    << windows[i].first << " " << Describe(a) << " / " << windows[j].first << " "
                    << Describe(RectOf(*windows[j].second));
            }
        }
        EXPECT_NEAR(RectOf(hud.SkillBar->gameObject()).center().x, screen.width / 2.0f, 0.5f);
        // The margin allowed grows with the screen: 2 percent is 12.8 at a width of 640 and 68.8
        // at 3440.
        EXPECT_LT(RectOf(hud.SelectHeroUI->gameObject()).x, screen.width * 0.02f);
    }
}

TEST_F(BattleHudRecipeTest, TheSkillButtonsAndShopOffersLieSideBySideInsideTheirWindows) {
    for (const auto* group : {&hud.SkillBar->gameObject(), &hud.ShopWindow->gameObject()}) {
        std::vector<engine::Rect> cells;
        // Comparing addresses tells which window this round is about, and so whether the cells are
        // skill buttons or shop slots.
        if (group == &hud.SkillBar->gameObject()) {
            for (const auto& button : hud.SkillBar->SkillbtnList)
                cells.push_back(RectOf(button->gameObject()));
        } else {
            for (const auto& slot : hud.ShopWindow->ItemSlot)
                cells.push_back(RectOf(slot->gameObject()));
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_TRUE(Inside(cells[i], RectOf(*group)))
                << group->name() << " " << i << " " << Describe(cells[i]);
            for (size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_FALSE(Overlap(cells[i], cells[j])) << group->name() << " " << i << " / " << j;
            // Besides not overlapping, the cells must run in list order along x, so the first
            // button or offer has the smallest x.
            if (i > 0) {
                EXPECT_GT(cells[i].x, cells[i - 1].x);
            }
        }
    }
}

TEST_F(BattleHudRecipeTest, TextsStayInsideTheirWindowFitTheirBoxesAndDoNotCoverEachOther) {
    std::vector<std::pair<std::string, engine::GameObject*>> windows = TurnWindows();
    windows.emplace_back("banner", hud.StartingUI->StartingObj.get());
    // Fills in the banner's texts before they are measured, since the fixture does not set them.
    hud.StartingUI->OnSetting(3, "Rival");
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        const engine::Rect outer = RectOf(*window);
        std::vector<engine::Text*> texts = window->GetComponentsInChildren<engine::Text>();
        for (engine::Text* text : texts) {
            const engine::Rect r = RectOf(text->gameObject());
            const std::string label = text->gameObject().name() + " \"" + text->text + "\"";
            // The shop button's badge sits on its corner, half outside the panel.
            if (text->gameObject().parent()->name() != "BuyBtn2") {
                EXPECT_TRUE(Inside(r, outer)) << label << " " << Describe(r);
            }
            // Only texts without a line break are held to the box width, with half a unit of
            // slack: a box 100 wide accepts a preferred width of up to 100.5.
            if (text->text.find('\n') == std::string::npos) {
                EXPECT_LE(text->PreferredSize().x, r.width + 0.5f) << label;
            }
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // Objects are recognised by name: a name ending in "Shadow" or a parent called
                // "BuyBtn2" exempts a text, so renaming those objects in the recipe changes what
                // is checked.
                const std::string a = texts[i]->gameObject().name();
                const std::string b = texts[j]->gameObject().name();
                if (a.ends_with("Shadow") || b.ends_with("Shadow")) continue;  // drop shadows on purpose
                // The badge lies on the shop button's corner on purpose.
                if (texts[i]->gameObject().parent()->name() == "BuyBtn2" ||
                    texts[j]->gameObject().parent()->name() == "BuyBtn2")
                    continue;
                EXPECT_FALSE(Overlap(RectOf(texts[i]->gameObject()), RectOf(texts[j]->gameObject())))
                    << a << " / " << b;
            }
    }
}

TEST_F(BattleHudRecipeTest, EverySkillNameFitsItsButton) {
    // Puts each of the four skills of every hero kind, from 1 up to but not including END, on the
    // first button in turn. The label's preferred width is compared with the box width read once
    // beforehand.
    const engine::Text& label = *hud.SkillBar->SkillbtnList[0]->SkillText;
    const float width = RectOf(label.gameObject()).width;
    for (int kind = 1; kind < ToInt(HEROTYPE::END); ++kind)
        for (int index = 0; index < 4; ++index) {
            hud.SkillBar->SkillbtnList[0]->SetSkill(FromInt<HEROTYPE>(kind), index, HeroData{});
            EXPECT_LE(label.PreferredSize().x, width) << label.text;
        }
}

TEST_F(BattleHudRecipeTest, TheTooltipIsDrawnOverEveryOtherWindow) {
    const auto& children = world.canvas->gameObject().children();
    ASSERT_FALSE(children.empty());
    // Siblings on a canvas are drawn in order, so the last child ends up on top. A window added to
    // the canvas after the tooltip would fail this check.
    EXPECT_EQ(children.back().get(), &hud.ToolTip->gameObject());
    // A tooltip graphic that took raycasts would catch the pointer in place of the button beneath
    // it.
    for (engine::Graphic* g : hud.ToolTip->gameObject().GetComponentsInChildren<engine::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget) << g->gameObject().name();
}

// Uses a world of its own because the fixture opens the shop in its constructor.
TEST(BattleHudRecipe, TheShopWindowStartsHidden) {
    BattleWorld world;
    world.Frames(1);
    EXPECT_FALSE(world.hud.ShopWindow->gameObject().activeSelf());
}

}  // namespace
