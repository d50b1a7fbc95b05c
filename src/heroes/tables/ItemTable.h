#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "heroes/tables/MessageLookup.h"

namespace rules {

// Items of the shop are numbers 0..30; every other byte is an item that adds
// nothing and costs 100.
constexpr int kItemCount = 31;
constexpr int kLastItem = kItemCount - 1;

// Adds the amounts of one item to data; numbers above 30 leave it unchanged.
void GetItemData(HeroData& data, uint8_t itemnum);

// GetItemData for each entry, first to last (an item held twice counts twice).
void AddItemState(HeroData& data, const std::vector<uint8_t>& m_ItemList);

// Price in gold: the table's price for 0..30, 100 otherwise.
int32_t GetItemPrice(uint8_t itemnum);

// Message number of the item's name: itemnum + 83, for every byte value.
int ItemNameMessage(uint8_t itemnum);

// Resource path of the item's icon: "ItemIcon/" and the number.
std::string ItemIconPath(uint8_t itemnum);

// The description: one "label +number" part per stat the item raises, each but
// the life-steal part ended by a line break. Empty for numbers above 30.
std::string GetContentsText(uint8_t itemnum, const MessageLookup& msg);

// A new record of the item's name, description, icon path and price.
ItemDataInfo GetItemNameNSprite(uint8_t itemnum, const MessageLookup& msg);

}  // namespace rules
