/*
 * Asks one question over a temporary connection and keeps the first answer. Start compares the
 * held seat's server with the current settings and opens the link, OnConnected sends the token,
 * and OnAnswer records the reply and closes the link. If no reply comes, the answer stays None.
 */
#include "net/SeatProbe.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "net/CKorvidVantorService.h"
#include "net/NetSettings.h"
#include "net/korvid/CPacket.h"
#include "profile/PlayDataManager.h"
#include "protocol/Messages.h"

void SeatProbe::Start() {
    PlayDataManager* data = PlayDataManager::current.get();
    const auto seat = data ? data->GetHeldSeat() : std::nullopt;
    const NetSettings& settings = engine().Service<NetSettings>();
    if (!seat || seat->server != NetSettings::Describe(settings.match)) return;
    auto& service = gameObject().AddComponent<KorvidVantor::CKorvidVantorService>();
    link_ = engine::Ref<KorvidVantor::CKorvidVantorService>(&service);
    // The handlers hold a Ref and test it on each call, since they belong to the service and not
    // to this probe.
    engine::Ref<SeatProbe> self(this);
    service.client().add_status_changed_handler([self](Korvid::NETWORK_EVENT status) {
        if (self && status == Korvid::NETWORK_EVENT::connected) self->OnConnected();
    });
    service.client().add_message_handler([self](Korvid::CPacket& msg) {
        if (!self || msg.pop_protocol_id() != protocol_ext::kSeatState) return;
        if (const auto state = protocol::Read<protocol::SeatState>(msg)) self->OnAnswer(state->waiting == 1);
    });
    // Connecting comes after both handlers are added, so neither can miss an early event.
    service.connects(settings.match.host, settings.match.port);
    asked_ = true;
}

void SeatProbe::OnDestroy() {
    Close();
}

void SeatProbe::OnConnected() {
    PlayDataManager* data = PlayDataManager::current.get();
    const auto seat = data ? data->GetHeldSeat() : std::nullopt;
    // The seat is read again here because it may have been cleared while the link was connecting.
    if (!seat || !link_) return Close();
    link_->send(protocol::Build(protocol::SeatQuery{protocol_ext::kSeatQueryVersion, seat->token}));
}

void SeatProbe::OnAnswer(bool waiting) {
    if (answer_ != Answer::None) return;
    answer_ = waiting ? Answer::Waiting : Answer::NotWaiting;
    // Its match is over (or never was on this server): the token opens nothing any more.
    if (!waiting && PlayDataManager::current) PlayDataManager::current->ClearHeldSeat();
    // The link is closed before the callback runs, so on_waiting starts with the question
    // finished.
    Close();
    if (waiting && on_waiting) on_waiting();
}

void SeatProbe::Close() {
    // OnDestroy may come after OnAnswer has already closed the link; the reset below makes the
    // second call do nothing.
    if (!link_) return;
    link_->QuitDisconnect();
    scene().Destroy(*link_);
    link_.reset();
}
