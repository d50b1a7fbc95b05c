/*
 * Appends chat lines to a container, trimming the oldest before each addition; the container's
 * children are the only record of the lines.
 */
#include "shell/MultiChattingUI.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "shell/ChatContainer.h"
#include "shell/ChattingLine.h"

void MultiChattingUI::AddChatting(const std::string& name, const std::string& text, uint8_t rankimage) {
    if (!ChatParTrans || !ChattingLinePrefab) return;
    // The oldest goes only when more than MaxChatCount are there, so up to one more stays.
    if (LineCount() > MaxChatCount) chat_container::RemoveOldest(*ChatParTrans);
    // With a limit of 5, the sixth line finds five and removes none; the seventh finds six and
    // removes one, so the count stays at six.
    engine::GameObject& line = scene().Instantiate(*ChattingLinePrefab, ChatParTrans.get());
    line.SetAsLastSibling();
    if (auto* chat = line.GetComponent<ChattingLine>()) chat->OnMsgSetting(name + ":" + text, rankimage);
}

void MultiChattingUI::AllClearChatting() {
    if (ChatParTrans) chat_container::RemoveAll(*ChatParTrans);
}

int MultiChattingUI::LineCount() const {
    return ChatParTrans ? chat_container::LiveChildCount(*ChatParTrans) : 0;
}
