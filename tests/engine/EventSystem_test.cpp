/*
 * Drives a pointer over a small UI scene and checks which graphic is hit and which events reach
 * which object, in what order. Recorders on the elements append "name:Event" strings to one shared
 * journal, and tests compare it after moves, presses and releases. Clearing the journal isolates
 * the next step, but pointer position and hover state carry over, so a later list may lack an
 * Enter or open with an Exit. The second fixture puts canvases in the world and logs button clicks
 * into the same journal.
 */
#include "engine/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "support/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::DragRecorder;
using testing_support::EventRecorder;

// Rects are x, y, width, height, measured from the parent's corner: a child at {50, 50, 50, 50} in
// a parent at 100, 100 covers 150..200.
class EventSystemTest : public ::testing::Test, public testing_support::UiFixture {
  protected:
    EventSystemTest() : canvas(MakeCanvas("Canvas")) {}

    // A null parent means the fixture's main canvas.
    engine::Image& Element(const std::string& name, Rect r, engine::GameObject* parent = nullptr) {
        return MakeImage(name, parent ? *parent : canvas.gameObject(), r);
    }
    // The recorder sits on the same object as the image, and the name doubles as its prefix in the
    // journal.
    EventRecorder& Recorded(const std::string& name, Rect r, engine::GameObject* parent = nullptr) {
        return Element(name, r, parent).gameObject().AddComponent<EventRecorder>(journal, name);
    }
    // A miss becomes an empty string, so hits and misses can share one table of expected names.
    std::string HitAt(Vec2 p) {
        engine::Graphic* g = events().Raycast(p);
        return g ? g->gameObject().name() : "";
    }
    // The journal without hover events.
    std::vector<std::string> Presses() const {
        std::vector<std::string> out;
        // The match is on the whole entry, so an element whose own name contained "Enter" or
        // "Exit" would lose its press events here too.
        for (const auto& e : journal)
            if (e.find("Enter") == std::string::npos && e.find("Exit") == std::string::npos) out.push_back(e);
        return out;
    }

    engine::Canvas& canvas;
    std::vector<std::string> journal;
};

TEST_F(EventSystemTest, TopmostGraphicIsHitBySortingOrderThenSiblingsThenChildren) {
    // Created first, drawn last: its sorting order is higher.
    engine::Canvas& windows = MakeCanvas("Windows", 1);
    // Board also covers this area, so a hit on Window at (350, 350) can come only from the canvas
    // order.
    Element("Window", {300, 300, 100, 100}, &windows.gameObject());
    auto& board = Element("Board", {0, 0, 600, 600});
    // Piece covers 50..150 and Later 100..200, so (120, 120) lies in both. Later wins because
    // Board's whole subtree is drawn before Board's next sibling.
    Element("Piece", {50, 50, 100, 100}, &board.gameObject());
    Element("Later", {100, 100, 100, 100});  // a later sibling of Board

    struct Case {
        Vec2 point;
        const char* expected;
    };
    // (250, 250) is past Later's edge at 200 and short of Window's at 300, which leaves Board.
    // (100, 100) is exactly Later's corner and still counts as inside.
    const Case cases[] = {
        {{20, 20}, "Board"},   {{60, 60}, "Piece"}, {{120, 120}, "Later"}, {{350, 350}, "Window"},
        {{250, 250}, "Board"}, {{700, 100}, ""},    {{100, 100}, "Later"},  // edges count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HitAt(c.point), c.expected);
    }
}

TEST_F(EventSystemTest, HiddenDisabledAndPassThroughGraphicsAreNotHit) {
    Element("Base", {0, 0, 400, 400});
    auto& top = Element("Top", {100, 100, 100, 100});
    const Vec2 p(150, 150);
    ASSERT_EQ(HitAt(p), "Top");

    // The cases share one scene, so undo must restore fully what apply changed, or the next case
    // starts from a wrong state.
    struct Change {
        const char* name;
        std::function<void()> apply, undo;
    };
    engine::GameObject& o = top.gameObject();
    // Destroying a component takes effect at the end of a frame, so the two group cases run one
    // before Top is expected to be hit again.
    const Change changes[] = {
        {"inactive", [&] { o.SetActive(false); }, [&] { o.SetActive(true); }},
        {"graphic disabled", [&] { top.SetEnabled(false); }, [&] { top.SetEnabled(true); }},
        {"no raycast target", [&] { top.raycastTarget = false; }, [&] { top.raycastTarget = true; }},
        {"group lets raycasts through", [&] { o.AddComponent<engine::CanvasGroup>().blocksRaycasts = false; },
         [&] { scene().Destroy(*o.GetComponent<engine::CanvasGroup>()), Frames(1); }},
        {"group fully transparent", [&] { o.AddComponent<engine::CanvasGroup>().alpha = 0.0f; },
         [&] { scene().Destroy(*o.GetComponent<engine::CanvasGroup>()), Frames(1); }},
        {"scaled to nothing", [&] { o.transform().SetLocalScale(Vec3(0.0f)); },
         [&] { o.transform().SetLocalScale(Vec3(1.0f)); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // The ray goes on to the graphic beneath instead of stopping at Top.
        EXPECT_EQ(HitAt(p), "Base");
        c.undo();
        EXPECT_EQ(HitAt(p), "Top");
    }
    // This takes out Base as well, so nothing is left to hit.
    canvas.SetEnabled(false);
    EXPECT_EQ(HitAt(p), "");
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAcrossOverlappingElements) {
    Recorded("A", {100, 100, 200, 100});  // x 100..300
    Recorded("B", {200, 100, 200, 100});  // x 200..400, above A
    // Each step is a pointer x and the exact events it causes. At 250 both rects match and B is on
    // top, so A is left before B is entered; going on to 350 and back to 250 stays on B and is
    // silent.
    const std::vector<std::pair<float, std::vector<std::string>>> steps = {
        {50, {}},          {150, {"A:Enter"}}, {250, {"A:Exit", "B:Enter"}},
        {350, {}},         {250, {}},          {150, {"B:Exit", "A:Enter"}},
        {450, {"A:Exit"}},
    };
    for (const auto& [x, expected] : steps) {
        SCOPED_TRACE(x);
        journal.clear();
        MoveTo({x, 150});
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(EventSystemTest, MovingIntoAChildKeepsItsParentsHovered) {
    auto& outer = Recorded("G", {0, 0, 500, 500});
    auto& parent = Recorded("P", {100, 100, 300, 300}, &outer.gameObject());
    Recorded("C", {50, 50, 50, 50}, &parent.gameObject());  // at 150..200 on the canvas
    // (50, 50) is in G alone, (120, 120) also in P, and (170, 170) also in C.
    MoveTo({50, 50});
    MoveTo({120, 120});
    MoveTo({170, 170});
    MoveTo({50, 50});
    MoveTo({600, 600});
    // Going deeper causes no Exit on the way in. Moving from C straight back to G's bare area
    // leaves two levels at once, innermost first.
    EXPECT_THAT(journal, ElementsAre("G:Enter", "P:Enter", "C:Enter", "C:Exit", "P:Exit", "G:Exit"));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameObject) {
    Recorded("A", {100, 100, 100, 100});
    Recorded("B", {300, 100, 100, 100});

    ClickAt({150, 150});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Up", "A:Click"));

    // Press on A, slide onto B, release: A is released, nobody is clicked.
    journal.clear();
    // The pointer still rests on A after the click above, so no new Enter precedes the Down.
    Press({150, 150});
    MoveTo({350, 150});
    Release();
    // The Up goes to the object that took the press, although the pointer is over B by then.
    EXPECT_THAT(journal, ElementsAre("A:Down", "A:Exit", "B:Enter", "A:Up"));

    // Released over nothing: the same.
    journal.clear();
    Press({350, 150});
    MoveTo({600, 600});
    Release();
    EXPECT_THAT(journal, ElementsAre("B:Down", "B:Exit", "B:Up"));

    // Sliding off and back before the release still clicks.
    journal.clear();
    Press({150, 150});
    MoveTo({600, 600});
    MoveTo({160, 160});
    Release();
    // Hover entries for leaving and re-entering A are filtered out; what matters is that press and
    // release both landed on A.
    EXPECT_THAT(Presses(), ElementsAre("A:Down", "A:Up", "A:Click"));

    // Pressed off the UI and released over A: A gets nothing but the hover.
    journal.clear();
    // The pointer was last at (160, 160), so pressing out here first makes it leave A.
    Press({600, 600});
    MoveTo({150, 150});
    Release();
    EXPECT_THAT(journal, ElementsAre("A:Exit", "A:Enter"));
}

TEST_F(EventSystemTest, ClickWithinOneFrameIsStillPressThenRelease) {
    Recorded("A", {100, 100, 100, 100});
    // Press and release are queued together and handled in a single frame; neither may swallow the
    // other.
    engine.input().QueueClick({150, 150});
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Up", "A:Click"));
}

TEST_F(EventSystemTest, EventsGoToTheFirstObjectUpTheChainThatHandlesThem) {
    auto& outer = Recorded("Outer", {0, 0, 500, 500});
    auto& inner = Recorded("Inner", {50, 50, 300, 300}, &outer.gameObject());
    // Offsets add up: 0 + 50 + 10 puts Icon at 60..110, so (70, 70) hits it and not Inner's own
    // graphic.
    Element("Icon", {10, 10, 50, 50}, &inner.gameObject());  // no handler of its own

    ClickAt({70, 70});
    // Enter reaches both handlers up the chain, while Down, Up and Click stop at the nearest one.
    EXPECT_THAT(journal, ElementsAre("Inner:Enter", "Outer:Enter", "Inner:Down", "Inner:Up", "Inner:Click"));

    // A disabled handler does not count: the next object up gets the events.
    inner.SetEnabled(false);
    journal.clear();
    ClickAt({70, 70});
    EXPECT_THAT(journal, ElementsAre("Outer:Down", "Outer:Up", "Outer:Click"));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsWithTheRelease) {
    auto& area = Element("Area", {100, 100, 300, 300}).gameObject().AddComponent<DragRecorder>(journal, "D");
    Press({150, 150});
    MoveTo({153, 150});  // within the threshold
    EXPECT_THAT(Presses(), ElementsAre("D:Down"));
    // Now 10 from the press point, where the previous move was 3 away. BeginDrag and the first
    // Drag both come from this move.
    MoveTo({160, 150});
    MoveTo({170, 160});
    Release();
    // The drag handler is the pressed object, so the release over it is a click too.
    EXPECT_THAT(Presses(),
                ElementsAre("D:Down", "D:BeginDrag", "D:Drag", "D:Drag", "D:Up", "D:Click", "D:EndDrag"));
    // Steps run from the previous pointer position, not from the press: 160 - 153 = 7, then (170 -
    // 160, 160 - 150) = (10, 10).
    EXPECT_THAT(area.steps, ElementsAre(Vec2(7, 0), Vec2(10, 10)));
}

TEST_F(EventSystemTest, DraggingFromAButtonInADragAreaTakesThePressAway) {
    auto& area = Element("Area", {0, 0, 600, 600}).gameObject().AddComponent<DragRecorder>(journal, "Area");
    Recorded("Button", {100, 100, 100, 100}, &area.gameObject());
    Press({150, 150});
    // This is 30 away but still inside the button, which spans 100..200. The button does not
    // handle drags, so the drag goes to Area above it.
    MoveTo({150, 180});
    MoveTo({150, 160});
    Release();
    // The button gets its Up as soon as the drag begins, before the first Drag. The release is
    // over the button again, yet there is no Click.
    EXPECT_THAT(Presses(), ElementsAre("Button:Down", "Area:BeginDrag", "Button:Up", "Area:Drag", "Area:Drag",
                                       "Area:EndDrag"));
}

TEST_F(EventSystemTest, PointerOverUiIsKnownToGameCode) {
    Element("Window", {100, 100, 200, 200});
    // It is drawn but takes no raycasts, so a pointer at (450, 150) counts as being over the game.
    Element("Label", {400, 100, 200, 200}).raycastTarget = false;
    MoveTo({150, 150});
    EXPECT_TRUE(events().IsPointerOverUI());
    MoveTo({450, 150});
    EXPECT_FALSE(events().IsPointerOverUI());
    MoveTo({700, 150});
    EXPECT_FALSE(events().IsPointerOverUI());
    // Asks about a given point; the pointer itself is still at (700, 150).
    EXPECT_TRUE(events().IsPointerOverUI({150, 150}));
}

TEST_F(EventSystemTest, NothingIsHoveredWithoutAPointerOverTheWindow) {
    Recorded("Corner", {0, 0, 200, 200});  // under the pointer's resting place
    Frames(10);                            // no pointer has appeared yet
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(events().IsPointerOverUI());

    MoveTo({50, 50});
    EXPECT_THAT(journal, ElementsAre("Corner:Enter"));
    journal.clear();
    // Leaving the window ends the hover even though the last known position is still inside
    // Corner.
    engine.input().QueuePointerLeave();
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Corner:Exit"));
    EXPECT_FALSE(events().IsPointerOverUI());
    journal.clear();
    MoveTo({50, 50});  // back where it left: hovered again at once
    EXPECT_THAT(journal, ElementsAre("Corner:Enter"));
}

TEST_F(EventSystemTest, ObjectDestroyedDuringAPressIsForgotten) {
    auto& a = Recorded("A", {100, 100, 100, 100});
    Press({150, 150});
    scene().Destroy(a.gameObject());
    // Destruction completes at the end of this frame, while the button is still held down.
    Frames(1);
    Release();
    MoveTo({160, 160});
    // Neither the release nor a move within A's old rect adds an Up, Click or Exit.
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down"));
    EXPECT_FALSE(events().IsPointerOverUI());
}

// A hero with a button on its overhead canvas, seen through the main camera.
class WorldCanvasEventTest : public EventSystemTest {
  protected:
    // The 200 by 100 canvas at scale 0.009 is 1.8 by 0.9 world units and hangs 2 above the hero.
    // The button at {50, 30, 100, 40} has its centre at (100, 50), the middle of the canvas.
    engine::Button& HeroButton(const std::string& name, Vec3 hero_position) {
        engine::GameObject& hero = Make(name);
        hero.transform().SetPosition(hero_position);
        engine::GameObject& ui = Make(name + " UI", &hero);
        ui.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        ui.transform().SetLocalScale(Vec3(0.009f));
        ui.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 100.0f};
        ui.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
        auto& image = MakeImage(name + " Button", ui, {50, 30, 100, 40});
        auto& button = image.gameObject().AddComponent<engine::Button>();
        // The name is captured by value because the listener runs long after this call has
        // returned.
        button.onClick.AddListener([this, name] { journal.push_back(name + ":Click"); });
        return button;
    }
    // The rect depends on the camera's view, so tests make the main camera before asking for it.
    Vec2 ScreenCentre(const engine::Button& button) {
        const auto* rt = button.gameObject().GetComponent<engine::RectTransform>();
        return rt->screenRect().center();
    }
};

TEST_F(WorldCanvasEventTest, ButtonOverAHeroIsClickedThroughTheCamera) {
    MakeMainCamera({0.0f, 3.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
    auto& button = HeroButton("Hero", {2.0f, 0.0f, 0.0f});
    const Vec2 centre = ScreenCentre(button);
    ClickAt(centre);
    EXPECT_THAT(journal, ElementsAre("Hero:Click"));

    // Just beside the button, still on the canvas: no click.
    journal.clear();
    const engine::Rect r = button.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    // The canvas reaches 50 of its own units past the button's right edge, so 3 screen units
    // beyond it is still canvas.
    ClickAt({r.x + r.width + 3.0f, centre.y});
    EXPECT_THAT(journal, IsEmpty());

    // A screen window over the same point takes the click.
    Element("Window", {centre.x - 20.0f, centre.y - 20.0f, 40.0f, 40.0f});
    ClickAt(centre);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(WorldCanvasEventTest, NearerHeroCanvasIsHitFirst) {
    MakeMainCamera({0.0f, 2.0f, -10.0f}, {0.0f, 2.0f, 0.0f});
    // From the camera at z = -10 this canvas is 14 away and the near one 10. Both hang at the
    // camera's height, 2, so their centres line up on screen.
    auto& far = HeroButton("Far", {0.0f, 0.0f, 4.0f});
    HeroButton("Near", {0.0f, 0.0f, 0.0f});
    ClickAt(ScreenCentre(far));  // the near canvas covers the screen centre as well
    EXPECT_THAT(journal, ElementsAre("Near:Click"));
}

}  // namespace
