/*
 * Turns the calls of the receive dispatch into changes on the shell's windows. Most methods look
 * up the window's static current reference on every call and keep no pointer, so a window may come
 * and go between two calls. The lines about watching go to match_status instead, which the three
 * watching methods share, each overwriting the text of the one before. Captions are put into the
 * device's language here, just before they are shown.
 */
#include "shell/ShellOnlineScreens.h"

#include "base/numbers.h"
#include "base/random.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "protocol/ProtocolExtensions.h"
#include "shell/BattleFindLobby.h"
#include "shell/BeginMenu.h"
#include "shell/FindFriendWindow.h"
#include "shell/InGameLoadingImage.h"
#include "shell/LobbyNotice.h"
#include "shell/MatchSeatNotice.h"
#include "shell/MultiLobbyUserUI.h"
#include "shell/RankingWindowManager.h"

void ShellOnlineScreens::VersionAccepted() {
    if (InGameLoadingImage::current) InGameLoadingImage::current->ConnectedServer();
}

void ShellOnlineScreens::MatchFound() {
    if (BattleFindLobby::current) BattleFindLobby::current->StopSearch();
}

void ShellOnlineScreens::MatchStarted() {
    InGameLoadingImage* image = InGameLoadingImage::current.get();
    // The number is drawn from the cosmetic stream, which is separate from the gameplay one, so
    // this draw does not shift the match's own random sequence.
    if (image) image->DisableWindow("AI", 0, 0, 0, image->random().cosmetic.Int(0, 4), "aq");
}

void ShellOnlineScreens::FriendInvitation(const std::string& name, int32_t room_code) {
    if (FindFriendWindow::current) FindFriendWindow::current->ActiveWindowMsg(name, room_code);
}

// Lets the caller ask whether a lobby window is there at all, since the lobby calls below return
// nothing when they are dropped.
bool ShellOnlineScreens::LobbyOpen() {
    return static_cast<bool>(BattleFindLobby::current);
}

void ShellOnlineScreens::LobbyUsers(const std::vector<protocol::LobbyUser>& users) {
    BattleFindLobby* lobby = BattleFindLobby::current.get();
    if (!lobby) return;
    // The list sent replaces the shown one: without the clearing, users from the previous list
    // would stay and repeat. An empty list leaves the window empty.
    lobby->UserListAllClear();
    for (const protocol::LobbyUser& user : users)
        lobby->AddUser(user.name, user.rank_image, user.serial);
}

void ShellOnlineScreens::LobbyChat(const std::string& sender, const std::string& text, uint8_t rank_image) {
    if (BattleFindLobby::current) BattleFindLobby::current->AddChatting(sender, text, rank_image);
}

// Comes before the AddRank calls of an answer, because it wipes the rows already there. False
// means there is no ranking window to fill.
bool ShellOnlineScreens::BeginRankLists() {
    RankingWindowManager* window = RankingWindowManager::current.get();
    if (!window) return false;
    window->AllClear();
    // Set before any row arrives, so an answer without rows still counts as an answer.
    window->answered = true;
    return true;
}

void ShellOnlineScreens::AddRank(int list, const std::string& name, int ranking, int points) {
    if (RankingWindowManager::current) RankingWindowManager::current->AddRank(list, name, ranking, points);
}

void ShellOnlineScreens::RankRecordChanged() {
    if (BeginMenu::current) BeginMenu::current->OnRefreshUserID();
}

void ShellOnlineScreens::ShowNotice(Notice notice) {
    if (!BeginMenu::current) return;
    // Any notice other than ResultNotSavedYet gets the NotRegisteredYet caption, so a new Notice
    // value needs its own case here.
    BeginMenu::current->ShowNotice(notice == Notice::ResultNotSavedYet ? ShellCaption::ResultNotSavedYet
                                                                       : ShellCaption::NotRegisteredYet);
}

void ShellOnlineScreens::ConnectionLost() {
    if (InGameLoadingImage::current) InGameLoadingImage::current->ConnectionLost();
}

// An attempt above zero shows its number; zero or less takes the notice down.
void ShellOnlineScreens::Reconnecting(int attempt) {
    MatchSeatNotice* notice = MatchSeatNotice::current.get();
    if (!notice) return;
    if (attempt > 0) {
        notice->ShowReconnecting(attempt);
    } else {
        notice->Hide();
    }
}

void ShellOnlineScreens::RejoinRefused() {
    // Uses the same loading screen call as a plain connection loss, but passes its own caption for
    // the reason.
    if (InGameLoadingImage::current) InGameLoadingImage::current->ConnectionLost(ShellCaption::RejoinRefused);
}

void ShellOnlineScreens::OpponentSeat(const std::string& name, bool empty, int seconds_left) {
    // This is the same notice that Reconnecting uses, so the latest of the two calls decides what
    // is shown, and a seat reported as taken hides a reconnecting message too.
    MatchSeatNotice* notice = MatchSeatNotice::current.get();
    if (!notice) return;
    if (empty) {
        notice->ShowOpponentAway(name, seconds_left);
    } else {
        notice->Hide();
    }
}

void ShellOnlineScreens::LobbyPlaying(const std::vector<protocol::LobbyUser>& players) {
    BattleFindLobby* lobby = BattleFindLobby::current.get();
    // The lobby can exist without its user list, so both are checked.
    if (lobby && lobby->UserList) lobby->UserList->SetPlaying(players);
}

void ShellOnlineScreens::WatchRefused(uint8_t outcome) {
    BattleFindLobby* lobby = BattleFindLobby::current.get();
    if (!lobby) return;
    // The fallback for each outcome that is neither Full nor Finished, including values this build
    // does not know.
    ShellCaption why = ShellCaption::WatchNotHere;
    if (outcome == static_cast<uint8_t>(protocol_ext::WatchOutcome::Full)) why = ShellCaption::WatchFull;
    if (outcome == static_cast<uint8_t>(protocol_ext::WatchOutcome::Finished)) why = ShellCaption::WatchOver;
    // The refusal appears as a chat line from SYSTEM rather than in a window of its own.
    lobby->AddChatting("SYSTEM", DeviceCaption(why), 0);
}

void ShellOnlineScreens::Watching(const std::string& first, const std::string& second) {
    if (!match_status) return;
    match_status->text = FormatCaption(DeviceCaption(ShellCaption::WatchingMatch), {first, second});
    match_status->gameObject().SetActive(true);
}

void ShellOnlineScreens::WatchStopped() {
    if (!match_status) return;
    // Over the battle until the lobby, and in the main menu once there.
    match_status->text = DeviceCaption(ShellCaption::WatchStopped);
    match_status->gameObject().SetActive(true);
    // The engine is reached through the label, which the check above has shown to be present.
    match_status->engine().Service<LobbyNotice>().pending = ShellCaption::WatchStopped;
}

void ShellOnlineScreens::WatcherCount(int watchers) {
    if (!match_status) return;
    match_status->text = FormatCaption(DeviceCaption(ShellCaption::WatcherCount), {base::Decimal(watchers)});
    // The text is written even for zero, but the line is then hidden: 2 shows it, 0 takes it away.
    match_status->gameObject().SetActive(watchers > 0);
}
