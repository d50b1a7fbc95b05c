/*
 * Guards the growth of a hero's item list by testing its size before the append; item numbers
 * themselves are not checked.
 */
#include "battle/rules/HeroEquipment.h"

namespace rules {

bool EquipMaxCheck(const std::vector<uint8_t>& m_EquipItemList) {
    return m_EquipItemList.size() > kMaxEquipItems - 1;
}

bool AddEquipItem(std::vector<uint8_t>& m_EquipItemList, uint8_t itemnum) {
    if (EquipMaxCheck(m_EquipItemList)) return false;
    m_EquipItemList.push_back(itemnum);
    return true;
}

}  // namespace rules
