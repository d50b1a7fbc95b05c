#include "hud/ItemInvenSlot.h"

#include "base/numbers.h"
#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "engine/ui/Image.h"
#include "heroes/tables/ItemTable.h"

void ItemInvenSlot::SetEmpty(const engine::SpritePtr& empty) {
    if (m_ObjImage) m_ObjImage->sprite = empty;
    SetDisable();
}

void ItemInvenSlot::SetItemIndex(uint8_t item) {
    ShowItem(item, 0.5f, -0.3f);
}

void ItemInvenSlot::SetItemIndex2(uint8_t item) {
    ShowItem(item, 0.5f, 1.2f);
}

void ItemInvenSlot::ShowItem(uint8_t item, float pivot_x, float pivot_y) {
    const ItemDataInfo info = rules::GetItemNameNSprite(item, LanguageMgr::Msg);
    const engine::SpritePtr icon =
        ImageManager::current ? ImageManager::current->GetItemImage(item) : nullptr;
    if (m_ObjImage) m_ObjImage->sprite = icon;
    SetTip(icon, info.ItemName, base::Decimal(info.Price) + "G", info.ItemContenets, pivot_x, pivot_y);
}
