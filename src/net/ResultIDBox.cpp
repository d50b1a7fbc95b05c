/*
 * Fills one result box from the values passed in: a portrait, three totals rounded to whole
 * numbers, and a row of item slots.
 */
#include "net/ResultIDBox.h"

#include "base/numbers.h"
#include "content/ImageManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/ItemInvenSlot.h"

namespace {
void ShowRounded(const engine::Ref<engine::Text>& label, float value) {
    if (label) label->text = base::Decimal(base::RoundHalfEven(value));
}
}  // namespace

void ResultIDBox::OnSetting(HEROTYPE type, float damage, float hit, float heal,
                            const std::vector<uint8_t>& items) {
    if (HeroImage && ImageManager::current)
        HeroImage->sprite = ImageManager::current->GetHeroImage(static_cast<int>(type));
    ShowRounded(DamageText, damage);
    ShowRounded(HitText, hit);
    ShowRounded(HealText, heal);
    // The slots set the length of the row: with six slots and four items, slots 4 and 5 are
    // emptied, and items past the last slot are not shown. A null slot still uses up its index.
    for (size_t i = 0; i < ItemImage.size(); ++i) {
        ItemInvenSlot* slot = ItemImage[i].get();
        if (!slot) continue;
        if (i < items.size()) {
            slot->SetItemIndex2(items[i]);
        } else {
            slot->SetEmpty(EmptyImage);  // no tooltip, and an empty slot's picture
        }
    }
}
