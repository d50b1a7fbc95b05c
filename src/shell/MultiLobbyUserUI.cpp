/*
 * Appends one entry per AddUser call to a container, whose children are the only record of the
 * list.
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
    // The serial is handed to the entry but not compared with those already listed, so adding a
    // user twice gives two entries.
    if (auto* user = entry.GetComponent<ChattingUserLine>()) user->AddUser(name, rankimage, serial);
}

void MultiLobbyUserUI::AllClearChatting() {
    if (ChatParTrans) chat_container::RemoveAll(*ChatParTrans);
}

int MultiLobbyUserUI::EntryCount() const {
    return ChatParTrans ? chat_container::LiveChildCount(*ChatParTrans) : 0;
}
