/*
 * Checks how UI canvases are sized, placed, ordered and searched for the graphic under a point.
 * Screen canvases are tested by changing the screen size and reading the resulting scale and size;
 * a world canvas hangs above a hero and is viewed through a camera, with points converted both
 * ways. The later tests build small trees of images and check the draw order, the alpha and
 * raycast rules of groups, and that the one-pass element list and the hit test agree with slower,
 * direct ways of getting the same answer.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/ui_fixture.h"

namespace {

using engine::Canvas;
using engine::Vec2;
using engine::Vec3;

class CanvasTest : public ::testing::Test, public testing_support::UiFixture {
  protected:
    // A hero at (2, 0, 0) with a 200 x 100 world canvas two units above it, seen
    // from behind and above.
    Canvas& HeroCanvas() {
        // The camera stands at the first point and looks towards the second; tests below rely on
        // this position for distances and for what counts as behind.
        MakeMainCamera({0.0f, 3.0f, -10.0f}, {0.0f, 1.0f, 0.0f});
        engine::GameObject& hero = Make("Hero");
        hero.transform().SetPosition({2.0f, 0.0f, 0.0f});
        engine::GameObject& ui = Make("HeroWorldUI", &hero);
        ui.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        // At 0.009 per unit the 200 x 100 canvas is 1.8 wide and 0.9 high in the world.
        ui.transform().SetLocalScale(Vec3(0.009f));
        ui.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 100.0f};
        auto& canvas = ui.AddComponent<Canvas>();
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        return canvas;
    }
};

struct ScaleCase {
    int width, height;
    float match;
    float factor;
};

TEST_F(CanvasTest, ScreenCanvasScalesWithTheScreenByWidthOrHeight) {
    const ScaleCase cases[] = {
        {1280, 720, 0.5f, 1.0f},       {1920, 1080, 0.5f, 1.5f},
        {640, 360, 0.5f, 0.5f},        {800, 600, 0.0f, 0.625f},
        {800, 600, 1.0f, 0.8333333f},  {800, 600, 0.5f, 0.7216878f},  // sqrt(0.625 * 0.8333)
        {2560, 720, 0.5f, 1.4142136f},                                // twice as wide, as high: sqrt(2)
    };
    Canvas& canvas = MakeCanvas("Canvas");
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        SetScreen(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f);
        // The canvas size is the screen divided by the factor: 800 x 600 at 0.625 gives 1280 x 960
        // units.
        EXPECT_NEAR(canvas.size().x, static_cast<float>(c.width) / c.factor, 1e-2f);
        EXPECT_NEAR(canvas.size().y, static_cast<float>(c.height) / c.factor, 1e-2f);
    }
    // The screen is still 2560 x 720 from the last case; at constant pixel size one unit is one
    // pixel, so the canvas has that same size.
    canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_EQ(canvas.size(), Vec2(2560.0f, 720.0f));
}

// Expand keeps the whole reference size on every screen: the extra room goes to one side.
TEST_F(CanvasTest, AnExpandingCanvasIsNeverSmallerThanItsReferenceEitherWay) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.scaleMode = engine::CanvasScaleMode::Expand;
    struct Case {
        int width, height;
        Vec2 size;
    };
    // Expand uses the smaller of the two ratios. For 960 x 720 these are 0.75 and 1, so 0.75 is
    // taken and the canvas becomes 1280 x 960. For 2560 x 1080 they are 2 and 1.5, which gives
    // 1706.667 x 720.
    for (const Case& c :
         {Case{1280, 720, {1280, 720}}, Case{960, 720, {1280, 960}}, Case{1280, 1024, {1280, 1024}},
          Case{640, 360, {1280, 720}}, Case{2560, 1080, {1706.667f, 720}}}) {
        SetScreen(c.width, c.height);
        EXPECT_NEAR(canvas.size().x, c.size.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.size().y, c.size.y, 0.01f) << c.width << "x" << c.height;
    }
}

TEST_F(CanvasTest, WorldCanvasCornersFollowTheHeroAndProjectThroughTheMainCamera) {
    Canvas& canvas = HeroCanvas();
    auto* rt = canvas.gameObject().GetComponent<engine::RectTransform>();
    const auto world = rt->WorldCorners();
    // 200 x 100 units at 0.009 per unit, centred two units above the hero.
    const Vec3 expected_world[] = {
        {1.1f, 1.55f, 0.0f}, {1.1f, 2.45f, 0.0f}, {2.9f, 2.45f, 0.0f}, {2.9f, 1.55f, 0.0f}};
    const engine::Camera* camera = engine::Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    const auto screen = rt->ScreenCorners();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(world[i].x, expected_world[i].x, 1e-4f);
        EXPECT_NEAR(world[i].y, expected_world[i].y, 1e-4f);
        EXPECT_NEAR(world[i].z, expected_world[i].z, 1e-4f);
        const Vec3 projected = camera->WorldToScreenPoint(world[i]);
        EXPECT_NEAR(screen[i].x, projected.x, 1e-3f);
        EXPECT_NEAR(screen[i].y, projected.y, 1e-3f);
        // A positive z means the corner lies in front of the camera.
        EXPECT_GT(screen[i].z, 0.0f);
    }
    // Right of the screen centre, as the hero is right of where the camera looks.
    EXPECT_GT(rt->screenRect().x, 640.0f);
}

TEST_F(CanvasTest, WorldCanvasPointsRoundTripThroughTheScreen) {
    Canvas& canvas = HeroCanvas();
    // The last point lies outside the 200 x 100 rectangle on purpose: the conversion works on the
    // canvas's whole plane and does not reject points beyond its edges.
    for (const Vec2 point :
         {Vec2(10.0f, 10.0f), Vec2(100.0f, 50.0f), Vec2(190.0f, 95.0f), Vec2(-30.0f, 120.0f)}) {
        const Vec3 screen = canvas.CanvasToScreen(point);
        Vec2 back;
        float distance = 0.0f;
        ASSERT_TRUE(canvas.ScreenToCanvas(Vec2(screen), &back, &distance));
        EXPECT_NEAR(back.x, point.x, 0.05f);
        EXPECT_NEAR(back.y, point.y, 0.05f);
        // The distance is measured in world units from the camera's position, (0, 3, -10), to the
        // point on the canvas.
        EXPECT_NEAR(distance, glm::length(canvas.CanvasToWorld(point) - Vec3(0.0f, 3.0f, -10.0f)), 1e-3f);
    }
}

TEST_F(CanvasTest, WorldCanvasBehindTheCameraOrWithoutOneIsNeverHit) {
    Canvas& canvas = HeroCanvas();
    Vec2 point;
    // Taken while the canvas is visible and then reused, so the later calls differ only in where
    // the hero and the camera are.
    const Vec2 centre = Vec2(canvas.CanvasToScreen({100.0f, 50.0f}));
    ASSERT_TRUE(canvas.ScreenToCanvas(centre, &point));

    // Moving the hero carries its child canvas along to z = -20, while the camera stays at -10
    // looking towards positive z.
    canvas.gameObject().parent()->transform().SetPosition({2.0f, 0.0f, -20.0f});  // behind the camera
    EXPECT_FALSE(canvas.ScreenToCanvas(centre, &point));
    EXPECT_LT(canvas.CanvasToScreen({100.0f, 50.0f}).z, 0.0f);

    canvas.gameObject().parent()->transform().SetPosition({2.0f, 0.0f, 0.0f});
    engine::Camera::Main(scene())->gameObject().SetActive(false);
    EXPECT_FALSE(canvas.ScreenToCanvas(centre, &point));

    // A camera of its own serves when there is no main camera.
    engine::GameObject& own = Make("Own camera");
    own.transform().SetPosition({0.0f, 3.0f, -10.0f});
    own.transform().LookAt({0.0f, 1.0f, 0.0f});
    // This camera has the same pose as the one switched off, so the same pixel must lead back to
    // the middle of the canvas, x = 100.
    canvas.worldCamera = &own.AddComponent<engine::Camera>();
    EXPECT_TRUE(canvas.ScreenToCanvas(centre, &point));
    EXPECT_NEAR(point.x, 100.0f, 0.05f);
}

TEST_F(CanvasTest, DrawOrderPutsWorldCanvasesFirstThenScreenCanvasesBySortingOrder) {
    Canvas& hud = MakeCanvas("Hud", 0);
    Canvas& back = MakeCanvas("Back", -1);
    Canvas& windows = MakeCanvas("Windows", 0);  // same order as Hud, enabled later
    Canvas& off = MakeCanvas("Off", 9);
    off.SetEnabled(false);
    Canvas& hidden = MakeCanvas("Hidden", 8);
    hidden.gameObject().SetActive(false);
    Canvas& world = HeroCanvas();
    // The high order would put it last among screen canvases; that it still comes first shows that
    // the kind of canvas is compared before the sorting order.
    world.sortingOrder = 50;
    engine::GameObject& inner = Make("Inner", &hud.gameObject());
    // A canvas nested inside another is not listed on its own, so even an order of 100 adds no
    // entry.
    inner.AddComponent<Canvas>().sortingOrder = 100;  // part of Hud

    // Hud and Windows share order 0, and the tie goes to the one enabled earlier.
    const std::vector<Canvas*> order = engine.Service<engine::CanvasRegistry>().DrawOrder(scene());
    EXPECT_EQ(order, (std::vector<Canvas*>{&world, &back, &hud, &windows}));

    off.SetEnabled(true);
    // Hiding Hud also takes the nested canvas out of play, and it must not surface as a canvas of
    // its own. Off now takes part and comes last with its order of 9.
    hud.gameObject().SetActive(false);
    EXPECT_EQ(engine.Service<engine::CanvasRegistry>().DrawOrder(scene()),
              (std::vector<Canvas*>{&world, &back, &windows, &off}));
}

TEST_F(CanvasTest, GraphicsComeParentsFirstThenChildrenInSiblingOrder) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& panel = MakeImage("Panel", canvas.gameObject(), {0, 0, 100, 100});
    auto& first = MakeImage("First", panel.gameObject(), {0, 0, 10, 10});
    auto& inside = MakeImage("Inside", first.gameObject(), {0, 0, 5, 5});
    auto& second = MakeImage("Second", panel.gameObject(), {0, 0, 10, 10});
    MakeImage("Hidden", panel.gameObject(), {0, 0, 10, 10}).gameObject().SetActive(false);
    MakeImage("Disabled", panel.gameObject(), {0, 0, 10, 10}).SetEnabled(false);

    // The walk goes depth first: Inside comes straight after its parent First and before First's
    // sibling Second. The inactive object and the disabled image are left out.
    EXPECT_EQ(canvas.Graphics(), (std::vector<engine::Graphic*>{&panel, &first, &inside, &second}));
    // Changing the sibling order must show in the next call, with First and its child staying
    // together.
    second.gameObject().SetAsFirstSibling();
    EXPECT_EQ(canvas.Graphics(), (std::vector<engine::Graphic*>{&panel, &second, &first, &inside}));
}

TEST_F(CanvasTest, CanvasGroupsMultiplyAlphaUntilOneIgnoresTheGroupsAbove) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& window = MakeImage("Window", canvas.gameObject(), {0, 0, 100, 100});
    auto& panel = MakeImage("Panel", window.gameObject(), {0, 0, 50, 50});
    auto& icon = MakeImage("Icon", panel.gameObject(), {0, 0, 10, 10});
    icon.color.a = 0.5f;
    auto& outer = window.gameObject().AddComponent<engine::CanvasGroup>();
    outer.alpha = 0.5f;
    outer.interactable = false;
    auto& inner = panel.gameObject().AddComponent<engine::CanvasGroup>();
    inner.alpha = 0.4f;

    // The graphic's own colour alpha counts too: 0.5 (window) * 0.4 (panel) * 0.5 (icon) = 0.1.
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.5f * 0.4f * 0.5f);
    EXPECT_FALSE(engine::CanvasGroup::InteractableAt(icon.gameObject()));
    // The walk up from the icon now ends at the panel, so neither the window's alpha nor its
    // interactable flag reaches the icon.
    inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.4f * 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(icon.gameObject()));
    // Disabling the group also switches off its ignoreParentGroups, so the window's group applies
    // again: 0.5 * 0.5 = 0.25, and not interactable.
    inner.SetEnabled(false);  // a disabled group does nothing
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.5f * 0.5f);
    EXPECT_FALSE(engine::CanvasGroup::InteractableAt(icon.gameObject()));
}

TEST_F(CanvasTest, ElementsInOnePassMatchEachGraphicsOwnLayout) {
    // Both ratios to 1280 x 720 are 1.5 here, so mixing up pixels and canvas units would show.
    SetScreen(1920, 1080);
    Canvas& canvas = MakeCanvas("Canvas");
    auto& window = MakeImage("Window", canvas.gameObject(), {100, 100, 400, 300});
    // Uneven scale makes a swap of the axes, or a parent scale left out for the children, visible
    // in the rectangles.
    window.gameObject().transform().SetLocalScale({1.5f, 0.5f, 1.0f});
    auto& group = window.gameObject().AddComponent<engine::CanvasGroup>();
    group.alpha = 0.5f;
    engine::GameObject& list = Make("List", &window.gameObject());  // fills the window
    list.AddComponent<engine::VerticalLayoutGroup>().spacing = 3.0f;
    // The rows differ in height (20, 21 and 22), so each row's place depends on the real heights
    // of those before it.
    for (int i = 0; i < 3; ++i)
        MakeImage("Row", list, {0, 0, 50, 20.0f + static_cast<float>(i)});
    auto& hidden = MakeImage("Hidden", window.gameObject(), {10, 10, 20, 20});
    auto& shut = hidden.gameObject().AddComponent<engine::CanvasGroup>();
    shut.blocksRaycasts = false;
    shut.ignoreParentGroups = true;

    const std::vector<engine::CanvasElement> elements = canvas.Elements();
    // The window, three rows and Hidden make five. The list has no graphic and so no element, and
    // Hidden is active here in spite of its name.
    ASSERT_EQ(elements.size(), 5u);
    for (const engine::CanvasElement& e : elements) {
        SCOPED_TRACE(e.graphic->gameObject().name());
        const engine::Rect own = e.graphic->placement().CanvasRect();
        const engine::Rect passed = e.placement.CanvasRect();
        EXPECT_FLOAT_EQ(passed.x, own.x);
        EXPECT_FLOAT_EQ(passed.y, own.y);
        EXPECT_FLOAT_EQ(passed.width, own.width);
        EXPECT_FLOAT_EQ(passed.height, own.height);
        // The pass carries group state down from the parents, while AlphaAt works it out for a
        // single object; both must agree.
        EXPECT_FLOAT_EQ(e.groupAlpha, engine::CanvasGroup::AlphaAt(e.graphic->gameObject()));
        EXPECT_EQ(e.raycastsAllowed, engine::CanvasGroup::RaycastsAllowedAt(e.graphic->gameObject()));
    }
    // Index 1 is the first row, which takes its 0.5 from the window's group two levels up.
    EXPECT_FLOAT_EQ(elements[1].groupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(elements.back().groupAlpha, 1.0f);  // ignores the window's group
    EXPECT_FALSE(elements.back().raycastsAllowed);
}

// The hit test's walk gives what the drawing order says: the last element under the
// point that takes raycasts, through overlaps, children drawn over their parents, a
// layout group, a scaled window, groups that block raycasts or ignore those above,
// hidden, disabled and pass-through graphics.
TEST_F(CanvasTest, TheTopmostTargetIsTheLastHitOfTheDrawingOrder) {
    SetScreen(1920, 1080);
    Canvas& canvas = MakeCanvas("Canvas");
    auto& back = MakeImage("Back", canvas.gameObject(), {0, 0, 1280, 720});
    auto& window = MakeImage("Window", canvas.gameObject(), {100, 100, 400, 300});
    window.gameObject().transform().SetLocalScale({1.5f, 0.5f, 1.0f});
    engine::GameObject& list = Make("List", &window.gameObject());
    list.AddComponent<engine::VerticalLayoutGroup>().spacing = 3.0f;
    for (int i = 0; i < 3; ++i)
        MakeImage("Row", list, {0, 0, 50, 20.0f + static_cast<float>(i)});
    auto& badge = MakeImage("Badge", window.gameObject(), {20, 20, 60, 60});
    MakeImage("BadgeMark", badge.gameObject(), {30, 30, 10, 10});
    auto& closed = MakeImage("Closed", canvas.gameObject(), {300, 200, 300, 300});
    // The group shuts Closed and what lies under it out of the hit test, although they are still
    // drawn.
    closed.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    auto& reopened = MakeImage("Reopened", closed.gameObject(), {10, 10, 80, 80});
    // Ignoring the groups above lets this image take raycasts again inside a closed parent, so a
    // search may not skip a whole branch just because its root is shut.
    reopened.gameObject().AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
    MakeImage("ClosedChild", closed.gameObject(), {150, 150, 80, 80});
    MakeImage("PassThrough", canvas.gameObject(), {50, 50, 200, 200}).raycastTarget = false;
    MakeImage("Hidden", canvas.gameObject(), {60, 60, 200, 200}).gameObject().SetActive(false);
    MakeImage("Disabled", canvas.gameObject(), {70, 70, 200, 200}).SetEnabled(false);

    // The plain reference answer: elements are listed in drawing order, so walking backwards meets
    // the topmost first, and the first one that passes the three checks wins. It returns null when
    // nothing is hit.
    const auto by_elements = [&](Vec2 point) -> engine::Graphic* {
        const std::vector<engine::CanvasElement> elements = canvas.Elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (it->graphic->raycastTarget && it->raycastsAllowed &&
                it->placement.CanvasRect().Contains(point))
                return it->graphic;
        return nullptr;
    };
    std::set<engine::Graphic*> seen;
    // Points are in canvas units, and the grid starts and ends outside the 1280 x 720 background
    // so that misses are tested too. A step of 7 gives 188 x 108 points.
    for (float x = -10.0f; x < 1300.0f; x += 7.0f) {
        for (float y = -10.0f; y < 740.0f; y += 7.0f) {
            engine::Graphic* expected = by_elements({x, y});
            ASSERT_EQ(canvas.TopmostTargetAt({x, y}), expected) << x << "," << y;
            // Collects the distinct answers, so the checks after the loop can show that the grid
            // really reached different graphics and did not just compare the background with
            // itself.
            seen.insert(expected);
        }
    }
    // The grid met the background, the window, a row, the badge, its mark, the reopened
    // child and nothing at all.
    EXPECT_GE(seen.size(), 7u);
    EXPECT_TRUE(seen.count(&back) && seen.count(&reopened) && seen.count(nullptr));
}

}  // namespace
