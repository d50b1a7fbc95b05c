// Buttons, toggles, sliders and images driven through the pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using ::testing::ElementsAre;

// UiFixture is a base class, so the engine and scene exist before the canvas member is initialized
// through MakeCanvas.
class WidgetsTest : public ::testing::Test, public testing_support::UiFixture {
  protected:
    WidgetsTest() : canvas(MakeCanvas("Canvas")) {}

    template <class W>
    W& Widget(const std::string& name, Rect r) {
        // Puts the widget on the same object as a new image with the given rectangle, directly
        // under the canvas.
        return MakeImage(name, canvas.gameObject(), r).gameObject().template AddComponent<W>();
    }

    engine::Canvas& canvas;
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhileInteractableAndShown) {
    auto& button = Widget<engine::Button>("Button", {100, 100, 200, 80});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ClickAt({150, 150});
    EXPECT_EQ(clicks, 1);

    engine::GameObject& o = button.gameObject();
    // One way to make the button deaf to clicks, paired with the step that takes it back.
    struct Blocker {
        const char* name;
        std::function<void()> apply, undo;
    };
    const Blocker blockers[] = {
        {"not interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
        {"object hidden", [&] { o.SetActive(false); }, [&] { o.SetActive(true); }},
        {"button disabled", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
        {"group not interactable", [&] { o.AddComponent<engine::CanvasGroup>().interactable = false; },
         [&] { o.GetComponent<engine::CanvasGroup>()->SetEnabled(false); }},
        {"parent hidden", [&] { canvas.gameObject().SetActive(false); },
         [&] { canvas.gameObject().SetActive(true); }},
    };
    // The cases share one button, so each undo must restore it fully before the next case. The
    // count stays at 1 while blocked, reaches 2 after the undo, and is set back to 1 for the next
    // round.
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        b.apply();
        ClickAt({150, 150});
        EXPECT_EQ(clicks, 1);
        b.undo();
        ClickAt({150, 150});
        EXPECT_EQ(clicks, 2);
        clicks = 1;
    }
}

TEST_F(WidgetsTest, ButtonStateFollowsThePointer) {
    auto& button = Widget<engine::Button>("Button", {100, 100, 200, 80});
    EXPECT_EQ(button.state(), engine::SelectionState::Normal);
    MoveTo({150, 150});
    EXPECT_EQ(button.state(), engine::SelectionState::Highlighted);
    Press({150, 150});
    EXPECT_EQ(button.state(), engine::SelectionState::Pressed);
    // The pointer hasn't moved off the button, so it falls back to Highlighted and not to Normal.
    Release();
    EXPECT_EQ(button.state(), engine::SelectionState::Highlighted);
    // No frame runs before the check: the state has to reflect the flag at once.
    button.interactable = false;
    EXPECT_EQ(button.state(), engine::SelectionState::Disabled);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndTellsItsListenersOfChanges) {
    auto& toggle = Widget<engine::Toggle>("Toggle", {100, 100, 50, 50});
    auto& check = MakeImage("Check", toggle.gameObject(), {0, 0, 50, 50});
    // The check mark is shown and hidden by enabling the image component, which is what the checks
    // below read.
    toggle.graphic = &check;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    ASSERT_TRUE(toggle.isOn());

    ClickAt({120, 120});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    ClickAt({120, 120});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    EXPECT_THAT(heard, ElementsAre(false, true));

    toggle.SetIsOn(true);  // no change, no call
    // The silent setter still updates the graphic. It also leaves the toggle off, so the next
    // SetIsOn(true) is a real change and adds the third entry.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    toggle.SetIsOn(true);
    EXPECT_THAT(heard, ElementsAre(false, true, true));

    toggle.interactable = false;
    ClickAt({120, 120});
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(WidgetsTest, SliderValueStaysInRangeAndNotifiesOnlyChanges) {
    auto& slider = Widget<engine::Slider>("Slider", {100, 100, 400, 20});
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    EXPECT_EQ(slider.minValue(), 0.0f);
    EXPECT_EQ(slider.maxValue(), 1.0f);

    // Order matters, as the values go to one slider in turn and a listener hears only differences.
    // The last 1.0 follows an infinity already clamped to 1.0, so six inputs give five calls.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f},
        {-1.0f, 0.0f},
        {2.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {1.0f, 1.0f},  // unchanged: not heard
    };
    for (const auto& [in, out] : cases) {
        slider.SetValue(in);
        EXPECT_EQ(slider.value(), out) << in;
    }
    EXPECT_THAT(heard, ElementsAre(0.3f, 0.0f, 1.0f, 0.0f, 1.0f));

    heard.clear();
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(slider.value(), 0.5f);
    slider.SetRange(0.0f, 10.0f);  // the value fits and stays
    EXPECT_EQ(slider.value(), 0.5f);
    // 0.5 in a range of 0 to 10 is 0.05 of the way.
    EXPECT_NEAR(slider.normalizedValue(), 0.05f, 1e-6f);
    slider.SetWholeNumbers(true);  // 0.5 goes to the even neighbour
    EXPECT_EQ(slider.value(), 0.0f);
    // A tie again: 3.5 lies between 3 and 4 and goes to the even 4.
    slider.SetValue(3.5f);
    EXPECT_EQ(slider.value(), 4.0f);
    // The current 4 is below the new minimum, so changing the range moves the value to 5 and
    // notifies.
    slider.SetRange(5.0f, 8.0f);
    EXPECT_EQ(slider.value(), 5.0f);
    EXPECT_THAT(heard, ElementsAre(0.0f, 4.0f, 5.0f));
}

TEST_F(WidgetsTest, PressingAndDraggingOnASliderSetsItFromThePointer) {
    auto& slider = Widget<engine::Slider>("Slider", {100, 100, 400, 20});  // track x 100..500
    auto& fill_area = MakeRect("Fill Area", slider.gameObject(), {0, 0, 400, 20});
    auto& fill = MakeRect("Fill", fill_area.gameObject(), {0, 0, 0, 0});
    // Starts as a strip of no width at the left edge, as high as its parent. The slider then shows
    // its value by moving the horizontal anchors.
    fill.SetAnchors(Vec2(0.0f), Vec2(0.0f, 1.0f));
    slider.fillRect = &fill;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // (200 - 100) / 400 = 0.25: a press alone sets the value, before any movement.
    Press({200, 110});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    MoveTo({400, 115});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.75f);
    // 0.75 of the 400 unit wide area is 300.
    EXPECT_NEAR(fill.screenRect().width, 300.0f, 1e-3f);
    MoveTo({900, 300});  // far off the slider, still dragging it
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    Release();
    MoveTo({300, 110});  // hovering alone changes nothing
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_THAT(heard, ElementsAre(0.25f, 0.75f, 1.0f));

    slider.direction = engine::SliderDirection::RightToLeft;
    // The direction is mirrored: a quarter from the left is 1 - 0.25 = 0.75, and the fill now
    // spans from anchor 0.25 to the right edge at 1.
    ClickAt({200, 110});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);

    slider.interactable = false;
    // x = 450 would give 1 - 0.875 = 0.125 if the slider still took input.
    ClickAt({450, 110});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
}

TEST_F(WidgetsTest, FillAmountIsClampedAndCutsTheImage) {
    auto& bar = MakeImage("Bar", canvas.gameObject(), {0, 0, 200, 20});
    // Out of range amounts go to the nearest end and NaN counts as empty, so the width computed
    // from the amount stays finite.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f},
        {-0.5f, 0.0f},
        {1.5f, 1.0f},
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // an HP bar with a maximum of 0
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const auto& [in, out] : cases) {
        bar.SetFillAmount(in);
        EXPECT_EQ(bar.fillAmount(), out) << in;
    }

    const Rect full{10, 20, 200, 40};
    bar.SetFillAmount(0.25f);
    EXPECT_EQ(bar.VisibleRect(full), full);  // a simple image shows everything
    bar.type = engine::ImageType::Filled;
    // A quarter of the width of 200 is 50, kept at the left edge.
    EXPECT_EQ(bar.VisibleRect(full), (Rect{10, 20, 50, 40}));
    // Origin 1 keeps the far end: x = 10 + 200 - 50 = 160.
    bar.fillOrigin = 1;
    EXPECT_EQ(bar.VisibleRect(full), (Rect{160, 20, 50, 40}));
    // The cut now applies to the height, 40 * 0.25 = 10. With origin 1 still set, y = 20 + 40 - 10
    // = 50; origin 0 puts it back at 20.
    bar.fillMethod = engine::FillMethod::Vertical;
    EXPECT_EQ(bar.VisibleRect(full), (Rect{10, 50, 200, 10}));
    bar.fillOrigin = 0;
    EXPECT_EQ(bar.VisibleRect(full), (Rect{10, 20, 200, 10}));
}

TEST_F(WidgetsTest, NativeSizeTakesTheSpritesPixels) {
    auto& icon = MakeImage("Icon", canvas.gameObject(), {0, 0, 10, 10});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = 64;
    sprite->height = 32;
    icon.sprite = sprite;
    // Replaces the 10 by 10 size given at creation with the sprite's 64 by 32.
    icon.SetNativeSize();
    EXPECT_EQ(icon.rectTransform()->sizeDelta, Vec2(64, 32));
}

}  // namespace
