#pragma once

#include <string>

#include "scenes/ShellWidgets.h"

namespace engine {
class GameObject;
}
class ItemInvenSlot;
class SelectHeroInfo;

// The acting-hero panel at the bottom left of the battle screen: portrait, attack and
// armour class, eight stat lines, four equipment slots, the gold and the shop controls
// (the shop button, and a "!" badge on it shown on the player's turns; both open the
// shop window through the battle controller). Hidden until the first refresh.
SelectHeroInfo& BuildSelectHeroInfo(engine::GameObject& canvas);

// One equipment slot with its tooltip: a dark frame and the item picture inside it.
ItemInvenSlot& BuildItemInvenSlot(engine::GameObject& parent, const std::string& name,
                                  const shellui::Box& box);
