/*
 * Wraps a ClientService in a component and polls it from Update. Connecting, sending or calling
 * client() creates the service, while the other methods do nothing or report false until it
 * exists.
 */
#include "net/CKorvidVantorService.h"

#include "engine/core/engine.h"
#include "net/korvid/CPacket.h"

namespace KorvidVantor {

Korvid::ClientService& CKorvidVantorService::client() {
    if (!client_) client_ = std::make_unique<Korvid::ClientService>(log());
    return *client_;
}

void CKorvidVantorService::Update() {
    if (client_) client_->Poll();
}

void CKorvidVantorService::OnApplicationQuit() {
    QuitDisconnect();
}

// A later call to client() would make a new service, without the handlers that were added to this
// one.
void CKorvidVantorService::OnDestroy() {
    client_.reset();
}  // joins the network thread

void CKorvidVantorService::connects(const std::string& host, uint16_t port) {
    client().connects(host, port);
}

bool CKorvidVantorService::is_connected() const {
    return client_ && client_->is_connected();
}

bool CKorvidVantorService::send(std::shared_ptr<Korvid::CPacket> packet) {
    return client().send(std::move(packet));
}

void CKorvidVantorService::QuitDisconnect() {
    if (client_) client_->QuitDisconnect();
}

}  // namespace KorvidVantor
