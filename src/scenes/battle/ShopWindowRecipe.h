#pragma once

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class ShopItem;

// Size of one offer.
inline constexpr float kShopSlotWidth = 128.0f;
inline constexpr float kShopSlotHeight = 230.0f;

// One offer: icon, name, description and price; a click buys it (ShopItemSlot::OnClick).
engine::PrefabRef MakeShopSlotTemplate();

// The shop window above the middle of the screen: a title, five offers side by side,
// the paid refresh (1 gold, through the battle controller) and a control that closes
// it. Built hidden; the battle controller shows it.
ShopItem& BuildShopWindow(engine::GameObject& canvas);
