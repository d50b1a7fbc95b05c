#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

// The battle scene's access to the item table; texts come in the current language.
class ItemDataManager : public engine::Component {
  public:
    static inline engine::Ref<ItemDataManager> current;

    void Awake() override;

    void GetItemData(HeroData& data, uint8_t itemnum) const;
    void AddItemState(HeroData& data, const std::vector<uint8_t>& m_ItemList) const;
    int32_t GetItemPrice(uint8_t itemnum) const;
    std::string GetContentsText(uint8_t itemnum) const;
    ItemDataInfo GetItemNameNSprite(uint8_t itemnum) const;
};
