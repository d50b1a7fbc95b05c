#pragma once

#include <cstdint>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/resources/assets.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ItemInvenSlot;

// One hero's box in the result window: portrait, damage dealt, damage taken,
// healing, and the items it carried.
class ResultIDBox : public engine::Component {
  public:
    engine::Ref<engine::Image> HeroImage;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> HitText;
    engine::Ref<engine::Text> HealText;
    std::vector<engine::Ref<ItemInvenSlot>> ItemImage;
    // Set in the scene: what a slot without an item shows.
    engine::SpritePtr EmptyImage;

    void OnSetting(HEROTYPE type, float damage, float hit, float heal, const std::vector<uint8_t>& items);
};
