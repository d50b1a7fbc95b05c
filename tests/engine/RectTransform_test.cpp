/*
 * Checks where a rectangle ends up in canvas units and in screen pixels, given its anchors, pivot,
 * size, offset and the scale of its parents. A table of layouts runs at the reference size, at a
 * uniformly larger size and at another aspect ratio; the remaining tests cover nesting, edge
 * setters and conversion from screen points. Tests that need another screen size set it before
 * they create the canvas. Y grows upwards, so an anchor of 1 is the top or right edge.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectPlacement.h"
#include "support/ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct LayoutCase {
    const char* name;
    // Anchors are fractions of the parent, and size_delta is added to the span between them. For
    // "stretched with margins" the size is 1280 - 40 = 1240 by 720 - 60 = 660, and the pivot lies
    // at 640 - 10 = 630, 360 - 10 = 350. Subtracting half the size gives the lower left corner 10,
    // 20.
    Vec2 anchor_min, anchor_max, pivot, size_delta, anchored_position;
    Rect expected;  // canvas units on the 1280 x 720 reference canvas
};

// Anchor, pivot and offset combinations on the reference canvas.
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
    {"centred and moved",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {30, -40},
     {620, 295, 100, 50}},
    {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {1070, 600, 200, 100}},
    {"top left, pivot at top left", {0, 1}, {0, 1}, {0, 1}, {100, 100}, {15, -15}, {15, 605, 100, 100}},
    {"pivot away from the anchor", {0, 0}, {0, 0}, {1, 1}, {100, 100}, {300, 200}, {200, 100, 100, 100}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10}, {10, 20, 1240, 660}},
    {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {-100, 80}, {0, 10}, {50, 10, 1180, 80}},
    {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {640, 0, 640, 720}},
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase>, public testing_support::UiFixture {
  protected:
    // Builds the element for the current parameter directly under a new canvas, so its parent
    // rectangle is the whole canvas.
    RectTransform& Element() {
        auto& canvas = MakeCanvas("Canvas");
        auto& rt = Make("Element", &canvas.gameObject()).AddComponent<RectTransform>();
        const LayoutCase& c = GetParam();
        rt.SetAnchors(c.anchor_min, c.anchor_max);
        rt.pivot = c.pivot;
        rt.sizeDelta = c.size_delta;
        rt.anchoredPosition = c.anchored_position;
        return rt;
    }
};

TEST_P(RectLayoutTest, ReferenceResolutionGivesCanvasUnitsAsPixels) {
    RectTransform& rt = Element();
    ExpectRect(rt.canvasRect(), GetParam().expected);
    ExpectRect(rt.screenRect(), GetParam().expected);
}

TEST_P(RectLayoutTest, FullHdScalesEverythingByOneAndAHalf) {
    // 1920 / 1280 and 1080 / 720 are both 1.5, so the canvas keeps its 1280 x 720 units and only
    // the pixel rectangle grows.
    SetScreen(1920, 1080);
    RectTransform& rt = Element();
    const Rect e = GetParam().expected;
    ExpectRect(rt.canvasRect(), e);
    ExpectRect(rt.screenRect(), {e.x * 1.5f, e.y * 1.5f, e.width * 1.5f, e.height * 1.5f});
}

TEST_P(RectLayoutTest, FourByThreeScreenKeepsAnchorsOnTheScreenEdges) {
    SetScreen(800, 600);
    RectTransform& rt = Element();
    // Width ratio 0.625 and height ratio 5/6 blended halfway on a log scale.
    const float factor = std::sqrt(0.625f * (600.0f / 720.0f));
    // The factor is about 0.722, so the canvas measures about 1108.5 x 831.4 units. The table's
    // expected rectangle no longer applies and is worked out again from the anchors.
    const Vec2 canvas(800.0f / factor, 600.0f / factor);
    const LayoutCase& c = GetParam();
    const Vec2 lo = c.anchor_min * canvas;
    const Vec2 hi = c.anchor_max * canvas;
    const Vec2 size = hi - lo + c.size_delta;
    // The pivot point is placed first, at the pivot's fraction of the anchor span plus the offset;
    // the corner then follows by stepping back the pivot's share of the size.
    const Vec2 pivot_at = lo + (hi - lo) * c.pivot + c.anchored_position;
    const Vec2 min = pivot_at - size * c.pivot;
    ExpectRect(rt.canvasRect(), {min.x, min.y, size.x, size.y});
    ExpectRect(rt.screenRect(), {min.x * factor, min.y * factor, size.x * factor, size.y * factor});
}

INSTANTIATE_TEST_SUITE_P(Anchors, RectLayoutTest, ::testing::ValuesIn(kLayoutCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest accepts only letters, digits and underscores here, and names must stay unique
    // after the replacement. "top right corner" becomes top_right_corner.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class RectTransformTest : public ::testing::Test, public testing_support::UiFixture {};

TEST_F(RectTransformTest, FourByThreeTopRightElementTouchesTheCorner) {
    SetScreen(800, 600);
    auto& canvas = MakeCanvas("Canvas");
    auto& rt = Make("Corner", &canvas.gameObject()).AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(1.0f), Vec2(1.0f));
    rt.pivot = Vec2(1.0f);
    const Rect r = rt.screenRect();
    EXPECT_NEAR(r.x + r.width, 800.0f, 1e-3f);
    EXPECT_NEAR(r.y + r.height, 600.0f, 1e-3f);
    // No size is set in this test, so the width relies on a new RectTransform being 100 units
    // wide.
    EXPECT_NEAR(r.width, 100.0f * canvas.scaleFactor(), 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
    auto& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.gameObject(), {100, 100, 400, 200});
    auto& child = Make("Child", &panel.gameObject()).AddComponent<RectTransform>();
    child.SetAnchors({0.5f, 0.5f}, {1.0f, 1.0f});  // upper right quarter
    child.sizeDelta = Vec2(0.0f);
    // The anchors span the upper right half of each side: 100 + 0.5 * 400 = 300 and 100 + 0.5 *
    // 200 = 200, with size 200 x 100.
    ExpectRect(child.canvasRect(), {300, 200, 200, 100});

    // Scaling the child shrinks it about its pivot (its centre here).
    child.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(child.canvasRect(), {350, 225, 100, 50});

    // Scaling the panel about its lower left pivot moves and shrinks the child too.
    panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The child's corner was 250, 125 away from the panel's pivot at 100, 100. Both that distance
    // and the child's 100 x 50 size double.
    ExpectRect(child.canvasRect(), {100 + 2 * 250, 100 + 2 * 125, 200, 100});
}

TEST_F(RectTransformTest, ObjectWithoutRectTransformFillsItsParent) {
    auto& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.gameObject(), {10, 20, 300, 100});
    engine::GameObject& group = Make("Group", &panel.gameObject());
    RectTransform& inner = MakeRect("Inner", group, {5, 5, 10, 10});
    ExpectRect(engine::RectPlacement::Of(group).CanvasRect(), {10, 20, 300, 100});
    // Inner's offset of 5, 5 counts from Panel's corner at 10, 20, since Group passes its parent's
    // rectangle on.
    ExpectRect(inner.canvasRect(), {15, 25, 10, 10});
}

TEST_F(RectTransformTest, OffsetsAndStretchKeepTheOtherEdgesInPlace) {
    auto& canvas = MakeCanvas("Canvas");
    RectTransform& rt = MakeRect("Panel", canvas.gameObject(), {100, 100, 200, 100});
    // Changing the pivot keeps anchoredPosition at 100, 100, so the rectangle itself moves to 50,
    // 25 and its upper right corner to 250, 125. SetOffsetMin then leaves 250 - 50 = 200 by 125 -
    // 80 = 45.
    rt.pivot = {0.25f, 0.75f};
    rt.SetOffsetMin({50, 80});
    ExpectRect(rt.canvasRect(), {50, 80, 200, 45});  // the upper right corner stays
    rt.SetOffsetMax({400, 300});
    ExpectRect(rt.canvasRect(), {50, 80, 350, 220});
    EXPECT_EQ(rt.offsetMin(), Vec2(50, 80));

    rt.Stretch({10, 20, 30, 40});  // left, right, top, bottom
    // The width is 1280 - 10 - 20 = 1250 and the height 720 - 30 - 40 = 650; y is the bottom
    // margin.
    ExpectRect(rt.canvasRect(), {10, 40, 1250, 650});
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnThePoint) {
    SetScreen(1920, 1080);
    auto& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.gameObject(), {100, 100, 400, 400});
    panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform& tip = MakeRect("Tip", panel.gameObject(), {0, 0, 50, 20});
    // A pivot may lie outside the rectangle. Here it is 0.4 * 20 = 8 units below the bottom edge,
    // which is 8 * 2 * 1.5 = 24 pixels after the panel and screen scales, so the rectangle starts
    // near y = 324.
    tip.pivot = {0.5f, -0.4f};

    tip.SetScreenPosition({960.0f, 300.0f});
    const Vec2 at = tip.screenPosition();
    EXPECT_NEAR(at.x, 960.0f, 1e-2f);
    EXPECT_NEAR(at.y, 300.0f, 1e-2f);
    // The pivot below the rectangle puts the rectangle above the point.
    EXPECT_GT(tip.screenRect().y, 300.0f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointMeasuresFromThePivot) {
    SetScreen(1920, 1080);
    auto& canvas = MakeCanvas("Canvas");
    RectTransform& rt = MakeRect("Panel", canvas.gameObject(), {100, 100, 200, 100});
    rt.pivot = {0.5f, 0.5f};  // centre now at canvas (200, 150) -> pixels (300, 225)
    rt.anchoredPosition = {200, 150};
    Vec2 local;
    // The offsets of 15 and -30 pixels are divided by the screen scale of 1.5, giving 10 and -20
    // units from the pivot.
    ASSERT_TRUE(rt.ScreenPointToLocalPoint({300.0f + 15.0f, 225.0f - 30.0f}, &local));
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, -20.0f, 1e-3f);
    EXPECT_TRUE(rt.ContainsScreenPoint({300.0f, 225.0f}));
    // Half the width is 100 units or 150 pixels, so 151 is just past the right edge.
    EXPECT_FALSE(rt.ContainsScreenPoint({300.0f + 151.0f, 225.0f}));
}

}  // namespace
