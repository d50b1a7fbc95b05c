#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rules {

// A hero carries at most four items, duplicates allowed, in order of purchase.
constexpr size_t kMaxEquipItems = 4;

// True when the list already holds four or more items.
bool EquipMaxCheck(const std::vector<uint8_t>& m_EquipItemList);

// Appends the item and returns true, or returns false and adds nothing when the
// list is full.
bool AddEquipItem(std::vector<uint8_t>& m_EquipItemList, uint8_t itemnum);

}  // namespace rules
