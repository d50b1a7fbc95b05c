/*
 * Draws a value against a stored maximum as a fill and a label. InitSliderSetting comes first,
 * because SetSliderValue divides by the maximum it stores.
 */
#include "heroes/UISliderBar.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UISliderBar::InitSliderSetting(int kind, float max) {
    m_MaxHp = max;
    if (kind == kHpBar) BaseText = "HP";
    if (kind == kSpBar) BaseText = "SP";
    if (SliderBar) SliderBar->SetFillAmount(1.0f);
    ShowText(max);
}

void UISliderBar::SetSliderValue(float value) {
    value = std::max(value, 0.0f);
    // A maximum of 0 gives no number; the image shows that as an empty fill.
    if (SliderBar) SliderBar->SetFillAmount(value / m_MaxHp);
    ShowText(value);
}

// Halves round to the even neighbour: 62.5 of 100 reads "HP:62/100", while the fill gets the
// unrounded 0.625.
void UISliderBar::ShowText(float value) {
    if (SliderText)
        SliderText->text = BaseText + ":" + base::Decimal(base::RoundHalfEven(value)) + "/" +
                           base::Decimal(base::RoundHalfEven(m_MaxHp));
}
