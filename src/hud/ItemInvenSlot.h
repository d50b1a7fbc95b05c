#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/resources/assets.h"
#include "hud/ToolTipOpen.h"

namespace engine {
class Image;
}

// One equipment slot of the acting-hero panel (and of the result window's hero
// boxes): the item's icon, with a tooltip of its name, price and description.
class ItemInvenSlot : public ToolTipOpen {
  public:
    engine::Ref<engine::Image> m_ObjImage;

    // Shows the empty-slot picture; the slot has no tooltip then.
    void SetEmpty(const engine::SpritePtr& empty);
    // The item; its tooltip's pivot is (0.5, -0.3), a little under the window's
    // lower edge, so the window opens above the slot (the panel sits at the bottom).
    void SetItemIndex(uint8_t item);
    // The same with pivot (0.5, 1.2): the window opens below the slot.
    void SetItemIndex2(uint8_t item);

  private:
    void ShowItem(uint8_t item, float pivot_x, float pivot_y);
};
