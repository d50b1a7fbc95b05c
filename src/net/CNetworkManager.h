#pragma once

#include <memory>

#include "engine/core/component.h"
#include "net/korvid/NETWORK_EVENT.h"

namespace Korvid {
class CPacket;
}
namespace KorvidVantor {
class CKorvidVantorService;
}
class CRankTitle;

// The game's front for the network: picks the server, forwards status changes and
// messages to the scene's CRankTitle, and sends what CPacketSender builds.
class CNetworkManager : public engine::Component {
  public:
    engine::Ref<KorvidVantor::CKorvidVantorService> gameserver;
    engine::Ref<CRankTitle> message_receiver;
    // While set, what the game would send is dropped: a battle caught up from its history repeats
    // reports the server has already had.
    bool hold_sends = false;

    void Awake() override;
    void OnDestroy() override;

    // The lobby server when `lobby` is set, else the match server.
    void connect(bool lobby);
    void Disconnect();
    bool is_connected() const;
    void on_status_changed(Korvid::NETWORK_EVENT status);
    void on_message(Korvid::CPacket& msg);
    bool send(std::shared_ptr<Korvid::CPacket> msg);
};
