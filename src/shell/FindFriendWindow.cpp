/*
 * Holds the latest invitation until the player accepts it: ActiveWindowMsg stores the room code
 * and opens the window, OnFindGame passes that code to the search.
 */
#include "shell/FindFriendWindow.h"

#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/Text.h"
#include "shell/InGameLoadingImage.h"

namespace {
constexpr int kInvitationMsg = 69;
}

void FindFriendWindow::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single FindFriendWindow", base::LogLevel::Error);
}

void FindFriendWindow::ActiveWindowMsg(const std::string& name, int32_t code) {
    // Once one invitation was accepted the search is on; later ones are ignored.
    if (FirstCheck) return;
    if (SystemMsg) SystemMsg->text = name + LanguageMgr::Msg(kInvitationMsg);
    if (FindWindow) FindWindow->SetActive(true);
    roomcode = code;
}

void FindFriendWindow::OnFindGame() {
    // Set before the search begins, so an invitation arriving from now on can't replace the room
    // code or reopen the window.
    FirstCheck = true;
    if (InGameLoadingImage::current) InGameLoadingImage::current->FindOtherPlayer(roomcode);
    if (FindWindow) FindWindow->SetActive(false);
}
