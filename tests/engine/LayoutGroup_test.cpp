/*
 * Checks where vertical and horizontal layout groups place the children of a box, by comparing
 * canvas rectangles with positions worked out by hand. Each test adds a group to the fixture's
 * box, changes its settings or the order of the siblings, and reads the rectangles straight away.
 * No frame runs in between, so the layout has to be up to date whenever a rectangle or a raycast
 * asks for it. Canvas y grows upward, which is why a vertical stack counts down from the top edge
 * at 400.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

class LayoutGroupTest : public ::testing::Test, public testing_support::UiFixture {
  protected:
    // A 200 x 300 container at (100, 100) with children 30, 40 and 50 high.
    LayoutGroupTest()
        : canvas(MakeCanvas("Canvas")), box(MakeRect("Box", canvas.gameObject(), {100, 100, 200, 300})) {
        // All three start in the same corner of the box and overlap until a group spreads them
        // out.
        for (const auto& [name, height] : {std::pair{"A", 30.0f}, {"B", 40.0f}, {"C", 50.0f}})
            children.push_back(&MakeRect(name, box.gameObject(), {0, 0, 80, height}));
    }
    // Follows the order of creation, A, B, C, whatever the sibling order is at the moment.
    std::vector<Rect> Rects() const {
        std::vector<Rect> out;
        out.reserve(children.size());
        for (const RectTransform* c : children)
            out.push_back(c->canvasRect());
        return out;
    }
    std::vector<std::string> OrderTopToBottom() const {
        std::vector<const RectTransform*> sorted(children.begin(), children.end());
        std::sort(sorted.begin(), sorted.end(), [](const RectTransform* a, const RectTransform* b) {
            // The larger y is higher on the canvas, so descending order reads from top to bottom.
            return a->canvasRect().y > b->canvasRect().y;
        });
        std::vector<std::string> names;
        names.reserve(sorted.size());
        for (const RectTransform* c : sorted)
            names.push_back(c->gameObject().name());
        return names;
    }

    engine::Canvas& canvas;
    RectTransform& box;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksTopToBottomWithPaddingAndSpacing) {
    auto& group = box.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.padding = {10, 20, 5, 0};  // left, right, top, bottom
    group.spacing = 4;
    // Top of the box is at 400: A 395..365, B 361..321, C 317..267; width 200 - 30.
    EXPECT_EQ(Rects(), (std::vector<Rect>{{110, 365, 170, 30}, {110, 321, 170, 40}, {110, 267, 170, 50}}));
    // The width counts the children's own 80 and not the stretched 170, plus 10 and 20 of padding.
    // The height is 120 of children, two gaps of 4 and the top padding of 5, so 133.
    EXPECT_EQ(group.ContentSize(), Vec2(80 + 30, 30 + 40 + 50 + 2 * 4 + 5));

    // Children that keep their width line up by the alignment.
    group.fitChildrenAcross = false;
    // The right edge of the box is 300; less 20 of padding and a width of 80, the child starts at
    // 200.
    group.childAlignment = engine::TextAnchor::UpperRight;
    EXPECT_EQ(children[0]->canvasRect(), (Rect{200, 365, 80, 30}));
    // Between the paddings the row runs from 110 to 280, so its middle is 195 and an 80 wide child
    // starts at 155. The bottom padding is 0, so C rests on y 100.
    group.childAlignment = engine::TextAnchor::LowerCenter;  // the block sits on the bottom
    EXPECT_EQ(children[2]->canvasRect(), (Rect{155, 100, 80, 50}));
}

TEST_F(LayoutGroupTest, MovingChildrenFirstOrLastReordersTheStack) {
    box.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    EXPECT_EQ(OrderTopToBottom(), (std::vector<std::string>{"A", "B", "C"}));
    children[2]->gameObject().SetAsFirstSibling();
    EXPECT_EQ(OrderTopToBottom(), (std::vector<std::string>{"C", "A", "B"}));
    // C, 50 high, now hangs from the top edge at 400.
    EXPECT_EQ(children[2]->canvasRect().y, 400.0f - 50.0f);
    children[0]->gameObject().SetAsLastSibling();
    EXPECT_EQ(OrderTopToBottom(), (std::vector<std::string>{"C", "B", "A"}));

    // A hidden child leaves no gap.
    children[1]->gameObject().SetActive(false);
    // The order is C, B, A with B hidden, so A moves up directly under C, to 320.
    EXPECT_EQ(children[0]->canvasRect().y, 400.0f - 50.0f - 30.0f);
}

TEST_F(LayoutGroupTest, ClicksFollowTheReorderedStack) {
    box.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // The images give the raycast something to hit.
    for (RectTransform* c : children)
        c->gameObject().AddComponent<engine::Image>();
    children[2]->gameObject().SetAsFirstSibling();
    // With C first it covers y 350 to 400 and A covers 320 to 350. In the old order both points
    // would have found other children.
    EXPECT_EQ(&events().Raycast({150, 390})->gameObject(), &children[2]->gameObject());
    EXPECT_EQ(&events().Raycast({150, 340})->gameObject(), &children[0]->gameObject());
}

TEST_F(LayoutGroupTest, HorizontalGroupLinesUpLeftToRight) {
    auto& group = box.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    for (RectTransform* c : children)
        c->sizeDelta.x = 50;
    group.spacing = 10;
    group.padding.left = 5;
    group.fitChildrenAcross = false;
    group.childAlignment = engine::TextAnchor::MiddleLeft;
    // Across, each child starts 60 after the one before: 105, 165, 225. Upright, each is centred
    // on the box's middle at 250, so heights 30, 40 and 50 start at 235, 230 and 225.
    EXPECT_EQ(Rects(), (std::vector<Rect>{{105, 235, 50, 30}, {165, 230, 50, 40}, {225, 225, 50, 50}}));
    // Along the row the widths, two gaps and the left padding add up to 175; across it the tallest
    // child counts.
    EXPECT_EQ(group.ContentSize(), Vec2(5 + 150 + 20, 50));
    // Switched off, the children go back to their own anchors.
    group.SetEnabled(false);
    // The position returns to the box's corner, while the width of 50 stays because the test set
    // it on the child itself.
    EXPECT_EQ(children[1]->canvasRect(), (Rect{100, 100, 50, 40}));
}

}  // namespace
