/*
 * Drives the waiting and failure notice of a screen that depends on a server. Enabling it or
 * retrying zeroes the clock and shows the waiting text. Update then polls: an answer ends the
 * notice, otherwise real time adds up until the connection is missing with the patience used up.
 * ConnectionLost skips the clock and goes straight to the failure text.
 */
#include "shell/ServerWaitNotice.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/Text.h"
#include "net/CNetworkManager.h"
#include "net/CRankTitle.h"
#include "net/NetSettings.h"

void ServerWaitNotice::OnEnable() {
    waited_ = 0.0f;
    ShowWaiting();
}

void ServerWaitNotice::Update() {
    // Checked before the failure flag, so an answer that arrives after the failure text still
    // clears it. The line stays up only to say that the answer was empty.
    if (answered && answered()) {
        const bool empty = answered_empty && answered_empty();
        if (Status) {
            Status->gameObject().SetActive(empty);
            if (empty) Status->text = DeviceCaption(nothing);
        }
        if (RetryBtn) RetryBtn->SetActive(false);
        return;
    }
    if (failed_) return;
    // Unscaled: a paused or slowed game still gives up on a silent server.
    waited_ += time().unscaled_delta_time;
    // The clock also runs while connected. With a patience of 5, a link found down at second 20
    // fails in that same frame, with no new wait.
    const CRankTitle* link = Connection();
    const bool up = link && link->network_manager && link->network_manager->is_connected();
    if (!up && waited_ >= patience) ShowFailed();
}

void ServerWaitNotice::Retry() {
    if (CRankTitle* link = Connection()) {
        // Leaving and re-entering makes a fresh network manager and connects again.
        engine::GameObject& holder = link->gameObject();
        holder.SetActive(false);
        holder.SetActive(true);
    }
    waited_ = 0.0f;
    ShowWaiting();
    if (on_retry) on_retry();
}

void ServerWaitNotice::ConnectionLost(bool offer_retry) {
    ShowFailed(offer_retry);
}

CRankTitle* ServerWaitNotice::Connection() const {
    return connection ? connection.get() : CRankTitle::current.get();
}

std::string ServerWaitNotice::Address() const {
    const NetSettings& settings = engine().Service<NetSettings>();
    const CRankTitle* link = Connection();
    // A present connection decides which address is named; lobby_server counts only without one.
    const bool lobby = link ? link->LobbyCheck : lobby_server;
    return NetSettings::Describe(lobby ? settings.lobby : settings.match);
}

void ServerWaitNotice::ShowWaiting() {
    failed_ = false;
    if (Status) {
        Status->gameObject().SetActive(true);
        Status->text = FormatCaption(DeviceCaption(waiting), {Address()});
    }
    if (RetryBtn) RetryBtn->SetActive(false);
}

void ServerWaitNotice::ShowFailed(bool offer_retry) {
    failed_ = true;
    if (Status) {
        Status->gameObject().SetActive(true);
        Status->text = FormatCaption(DeviceCaption(failed), {Address()});
    }
    if (RetryBtn) RetryBtn->SetActive(offer_retry);
    if (on_failed) on_failed();
}
