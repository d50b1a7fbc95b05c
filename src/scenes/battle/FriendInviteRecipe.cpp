/*
 * Builds the friend invitation as a modal window, hidden at first, under the given parent. The
 * FindFriendWindow component sits on a holder outside that window, so hiding the window does not
 * deactivate the component. Accepting calls the component; declining just hides the window.
 */
#include "scenes/battle/FriendInviteRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"
#include "shell/FindFriendWindow.h"

namespace {
constexpr int kOkMsg = 27;
constexpr int kNoMsg = 28;
}  // namespace

FriendInvite BuildFriendInvite(engine::GameObject& parent) {
    using namespace shellui;
    engine::Scene::BuildScope scope(parent.scene());
    FriendInvite built;
    engine::GameObject& holder = Stretched(parent, "FindFriendWindow");
    auto& invite = holder.AddComponent<FindFriendWindow>();
    built.invite = &invite;
    engine::GameObject& panel = ModalWindow(holder, "FindWindow", Centre(0.0f, 0.0f, 900.0f, 260.0f));
    // The object to show and hide is the parent of the panel that ModalWindow returns, so hiding
    // it takes the panel and whatever else lies under it along.
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    invite.FindWindow = &window;
    invite.SystemMsg =
        &Label(panel, "SystemMsg", Centre(0.0f, 36.0f, 860.0f, 90.0f), 20, engine::TextAnchor::MiddleCenter);
    // The message contains a player's name, which has to appear as written and not be read as
    // tags.
    invite.SystemMsg->richText = false;
    engine::Ref<FindFriendWindow> invite_ref(&invite);
    built.accept = &PressButton(panel, "Accept", BottomCentre(-120.0f, 28.0f, 200.0f, 56.0f), {kOkMsg, {}},
                                22, colour::kPlay, SOUNDNAME::ZSTARTGAME);
    built.accept->onClick.AddListener([invite_ref] {
        if (invite_ref) invite_ref->OnFindGame();
    });
    built.decline = &PressButton(panel, "Decline", BottomCentre(120.0f, 28.0f, 200.0f, 56.0f), {kNoMsg, {}},
                                 22, colour::kQuiet);
    engine::Ref<engine::GameObject> window_ref(&window);
    built.decline->onClick.AddListener([window_ref] {
        if (window_ref) window_ref->SetActive(false);
    });
    window.SetActive(false);
    return built;
}
