/*
 * Describes the running game as JSON for the web page around it: the scene, the controls that can
 * be used, the profile, and the state of a battle. ProbePage gathers it afresh from the live scene
 * and the current managers, changing nothing in them. In an Emscripten build, PublishProbeToPage
 * hooks this to the end of each frame and writes the result to the page when it asks for it.
 * Positions are given with y growing downwards from the top of the screen.
 */
#include "scenes/web/PageProbe.h"

#include <algorithm>
#include <string>

#include "battle/FloorManager.h"
#include "battle/FloorObj.h"
#include "battle/MainBattleManager.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "heroes/HeroActor.h"
#include "net/GameResultWindow.h"
#include "profile/PlayDataManager.h"
#include "shell/BeginMenu.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

// Lists controls a player could use now; hidden, disabled and non-interactable ones are left out.
nlohmann::json ShownControls(engine::Engine& engine) {
    const float height = static_cast<float>(engine.screen().height);
    nlohmann::json controls = nlohmann::json::array();
    for (const auto& root : engine.scene().roots()) {
        if (!root->activeInHierarchy()) continue;
        for (engine::Selectable* control : root->GetComponentsInChildren<engine::Selectable>()) {
            const engine::GameObject& object = control->gameObject();
            const auto* rect = object.GetComponent<engine::RectTransform>();
            if (!rect || !object.activeInHierarchy() || !control->enabled() || !control->IsInteractable())
                continue;
            const auto corners = rect->ScreenCorners();
            // The smallest and largest corner coordinates give an upright box around the control,
            // even if it is rotated. On a screen 720 high, a control from y 640 to 700 is reported
            // with y 20 and height 60.
            float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
            for (const auto& c : corners) {
                left = std::min(left, c.x);
                right = std::max(right, c.x);
                bottom = std::min(bottom, c.y);
                top = std::max(top, c.y);
            }
            // What the control shows (a button's caption, a field's typed text, a roster floor's hero).
            const auto* label = object.GetComponentInChildren<engine::Text>();
            controls.push_back({{"name", object.name()},
                                {"text", label ? label->text : std::string()},
                                {"x", left},
                                {"y", height - top},
                                {"width", right - left},
                                {"height", top - bottom}});
        }
    }
    return controls;
}

// The floors lit for the chosen skill, where the main camera shows their centres.
nlohmann::json LitFloors(engine::Engine& engine, MainBattleManager& battle) {
    nlohmann::json floors = nlohmann::json::array();
    FloorManager* manager = battle.m_FloorManager.get();
    engine::Camera* camera = engine::Camera::Main(engine.scene());
    // Without a board or a main camera there are no positions to give, so the list is empty.
    if (!manager || !camera) return floors;
    const float height = static_cast<float>(engine.screen().height);
    for (TeamIndex board : {TeamIndex::TEAM1, TeamIndex::TEAM2})
        for (int i = 0; i < 9; ++i) {
            // The index reported is the one GetFloor takes, 0 to 8 on each board, so board and
            // index together name a floor.
            FloorObj* floor = manager->GetFloor(board, i);
            if (!floor || !floor->gameObject().activeInHierarchy() ||
                floor->GetFloorType() == FLOORTYPE::DISABLE)
                continue;
            const engine::Vec3 at = camera->WorldToScreenPoint(floor->transform().position());
            if (at.z < 0.0f) continue;  // behind the camera
            floors.push_back({{"board", board == TeamIndex::TEAM1 ? 1 : 2},
                              {"index", i},
                              {"x", at.x},
                              {"y", height - at.y}});
        }
    return floors;
}

// The player's name and the nine roster floors (hero type or 0 each) as the profile holds them, and
// the name the main menu shows; null where the scene has no profile.
nlohmann::json Profile() {
    const PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return nullptr;
    nlohmann::json roster = nlohmann::json::array();
    for (int floor = 0; floor < 9; ++floor)
        roster.push_back(ToInt(data->GetEquipHeroList(floor)));
    const BeginMenu* menu = BeginMenu::current.get();
    // The name on screen can differ from the stored one, so both are reported. A missing or hidden
    // menu text gives an empty shownName.
    const engine::Text* shown =
        menu && menu->IDText && menu->IDText->gameObject().activeInHierarchy() ? menu->IDText.get() : nullptr;
    return {{"name", data->GetID()}, {"roster", roster}, {"shownName", shown ? shown->text : std::string()}};
}

}  // namespace

nlohmann::json ProbePage(engine::Engine& engine) {
    nlohmann::json probe;
    probe["scene"] = engine.scene().name();
    probe["frame"] = engine.time().frame_count;
    probe["screen"] = {engine.screen().width, engine.screen().height};
    probe["controls"] = ShownControls(engine);
    // The notice a phone held upright shows, in the game's language.
    const engine::GameObject* upright = engine.scene().Find("TurnPhone");
    // The text is empty unless the notice is active, so a non-empty value means it is up.
    const auto* notice =
        upright && upright->activeInHierarchy() ? upright->GetComponentInChildren<engine::Text>() : nullptr;
    probe["turnPhone"] = notice ? notice->text : std::string();
    probe["profile"] = Profile();
    const GameResultWindow* result = GameResultWindow::current.get();
    probe["result"] = result && result->ResultWindow && result->ResultWindow->activeInHierarchy();
    MainBattleManager* battle = MainBattleManager::current.get();
    bool aiming = false;
    if (battle) {
        const HeroActor* hero = battle->GetPlayingHero();
        // Targeting alone is not enough: the acting hero and the turn must both be TEAM1's, or the
        // other side's turn would count as the player's.
        aiming = battle->GetTargeting() && hero && hero->GetTeam() == TeamIndex::TEAM1 &&
                 battle->GetTurn() == TeamIndex::TEAM1;
        // The keys floors and ended exist only while there is a battle; aiming is written either
        // way. Floors are looked up only while aiming and are otherwise an empty list.
        probe["floors"] = aiming ? LitFloors(engine, *battle) : nlohmann::json::array();
        probe["ended"] = battle->GetEndCheck();
    }
    // The player's hero waits for a skill and a floor.
    probe["aiming"] = aiming;
    return probe;
}

#ifdef __EMSCRIPTEN__
// The page opts in by setting probe on window.ninefoldPage. WriteProbe relies on that object
// existing, so this check has to come first.
EM_JS(int, ProbeWanted, (), { return window.ninefoldPage && window.ninefoldPage.probe ? 1 : 0; });
EM_JS(void, WriteProbe, (const char* text), { window.ninefoldPage.probed = JSON.parse(UTF8ToString(text)); });
#endif

void PublishProbeToPage(engine::Engine& engine) {
#ifdef __EMSCRIPTEN__
    // The hook keeps a reference to the engine, which must outlive it. The page's flag is read
    // every frame, so probing can be turned on or off while the game runs, and no JSON is built
    // while it is off.
    engine.AddFrameHook(engine::FramePhase::EndFrame, [&engine] {
        if (!ProbeWanted()) return;
        WriteProbe(ProbePage(engine).dump().c_str());
    });
#else
    (void)engine;
#endif
}
