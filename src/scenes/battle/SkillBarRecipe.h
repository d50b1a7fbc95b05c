#pragma once

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class SelectHeroSkillUI;

// Size of one skill button and the gap between buttons.
inline constexpr float kSkillButtonWidth = 108.0f;
inline constexpr float kSkillButtonHeight = 104.0f;
inline constexpr float kSkillButtonGap = 8.0f;

// One skill button: icon, name under it, the yellow frame that marks the chosen
// skill, and its tooltip. A click calls UsingSkillicon::OnClick.
engine::PrefabRef MakeSkillButtonTemplate();

// The skill bar at the bottom centre: a row that holds the four buttons of the acting
// hero. It is built shown (so it becomes SelectHeroSkillUI::current); the battle
// controller hides it when the scene starts and shows it on the player's turns through
// its game object.
SelectHeroSkillUI& BuildSkillBar(engine::GameObject& canvas);
