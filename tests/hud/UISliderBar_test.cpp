/*
 * Checks the bar that shows a value and its maximum as a label and a fill. InitSliderSetting
 * chooses the label by kind and sets the bar to its maximum, and SetSliderValue then changes the
 * value alone. No frame is run, so both calls must take effect at once.
 */
#include "heroes/UISliderBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/engine_fixture_min.h"

namespace {

TEST(UISliderBar, InitialisingAndSettingValues) {
    struct Case {
        const char* what;
        int kind;
        float max;
        std::optional<float> value;
        std::string text;
        float fill;
    };
    // Only the text is rounded: 99.5 shows as 100 while the fill stays 99.5 / 150. A value of 180
    // over 150 keeps its number and only the fill is limited, but a negative one shows as 0. A
    // maximum of 0 must not lead to a division.
    const Case cases[] = {
        {"a new hit point bar is full", 0, 100, std::nullopt, "HP:100/100", 1.0f},
        {"a new SP bar", 1, 150, std::nullopt, "SP:150/150", 1.0f},
        {"another kind keeps the label as it was", 2, 100, std::nullopt, ":100/100", 1.0f},
        {"a negative value shows 0 and an empty fill", 0, 100, -5.0f, "HP:0/100", 0.0f},
        {"99.5 goes to the even 100", 1, 150, 99.5f, "SP:100/150", 99.5f / 150.0f},
        {"a part of the bar", 0, 250, 60.0f, "HP:60/250", 0.24f},
        {"the maximum rounds halves to even too", 0, 2.5f, 0.5f, "HP:0/2", 0.2f},
        {"above the maximum the fill stays full", 1, 150, 180.0f, "SP:180/150", 1.0f},
        {"a maximum of 0 shows an empty fill", 0, 0, 0.0f, "HP:0/0", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps a label from an earlier row out of the one that expects
        // none.
        hud_tests::MiniWorld world;
        engine::GameObject& o = world.engine.scene().CreateGameObject("Bar");
        auto& bar = o.AddComponent<UISliderBar>();
        bar.SliderText = &world.engine.scene().CreateGameObject("Text", &o).AddComponent<engine::Text>();
        bar.SliderBar = &world.engine.scene().CreateGameObject("Fill", &o).AddComponent<engine::Image>();
        // No row expects 0.3, so a fill that the bar failed to write would show.
        bar.SliderBar->SetFillAmount(0.3f);
        bar.InitSliderSetting(c.kind, c.max);
        if (c.value) bar.SetSliderValue(*c.value);
        EXPECT_EQ(bar.SliderText->text, c.text);
        EXPECT_FLOAT_EQ(bar.SliderBar->fillAmount(), c.fill);
    }
}

TEST(UISliderBar, TheLabelStaysAcrossValues) {
    hud_tests::MiniWorld world;
    auto& bar = world.engine.scene().CreateGameObject("Bar").AddComponent<UISliderBar>();
    EXPECT_EQ(bar.m_MaxHp, 1.0f);
    EXPECT_EQ(bar.BaseText, "");
    // Neither the text nor the image is connected here, and both calls must still work.
    bar.InitSliderSetting(1, 150);
    bar.SetSliderValue(40);
    EXPECT_EQ(bar.BaseText, "SP");
    // Kind 7 has no label of its own, so "SP" stays while the maximum changes.
    bar.InitSliderSetting(7, 90);
    EXPECT_EQ(bar.BaseText, "SP");
    EXPECT_EQ(bar.m_MaxHp, 90.0f);
}

}  // namespace
