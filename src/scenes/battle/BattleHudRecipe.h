#pragma once

// The full types, so the pointers below convert to the controller's references.
#include "battle/ShopItem.h"
#include "hud/BattleStarttingUI.h"
#include "hud/SelectHeroInfo.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/ToolTipManager.h"
#include "hud/TurnTimeUI.h"

namespace engine {
class GameObject;
}
class MainBattleManager;

// Every window of the battle HUD, for the scene builder to hand to the battle
// controller (SelectHeroUI, TurnTimeUI, StartingUI, ShopWindow). The skill bar is
// SelectHeroSkillUI::current; its game object is the bar the controller shows and
// hides.
struct BattleHud {
    SelectHeroInfo* SelectHeroUI = nullptr;
    SelectHeroSkillUI* SkillBar = nullptr;
    TurnTimeUI* TurnTime = nullptr;
    BattleStarttingUI* StartingUI = nullptr;
    ShopItem* ShopWindow = nullptr;
    ToolTipManager* ToolTip = nullptr;
};

// Builds the HUD on a 1280×720 screen canvas, in drawing order: the acting-hero panel
// (bottom left), the skill bar (bottom centre), the turn timer (top centre), the start
// banner (centre), the shop window (centre, hidden) and last the tooltip window.
BattleHud BuildBattleHud(engine::GameObject& canvas);

// Hands the HUD's windows to the battle controller, and the skill bar as the one that is current.
void ConnectBattleHud(MainBattleManager& battle, const BattleHud& hud);
