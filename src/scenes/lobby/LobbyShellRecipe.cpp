/*
 * Assembles the lobby from the builders of its screens and wires them to each other.
 * BuildLobbyShell creates three canvases, builds the menu, windows and story screen on them, then
 * connects the menu's buttons to windows or to the play action. It returns plain pointers into the
 * scene, while the callbacks hold Refs or copies because they run long after the call. The menu
 * has to be built first, since the name window and the wiring use its parts.
 */
#include "scenes/lobby/LobbyShellRecipe.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "net/SeatProbe.h"
#include "profile/PlayDataManager.h"
#include "scenes/ShellWidgets.h"
#include "shell/BackButton.h"
#include "shell/SceneLoader.h"

namespace {
constexpr int kOkMsg = 27;
}  // namespace

void PlayFromLobby(bool solo) {
    // Stored before the load starts, so the choice is already in place when the next scene comes
    // up. Without a PlayDataManager the load still goes ahead.
    if (PlayDataManager::current) PlayDataManager::current->SetIsSoloGame(solo);
    if (SceneLoader::current) SceneLoader::current->OnPlay("2.MainScene");
}

namespace {

// A missing button or window is skipped without wiring. The window is tested again at click time,
// as it may be gone by then.
void ShowOnClick(engine::Button* button, engine::GameObject* window) {
    if (!button || !window) return;
    engine::Ref<engine::GameObject> target(window);
    button->onClick.AddListener([target] {
        if (target) target->SetActive(true);
    });
}

}  // namespace

LobbyShell BuildLobbyShell(engine::Scene& scene, const LobbyActions& actions) {
    engine::Scene::BuildScope scope(scene);
    LobbyShell built;
    engine::GameObject& menu_canvas =
        shellui::ScreenCanvas(scene, "LobbyCanvas", kLobbyMenuOrder).gameObject();
    engine::GameObject& windows =
        shellui::ScreenCanvas(scene, "LobbyWindows", kLobbyWindowOrder).gameObject();
    engine::GameObject& story_canvas =
        shellui::ScreenCanvas(scene, "StoryCanvas", kLobbyStoryOrder).gameObject();

    built.menu = BuildMainMenu(menu_canvas);
    // Later windows lie above earlier ones: the quit confirmation tops everything.
    built.roster = BuildRosterWindow(windows);
    built.ranking = BuildRankingWindow(windows);
    built.options = BuildOptionsWindow(windows);
    built.name = BuildNameWindow(windows, *built.menu.menu);
    built.replays = BuildReplaysWindow(windows);
    built.quit = BuildQuitWindow(windows);
    built.update = BuildUpdateWindow(windows, kOkMsg);
    built.story = BuildStoryScreen(story_canvas);
    built.loading = BuildLoadingScreen(scene);

    // Copied, as are the lambdas' captures: actions may be the temporary default argument, which
    // is gone when the call ends.
    const std::function<void(bool)> play = actions.play ? actions.play : PlayFromLobby;
    built.menu.play_solo->onClick.AddListener([play] { play(true); });
    built.menu.play_online->onClick.AddListener([play] { play(false); });
    // A game restarted in the middle of an online match is offered its seat back.
    built.probe = &scene.CreateGameObject("SeatProbe").AddComponent<SeatProbe>();
    // The rejoin button is built hidden and appears when the probe reports a waiting seat.
    engine::Ref<engine::GameObject> rejoin(&built.menu.rejoin->gameObject());
    built.probe->on_waiting = [rejoin] {
        if (rejoin) rejoin->SetActive(true);
    };
    engine::Ref<SeatProbe> probe(built.probe);
    built.menu.rejoin->onClick.AddListener([play, probe] {
        if (!probe) return;
        // Set before play starts the load, so the request is already recorded when the online
        // battle comes up.
        probe->engine().Service<PendingRejoin>().requested = true;
        play(false);
    });
    ShowOnClick(built.menu.roster, built.roster.window);
    ShowOnClick(built.menu.rankings, built.ranking.window);
    ShowOnClick(built.menu.options, built.options.window);
    ShowOnClick(built.menu.story, built.story.window);
    ShowOnClick(built.menu.quit, built.quit.window);
    ShowOnClick(built.menu.replays, built.replays.window);
    if (actions.story_battle) {
        const std::function<void()> story_battle = actions.story_battle;
        built.menu.story_battle->onClick.AddListener([story_battle] { story_battle(); });
    } else {
        built.menu.story_battle->gameObject().SetActive(false);
    }

    auto& back = scene.CreateGameObject("BackButton").AddComponent<BackButton>();
    // A new window that the back key should handle has to be added here as well; the name window
    // is not in the list.
    back.CloseWindow = {built.roster.window, built.ranking.window, built.options.window, built.story.window,
                        built.quit.window,   built.update.window,  built.replays.window};
    back.OpenWindow = built.quit.window;
    built.back = &back;
    return built;
}
