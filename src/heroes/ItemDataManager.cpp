/*
 * Forwards item queries to the free functions in rules and passes LanguageMgr::Msg along where a
 * name or description is built. It stores no item data. Texts are looked up during the call, so a
 * string already returned keeps its language after a switch.
 */
#include "heroes/ItemDataManager.h"

#include "content/texts/LanguageMgr.h"
#include "engine/core/singleton.h"
#include "heroes/tables/ItemTable.h"

void ItemDataManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single ItemDataManager");
}

void ItemDataManager::GetItemData(HeroData& data, uint8_t itemnum) const {
    rules::GetItemData(data, itemnum);
}

void ItemDataManager::AddItemState(HeroData& data, const std::vector<uint8_t>& m_ItemList) const {
    rules::AddItemState(data, m_ItemList);
}

int32_t ItemDataManager::GetItemPrice(uint8_t itemnum) const {
    return rules::GetItemPrice(itemnum);
}

std::string ItemDataManager::GetContentsText(uint8_t itemnum) const {
    return rules::GetContentsText(itemnum, LanguageMgr::Msg);
}

ItemDataInfo ItemDataManager::GetItemNameNSprite(uint8_t itemnum) const {
    return rules::GetItemNameNSprite(itemnum, LanguageMgr::Msg);
}
