/*
 * Turns a window name into a step that opens that lobby window. The name is resolved to an object
 * of the shell once, and the returned function works through Refs, so it can be called over
 * several frames until it returns true.
 */
#include "scenes/lobby/LobbyWindowOpening.h"

#include "engine/core/game_object.h"
#include "profile/PlayDataManager.h"
#include "scenes/lobby/LobbyShellRecipe.h"
#include "shell/BeginMenu.h"
#include "shell/HeroSelectWiindow.h"

namespace {

template <class T>
engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}

// Opens the picker for the first empty floor, so a choice places a hero instead of
// clearing one.
bool OpenPicker(HeroSelectWiindow& roster) {
    const PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return false;
    // The bound is tested before the lookup, so GetEquipHeroList is asked about floors 0 to 7
    // only. With floors 0 and 1 filled, floor 2 is chosen.
    int floor = 0;
    while (floor < 8 && data->GetEquipHeroList(floor) != HEROTYPE::NONE)
        ++floor;
    roster.SetSelectSlotIndex(floor);
    return true;
}

}  // namespace

std::function<bool()> LobbyWindowOpening(const LobbyShell& shell, const std::string& window,
                                         const std::string& name) {
    engine::GameObject* target = nullptr;
    if (window == "menu") target = shell.menu.root;
    if (window == "roster" || window == "picker") target = shell.roster.window;
    if (window == "rankings") target = shell.ranking.window;
    if (window == "options") target = shell.options.window;
    if (window == "quit") target = shell.quit.window;
    if (window == "story") target = shell.story.window;
    if (window == "replays") target = shell.replays.window;
    if (!target) return {};
    const bool picker = window == "picker";
    return [target = RefTo(target), roster = RefTo(shell.roster.roster),
            name_window = RefTo(shell.name.window), menu = RefTo(shell.menu.menu), picker, name] {
        // A target that is gone counts as done, so the caller stops asking.
        if (!target) return true;
        if (name_window && name_window->activeInHierarchy() && !name.empty() && menu)
            menu->OnEndEditName(name);
        target->SetActive(true);
        // False comes only from OpenPicker, while there is no player data yet; the next call then
        // tries again.
        return !picker || !roster || OpenPicker(*roster);
    };
}
