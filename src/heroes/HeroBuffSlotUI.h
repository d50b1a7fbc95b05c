#pragma once

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One buff icon of a hero's buff row, with its remaining turns.
class HeroBuffSlotUI : public engine::Component {
  public:
    engine::Ref<engine::Image> BuffImage;
    engine::Ref<engine::Text> TurnText;

    void SetBuffImage(HEROBUFF buff, int turns);
};
