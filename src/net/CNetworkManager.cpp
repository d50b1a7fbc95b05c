#include "net/CNetworkManager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "net/CKorvidVantorService.h"
#include "net/CPacketSender.h"
#include "net/CRankTitle.h"
#include "net/NetSettings.h"
#include "net/korvid/CPacket.h"

void CNetworkManager::Awake() {
    auto& service = gameObject().AddComponent<KorvidVantor::CKorvidVantorService>();
    gameserver = engine::Ref<KorvidVantor::CKorvidVantorService>(&service);
    // The handlers are kept by the service, so they hold a Ref and test it on each call instead of
    // relying on a plain this.
    engine::Ref<CNetworkManager> self(this);
    service.client().add_status_changed_handler([self](Korvid::NETWORK_EVENT status) {
        if (self) self->on_status_changed(status);
    });
    service.client().add_message_handler([self](Korvid::CPacket& msg) {
        if (self) self->on_message(msg);
    });
    CPacketSender::network_manager = engine::Ref<CNetworkManager>(this);
}

void CNetworkManager::OnDestroy() {
    // Another manager may have registered itself in the meantime, and clearing its entry would cut
    // it off from CPacketSender.
    if (CPacketSender::network_manager.get() == this) CPacketSender::network_manager.reset();
    // The service it added goes with it: a manager replaced on the same object must not leave its
    // connection thread behind.
    if (gameserver) scene().Destroy(*gameserver);
}

void CNetworkManager::connect(bool lobby) {
    if (!gameserver) return;
    const NetSettings& settings = engine().Service<NetSettings>();
    const NetSettings::Endpoint& endpoint = lobby ? settings.lobby : settings.match;
    gameserver->connects(endpoint.host, endpoint.port);
}

void CNetworkManager::Disconnect() {
    if (is_connected()) gameserver->QuitDisconnect();
}

bool CNetworkManager::is_connected() const {
    return gameserver && gameserver->is_connected();
}

void CNetworkManager::on_status_changed(Korvid::NETWORK_EVENT status) {
    // Looked up at each event, so the title may be added after this manager; without one the event
    // is dropped.
    CRankTitle* title = gameObject().GetComponent<CRankTitle>();
    if (!title) return;
    if (status == Korvid::NETWORK_EVENT::connected) title->on_connected();
    if (status == Korvid::NETWORK_EVENT::disconnected) title->on_Disconnected();
}

void CNetworkManager::on_message(Korvid::CPacket& msg) {
    if (message_receiver) message_receiver->on_recv(msg);
}

bool CNetworkManager::send(std::shared_ptr<Korvid::CPacket> msg) {
    if (!gameserver || hold_sends) {
        Korvid::CPacket::destroy(std::move(msg));
        return false;
    }
    return gameserver->send(std::move(msg));
}
