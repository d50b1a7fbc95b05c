#pragma once

#include <memory>

#include "net/korvid/IPeer.h"

namespace Korvid {

class CKorvidEventManager;
class CUserToken;

// The peer of the one server connection of a client: turns the connection's callbacks (network
// thread) into entries of the event manager's queues (read on the main thread).
class CRemoteServerPeer : public IPeer, public std::enable_shared_from_this<CRemoteServerPeer> {
  public:
    // Makes the peer and attaches it as the token's peer (the token holds it weakly).
    static std::shared_ptr<CRemoteServerPeer> create(std::shared_ptr<CUserToken> token);

    explicit CRemoteServerPeer(std::shared_ptr<CUserToken> token);

    // Held weakly: the client service owns the queues, and a late callback after it is gone does nothing.
    void set_eventmanager(std::weak_ptr<CKorvidEventManager> queue);

    // Copies the message into a new packet (position 2, owner this peer) and queues it.
    void on_message(const MessageBytes& buffer) override;
    // Queues `disconnected`.
    void on_removed() override;
    void send(const CPacket& packet) override;
    void disconnect() override {}
    void process_user_operation(const CPacket& /*packet*/) override {}

    const std::shared_ptr<CUserToken>& token() const { return token_; }

  private:
    std::shared_ptr<CUserToken> token_;
    std::weak_ptr<CKorvidEventManager> korvid_eventmanager_;
};

}  // namespace Korvid
