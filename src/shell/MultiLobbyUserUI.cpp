/*
 * Keeps two kinds of entries in one container, told apart by each line's playing() flag. Waiting
 * players are added one by one, while SetPlaying replaces the whole group of running matches'
 * players; each removal by flag leaves the other group in place.
 */
#include "shell/MultiLobbyUserUI.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "shell/ChatContainer.h"
#include "shell/ChattingUserLine.h"

void MultiLobbyUserUI::AddUser(const std::string& name, uint8_t rankimage, int32_t serial) {
    if (!ChatParTrans || !ChattingUserLinePrefab) return;
    engine::GameObject& entry = scene().Instantiate(*ChattingUserLinePrefab, ChatParTrans.get());
    entry.SetAsLastSibling();
    if (auto* user = entry.GetComponent<ChattingUserLine>()) user->AddUser(name, rankimage, serial);
}

namespace {

// Removes the entries of waiting players (`playing` false) or of running matches' players.
void RemoveEntries(engine::GameObject& parent, bool playing) {
    for (ChattingUserLine* entry : parent.GetComponentsInChildren<ChattingUserLine>()) {
        if (entry->playing() != playing) continue;
        // Hidden before Destroy, so the entry leaves the screen at once whenever the destruction
        // itself takes place.
        entry->gameObject().SetActive(false);
        entry->scene().Destroy(entry->gameObject());
    }
}

}  // namespace

void MultiLobbyUserUI::SetPlaying(const std::vector<protocol::LobbyUser>& players) {
    // Without the prefab the call returns before removing anything, so the earlier entries stay.
    if (!ChatParTrans || !WatchLinePrefab) return;
    RemoveEntries(*ChatParTrans, true);
    for (const protocol::LobbyUser& player : players) {
        // Players without a positive serial are left out of the list.
        if (player.serial <= 0) continue;
        engine::GameObject& entry = scene().Instantiate(*WatchLinePrefab, ChatParTrans.get());
        // Appending keeps the order of `players` and puts them below the waiting entries already
        // there.
        entry.SetAsLastSibling();
        if (auto* line = entry.GetComponent<ChattingUserLine>())
            line->AddPlaying(player.name, player.rank_image, player.serial);
    }
}

void MultiLobbyUserUI::ClearWaiting() {
    if (ChatParTrans) RemoveEntries(*ChatParTrans, false);
}

void MultiLobbyUserUI::AllClearChatting() {
    if (ChatParTrans) chat_container::RemoveAll(*ChatParTrans);
}

int MultiLobbyUserUI::EntryCount() const {
    return ChatParTrans ? chat_container::LiveChildCount(*ChatParTrans) : 0;
}
