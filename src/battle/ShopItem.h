#pragma once

#include <vector>

#include "engine/core/component.h"

class ShopItemSlot;

// The shop window: a few random offers, renewed for free at each of the player's
// turns and on demand for 1 gold. Shown and hidden through its game object.
class ShopItem : public engine::Component {
  public:
    std::vector<engine::Ref<ShopItemSlot>> ItemSlot;

    void OnItemRefresh();
};
