#pragma once

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A floor of the roster board, or an entry of the hero picker: a hero kind's icon and
// name.
class HeroSelectSlot : public engine::Component {
  public:
    HEROTYPE m_HeroType = HEROTYPE::NONE;
    int m_HeroSlotNum = 0;
    engine::Ref<engine::Image> HeroImage;
    engine::Ref<engine::Text> HeroText;

    // Floor slot: shows the kind stored on floor m_HeroSlotNum.
    void OnRefresh();
    void OnInitSlot(int SlotIndex);
    // Floor slot tapped: an empty floor opens the picker, an occupied one is cleared.
    void OnClick();
    // Picker entry set-up and tap.
    void OnInitHeroSlot(HEROTYPE HeroType);
    void HeroSelectOnClick();

  private:
    void ShowKind(HEROTYPE type);
};
