#pragma once

#include <cstdint>

#include "battle/rules/BattleTypes.h"
#include "engine/core/object.h"
#include "hud/ToolTipOpen.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One skill button of the skill bar: icon, name, the mark of the chosen skill, and a
// tooltip that explains the skill with the hero's current totals.
class UsingSkillicon : public ToolTipOpen {
  public:
    engine::Ref<engine::Image> SkillIcon;
    engine::Ref<engine::Text> SkillText;
    engine::Ref<engine::GameObject> SkillActiveImage;
    HEROTYPE m_HeroType = HEROTYPE::NONE;
    int32_t m_SkillIndex = 0;

    void SetSkill(HEROTYPE kind, int index, const HeroData& totals);
    // Bound to the button: asks the battle controller to use this skill and marks it.
    void OnClick();
    void BtnSetDisable();
};
