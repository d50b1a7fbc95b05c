/*
 * Builds the battle HUD's windows on one canvas and, in a separate step, copies four of the
 * collected pointers into the battle controller; the skill bar and tooltip pointers stay with the
 * caller.
 */
#include "scenes/battle/BattleHudRecipe.h"

#include <memory>

#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "hud/CurrentSkillBar.h"
#include "hud/SelectHeroSkillUI.h"
#include "scenes/battle/SelectHeroInfoRecipe.h"
#include "scenes/battle/ShopWindowRecipe.h"
#include "scenes/battle/SkillBarRecipe.h"
#include "scenes/battle/StartingBannerRecipe.h"
#include "scenes/battle/ToolTipRecipe.h"
#include "scenes/battle/TurnTimeRecipe.h"

BattleHud BuildBattleHud(engine::GameObject& canvas) {
    engine::Scene::BuildScope scope(canvas.scene());
    BattleHud hud;
    hud.SelectHeroUI = &BuildSelectHeroInfo(canvas);
    hud.SkillBar = &BuildSkillBar(canvas);
    hud.TurnTime = &BuildTurnTime(canvas);
    hud.StartingUI = &BuildStartingBanner(canvas);
    hud.ShopWindow = &BuildShopWindow(canvas);
    hud.ToolTip = &BuildToolTip(canvas);
    return hud;
}

void ConnectBattleHud(MainBattleManager& battle, const BattleHud& hud) {
    battle.SelectHeroUI = hud.SelectHeroUI;
    battle.TurnTimeUI = hud.TurnTime;
    battle.StartingUI = hud.StartingUI;
    battle.ShopWindow = hud.ShopWindow;
    // The controller gets a newly made CurrentSkillBar here, not hud.SkillBar, so replacing the
    // pointer in the struct does not change what the controller holds.
    battle.skillBar = std::make_shared<CurrentSkillBar>();
}
