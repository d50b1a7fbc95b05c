/*
 * Builds the refusal message from the two protocol versions and the store address, then shows the
 * window. Each Open rebuilds the whole text and the button state, so a second call with the
 * version replaces the first message.
 */
#include "shell/UpdateWindow.h"

#include <string>

#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "net/CRankTitle.h"
#include "net/NetSettings.h"
#include "protocol/PROTOCOL.h"

void UpdateWindow::Open(std::optional<int16_t> server_version) {
    const std::string ours = std::to_string(ToProtocolId(PROTOCOL::VERSION));
    const std::string& store = engine().Service<NetSettings>().store_url;
    std::string text;
    bool newer = true;  // unknown counts as newer: the usual reason for a refusal
    if (!server_version) {
        text = FormatCaption(DeviceCaption(ShellCaption::UpdateUnknown), {ours});
    } else {
        // With this game at 10, a server at 12 is newer and the store line follows; one at 9 gets
        // the UpdateOlder text and no store line.
        newer = *server_version > ToProtocolId(PROTOCOL::VERSION);
        text = FormatCaption(DeviceCaption(newer ? ShellCaption::UpdateNewer : ShellCaption::UpdateOlder),
                             {std::to_string(*server_version), ours});
    }
    // An older server needs the update, not this game.
    if (newer)
        text += "\n" + (store.empty() ? DeviceCaption(ShellCaption::UpdateNoStore)
                                      : FormatCaption(DeviceCaption(ShellCaption::UpdateStore), {store}));
    if (Message) Message->text = text;
    // Set on every call, so a button shown while the version was unknown goes away if the server
    // proves older.
    if (StoreBtn) StoreBtn->SetActive(newer && !store.empty());
    gameObject().SetActive(true);
}

void UpdateWindow::OpenStore() {
    if (CRankTitle::current) CRankTitle::current->GotoStore();
}
