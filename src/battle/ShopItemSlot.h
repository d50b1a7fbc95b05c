#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One offer of the shop window: an item's name, description, price and icon. A click
// buys it for the acting hero.
class ShopItemSlot : public engine::Component {
  public:
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> ItemContents;
    engine::Ref<engine::Text> ItemPrice;
    engine::Ref<engine::Image> ItemSprite;

    // The online purchase request: sends BUY_ITEM_REG with the item index to the match
    // server. The battle scene's builder connects it to the packet sender; while it is
    // not connected an online purchase is refused with an error line and nothing changes.
    std::function<void(uint8_t item)> BuyItemRegSend;

    void SetSlotData(uint8_t item);
    // Bound to the slot's button: the purchase.
    void OnClick();

    uint8_t GetIndex() const { return m_index; }
    int32_t GetPrice() const { return m_Price; }

  private:
    uint8_t m_index = 0;
    int32_t m_Price = 0;
};
