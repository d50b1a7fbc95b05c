/*
 * Builds the hidden window of saved matches: ten row buttons, a status line and the callback that
 * starts a replay. A click passes the row's index to ReplayList::Choose, and the list's play
 * callback takes a file, loads it, prepares the replay and then asks for the battle scene. The
 * callback's result tells its caller whether the file could be loaded.
 */
#include "scenes/lobby/ReplaysWindowRecipe.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/BattleScene.h"
#include "scenes/ShellWidgets.h"
#include "scenes/replay/ReplayLaunch.h"
#include "shell/ReplayFolder.h"
#include "shell/ReplayList.h"
#include "shell/SceneLoader.h"

namespace {
constexpr int kRows = 10;
constexpr float kRowHeight = 40.0f;
}  // namespace

ReplaysWindow BuildReplaysWindow(engine::GameObject& canvas) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    ReplaysWindow built;
    engine::GameObject& panel = ModalWindow(canvas, "ReplaysWindow", Centre(0.0f, 0.0f, 620.0f, 560.0f));
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    engine::Text& title = Label(panel, "Title", TopCentre(0.0f, 20.0f, 500.0f, 44.0f), 28,
                                engine::TextAnchor::MiddleCenter, colour::kGold);
    OwnCaption(title, ShellCaption::Replays);
    CloseButton(panel, window);

    auto& list = panel.AddComponent<ReplayList>();
    built.list = &list;
    for (int i = 0; i < kRows; ++i) {
        // Row i starts 76 + 44 * i units below the top, so row 3 starts at 208. The rows carry no
        // message number.
        engine::Button& row =
            PressButton(panel, "Replay" + std::to_string(i),
                        TopCentre(0.0f, 76.0f + i * (kRowHeight + 4.0f), 540.0f, kRowHeight), {-1, ""}, 18);
        engine::Ref<ReplayList> owner(&list);
        // The index is captured by value, so each button keeps its own row number after the loop
        // has moved on.
        row.onClick.AddListener([owner, i] {
            if (owner) owner->Choose(static_cast<size_t>(i));
        });
        list.Rows.emplace_back(&row);
    }
    list.Status = engine::Ref<engine::Text>(&Label(panel, "Status", BottomCentre(0.0f, 24.0f, 540.0f, 36.0f),
                                                   18, engine::TextAnchor::MiddleCenter));
    engine::Engine* owner = &canvas.engine();
    // The engine is captured as a plain pointer and must therefore outlive the list that holds
    // this callback.
    list.play = [owner](const std::filesystem::path& file) {
        auto saved = std::make_shared<replay::Replay>();
        std::string error;
        // A failed load returns before anything is prepared, so the player stays in the current
        // scene.
        if (!replays::Load(file, *saved, error)) {
            owner->log().Warning("The replay cannot be played: " + error);
            return false;
        }
        // Comes before the scene change, so the replay is in place when the battle scene starts.
        // The shared pointer lets it live on after this callback returns.
        PrepareReplay(*owner, saved);
        if (SceneLoader::current) {
            SceneLoader::current->OnPlay(std::string(kBattleSceneName));
        } else {
            owner->scenes().LoadScene(kBattleSceneName);
        }
        return true;
    };
    window.SetActive(false);
    return built;
}
