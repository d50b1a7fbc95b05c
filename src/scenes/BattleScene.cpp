/*
 * Assembles the battle scene in one pass: it settles whether the match is live, replayed or played
 * by the computer, then creates the data managers, sound, camera, boards, canvases, connection and
 * shell, and after them the battle controller. The order matters because the controller is handed
 * references to the boards, marker, labels and HUD, which have to exist by then. Three local
 * values steer the pass, replay, playback and autoplay, and a loaded replay's own record of who
 * played replaces the autoplay option. Helpers added to the controller's object at the end play,
 * save, replay or count the match.
 */
#include "scenes/BattleScene.h"

#include <memory>

#include "battle/BattleLaunch.h"
#include "battle/ReplayRecorder.h"
#include "scenes/replay/ReplayChoices.h"
#include "scenes/replay/ReplayControlsRecipe.h"
#include "scenes/replay/ReplayPlayer.h"
#include "scenes/replay/ReplaySaver.h"

#include "audio/BGMPlayer.h"
#include "audio/ObjSoundPlayer.h"
#include "battle/FloorManager.h"
#include "battle/FloorObj.h"
#include "battle/MainBattleManager.h"
#include "battle/ShopItem.h"
#include "battle/ShopItemSlot.h"
#include "camera/CamManager.h"
#include "camera/CurrentRigCamera.h"
#include "content/models/HeroModel.h"
#include "content/scenery/FloorLook.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/HeroDataManager.h"
#include "heroes/HeroWorldUI.h"
#include "heroes/ItemDataManager.h"
#include "heroes/SkillDataManager.h"
#include "hud/BattleStarttingUI.h"
#include "hud/SelectHeroInfo.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/TurnTimeUI.h"
#include "net/CPacketSender.h"
#include "net/CRankTitle.h"
#include "net/GameResultWindow.h"
#include "net/MatchRejoin.h"
#include "net/MatchReporter.h"
#include "net/MatchWatch.h"
#include "profile/PlayDataManager.h"
#include "scenes/ShellWidgets.h"
#include "scenes/TurnPhoneNoticeRecipe.h"
#include "scenes/WindowOpener.h"
#include "scenes/autoplay/BattleAutoPlayer.h"
#include "scenes/autoplay/HeadlessMatchRunner.h"
#include "scenes/autoplay/ShellAutoPlayer.h"
#include "scenes/battle/AudioRecipe.h"
#include "scenes/battle/BattleHudRecipe.h"
#include "scenes/battle/BattleShellRecipe.h"
#include "scenes/battle/BattleWindowOpening.h"
#include "scenes/battle/CameraRigRecipe.h"
#include "scenes/battle/DamageTextRecipe.h"
#include "scenes/battle/HeroOverheadRecipe.h"
#include "scenes/battle/HeroTemplates.h"
#include "scenes/battle/ImageManagerRecipe.h"
#include "scenes/battle/ResultWindowRecipe.h"
#include "shell/BattleFindLobby.h"
#include "shell/MatchSeatNotice.h"
#include "shell/MultiLobbyUserUI.h"
#include "shell/SceneLoader.h"
#include "shell/ShellOnlineScreens.h"
#include "shell/SoloPause.h"
#include "shell/UpdateWindow.h"

namespace {

// The two boards face each other across x = 0; the camera's battlefield framing looks
// at the middle row, 8 units ahead of its root.
constexpr engine::Vec3 kBoardAnchor0{-2.5f, 0.0f, 5.0f};
constexpr engine::Vec3 kBoardAnchor1{2.5f, 0.0f, 5.0f};
// Edge length of a floor tile. The drawn mesh and the collider both take it, so the two cover the
// same square; change it here rather than in either place.
constexpr float kTileSize = 2.7f;

// Makes the prefab that FloorManager gets for its tiles. The look is captured by value, so the
// builder can still use it after this function has returned.
engine::PrefabRef MakeFloorTemplate() {
    const FloorLook look = MakeFloorLook(kTileSize);
    return engine::MakePrefab("Floor", [look](engine::GameObject& root) {
        auto& floor = root.AddComponent<FloorObj>();
        engine::GameObject& tile = root.scene().CreateGameObject("Tile", &root);
        // The layer goes on the child because that object holds the collider; the root above it
        // only carries FloorObj.
        tile.SetLayer(engine::NameToLayer("Floor"));
        auto& renderer = tile.AddComponent<engine::MeshRenderer>();
        renderer.mesh = look.tile;
        auto& collider = tile.AddComponent<engine::BoxCollider>();
        collider.size = {kTileSize, 0.2f, kTileSize};
        floor.TargetMesh = engine::Ref<engine::MeshRenderer>(&renderer);
        floor.FloorMaterialArray = look.materials;
    });
}

}  // namespace

void BuildBattleScene(engine::Scene& scene, const BattleSceneOptions& options) {
    // A saved match played again: online it is its history (no server), solo the computer's logic plays
    // the player's side again if it did then.
    const BattleLaunch* launch = scene.engine().FindService<BattleLaunch>();
    // Null when there is no launch service or when it holds no saved match. The tests of replay
    // below rely on this to tell a new match from a repeated one.
    const std::shared_ptr<const replay::Replay> replay = launch ? launch->replay : nullptr;
    // An online recording turns playback on even if the options leave it off, so no server
    // connection is built below. A solo recording leaves the option as it is.
    const bool playback = options.playback || (replay && replay->mode == replay::Mode::Online);
    // With a replay the option is not consulted. A solo match recorded with a person playing gives
    // false even under --autoplay, so ReplayChoices is added and BattleAutoPlayer is not. An
    // online recording gives false whatever its own flag says.
    const bool autoplay =
        replay ? replay->mode != replay::Mode::Online && replay->autoplay : options.autoplay;
    engine::GameObject& data = scene.CreateGameObject("GameData");
    // The player's recorded choices are made where the board and the shop take clicks: before the battle
    // controller's update.
    if (replay && replay->mode != replay::Mode::Online && !replay->autoplay)
        scene.CreateGameObject("ReplayChoices").AddComponent<ReplayChoices>(replay->choices);
    // Off for every replay, solo or online, so that playing a saved match again does not keep its
    // result a second time.
    data.AddComponent<PlayDataManager>().keepsResults = replay == nullptr;
    data.AddComponent<LanguageMgr>();
    data.AddComponent<HeroDataManager>();
    data.AddComponent<SkillDataManager>();
    data.AddComponent<ItemDataManager>();
    BuildImageManager(scene, &data);

    BuildBGMPlayer(scene);
    BuildObjSoundPlayer(scene);
    BuildBattleCameraRig(scene);

    engine::GameObject& boards = scene.CreateGameObject("FloorManager");
    std::array<engine::Ref<engine::GameObject>, 2> anchors;
    const engine::Vec3 anchor_at[2] = {kBoardAnchor0, kBoardAnchor1};
    // The index is the board's number: Board0 at x = -2.5 becomes FloorBasePar[0] and Board1 at x
    // = 2.5 becomes FloorBasePar[1]. Filling the array in another order would swap the boards.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& anchor = scene.CreateGameObject("Board" + std::to_string(i), &boards);
        anchor.transform().SetPosition(anchor_at[i]);
        anchors[static_cast<size_t>(i)] = engine::Ref<engine::GameObject>(&anchor);
    }
    auto& floor_manager = boards.AddComponent<FloorManager>();
    floor_manager.FloorBasePar = anchors;
    floor_manager.OriFloorObj = MakeFloorTemplate();

    engine::GameObject& selecter = scene.CreateGameObject("Selecter");
    BuildSelectionMarker(selecter);
    // The marker is built complete but starts hidden; the battle controller receives a reference
    // to it further down.
    selecter.SetActive(false);

    engine::GameObject& canvas = shellui::ScreenCanvas(scene, "BattleCanvas", 0).gameObject();
    engine::Text& round = shellui::Label(canvas, "TurnText", shellui::TopLeft(24, 20, 220, 40), 26,
                                         engine::TextAnchor::UpperLeft);
    round.outline = true;
    const BattleHud hud = BuildBattleHud(canvas);
    // Stays empty in a match that is not a replay. It is filled and later read under the same test
    // of replay, so the two conditions have to stay alike.
    ReplayControls replay_controls;
    if (replay) {
        replay_controls = BuildReplayControls(canvas);
        // Placed just under the turn label, which starts at 20 and is 40 high: that one ends at
        // 60, and this one begins at 64.
        engine::Text& state = shellui::Label(canvas, "ReplayState", shellui::TopLeft(24, 64, 900, 34), 22,
                                             engine::TextAnchor::UpperLeft);
        state.outline = true;
        replay_controls.state = engine::Ref<engine::Text>(&state);
    }
    // Who is away from the online match: this device while it takes its seat back, or the opponent.
    engine::Text& seat_status = shellui::Label(canvas, "SeatStatus", shellui::TopCentre(0, 110, 1100, 40), 26,
                                               engine::TextAnchor::MiddleCenter);
    seat_status.outline = true;
    seat_status.richText = false;  // the opponent's name is shown as they typed it
    seat_status.gameObject().SetActive(false);
    // The notice sits on the canvas and only refers to the label, so hiding the label does not
    // deactivate the object that carries the notice.
    canvas.AddComponent<MatchSeatNotice>().Status = engine::Ref<engine::Text>(&seat_status);
    // Who watches the online match: the watched pair on a watcher's screen, how many on a player's.
    engine::Text& match_status = shellui::Label(canvas, "MatchStatus", shellui::TopRight(24, 20, 560, 36), 24,
                                                engine::TextAnchor::UpperRight);
    match_status.outline = true;
    match_status.richText = false;  // the players' names are shown as they typed them
    match_status.gameObject().SetActive(false);
    // Floating numbers draw over the HUD: the start banner covers the first strikes.
    engine::GameObject& damage_texts = shellui::Stretched(canvas, "DamageTexts");
    BuildCameraZoomArea(canvas);
    // The computer playing for the player needs no hint of the mouse controls.
    BuildCameraMouseControl(scene, !autoplay);
    // The result window gets a canvas of its own, with 10 where the battle canvas has 0, and so is
    // not a child of the HUD.
    engine::GameObject& result_canvas = shellui::ScreenCanvas(scene, "ResultCanvas", 10).gameObject();
    GameResultWindow& result = BuildGameResultWindow(result_canvas);

    // The match server's connection (online only) and the shell's screens.
    CRankTitle* connection = nullptr;
    // Playback alone decides this, so a solo battle gets the connection object too. In playback
    // the pointer stays null, and later uses have to test it.
    if (!playback) {
        connection = &scene.CreateGameObject("MatchConnection").AddComponent<CRankTitle>();
        connection->LobbyCheck = false;
        // One screens object is shared by the connection and the watch component, so both reach
        // the same match status label.
        auto screens = std::make_shared<ShellOnlineScreens>();
        screens->match_status = engine::Ref<engine::Text>(&match_status);
        connection->screens = screens;
        connection->gameObject().AddComponent<MatchRejoin>();
        auto& watch = connection->gameObject().AddComponent<MatchWatch>();
        watch.screens = screens;
        // The scene loader is looked up when the call comes, not while the scene is being built.
        // False means there was none and nothing was started; true means the change was asked for.
        watch.changeScene = [](const std::string& next) {
            if (!SceneLoader::current) return false;
            SceneLoader::current->OnPlay(next);
            return true;
        };
    }
    const BattleShell shell = BuildBattleShell(scene);
    if (replay && shell.options.pause) shell.options.pause->holdsMatch = false;
    BuildTurnPhoneNotice(scene);
    // The refusal callback keeps its own copy of this reference because it outlives this function,
    // and tests it before use. The server's version is optional and is passed on as it came, even
    // when empty.
    engine::Ref<UpdateWindow> update(shell.update.update);
    if (connection)
        connection->on_version_refused = [update](std::optional<int16_t> server_version) {
            if (update) update->Open(server_version);
        };

    engine::GameObject& controller = scene.CreateGameObject("MainBattleManager");
    auto& battle = controller.AddComponent<MainBattleManager>();
    battle.m_FloorManager = engine::Ref<FloorManager>(&floor_manager);
    battle.m_SelecterObj = engine::Ref<engine::GameObject>(&selecter);
    // Takes one builder for the display over a hero's head and one for the model. The lambda turns
    // the reference that BuildHeroOverheadDisplay returns into a pointer.
    battle.HeroTemplates = MakeHeroTemplates(
        [](engine::GameObject& hero) { return &BuildHeroOverheadDisplay(hero); }, BuildHeroModel);
    battle.DamageTextTemplate = MakeDamageTextTemplate();
    battle.CanvasTransForm = engine::Ref<engine::GameObject>(&damage_texts);
    battle.TurnText = engine::Ref<engine::Text>(&round);
    ConnectBattleHud(battle, hud);
    battle.matchListener = std::make_shared<MatchReporter>();
    battle.battleCamera = std::make_shared<CurrentRigCamera>();
    // Each slot that exists gets a hook that sends the bought item's byte to the server, so the
    // slot itself needs no knowledge of the packet sender. A missing window or slot is skipped.
    if (hud.ShopWindow)
        for (auto& slot : hud.ShopWindow->ItemSlot)
            if (slot) slot->BuyItemRegSend = [](uint8_t item) { CPacketSender::BUY_ITEM_REG_SEND(item); };

    if (autoplay) controller.AddComponent<BattleAutoPlayer>();
    // Only the recording chooses in a replay. When the computer's logic played the player's side it
    // plays it again through the skill bar, the shop and the pointer, which then stay open to it.
    if (replay && !autoplay) battle.SpectateReplay();
    // A replay gets the player and never the saver, so watching a saved match does not save it
    // again. A new match is saved only if a recorder is found on the engine; otherwise neither
    // component is added.
    if (replay) {
        controller.AddComponent<ReplayPlayer>(*replay, replay_controls);
    } else if (ReplayRecorder::Find(scene.engine())) {
        controller.AddComponent<ReplaySaver>();
    }
    if (!options.open_window.empty()) {
        auto& opener = scene.CreateGameObject("WindowOpener").AddComponent<WindowOpener>();
        opener.open = BattleWindowOpening(shell, options.open_window);
        opener.name = options.open_window;
    }
    if (options.headless_runner) controller.AddComponent<HeadlessMatchRunner>();
    // Gathers the controls the autoplayer works with. Parts reached through a pointer are tested
    // first, and a missing one leaves its reference empty.
    if (options.shell_autoplay) {
        BattleShellAutoPlayer::Controls controls;
        const ConnectingScreen& c = shell.connecting;
        if (c.lobby) controls.matchmaking = engine::Ref<engine::GameObject>(&c.lobby->gameObject());
        controls.find = engine::Ref<engine::Button>(c.find);
        if (c.users) controls.user_list = engine::Ref<engine::GameObject>(c.users->ChatParTrans.get());
        controls.invite_window = engine::Ref<engine::GameObject>(shell.invite.window);
        controls.accept = engine::Ref<engine::Button>(shell.invite.accept);
        controls.reconnect = engine::Ref<engine::Button>(c.reconnect);
        controls.result_window = engine::Ref<engine::GameObject>(result.ResultWindow.get());
        // The continue button is taken to be the last button in the window, with inactive ones
        // included by the true argument. Adding another button after it in the window's recipe
        // would make the autoplayer pick that one instead.
        if (result.ResultWindow)
            if (auto buttons = result.ResultWindow->GetComponentsInChildren<engine::Button>(true);
                !buttons.empty())
                controls.result_continue = engine::Ref<engine::Button>(buttons.back());
        controller.AddComponent<BattleShellAutoPlayer>(controls);
    }
}
