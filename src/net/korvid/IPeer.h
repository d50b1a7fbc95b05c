#pragma once

#include "net/korvid/Const.h"

namespace Korvid {

class CPacket;

// The owner of one connection: receives its messages and its removal notice.
// on_message and on_removed run on a network thread; an implementation hands them over to its own
// thread if it needs to.
class IPeer {
  public:
    virtual ~IPeer() = default;

    // A complete message has arrived; the bytes are valid only during the call.
    virtual void on_message(const MessageBytes& buffer) = 0;
    // The connection has ended (remote close, error or a malformed size field). Runs once.
    virtual void on_removed() = 0;
    // Queues a copy of the packet on the connection; the caller keeps its packet.
    virtual void send(const CPacket& packet) = 0;
    virtual void disconnect() = 0;
    virtual void process_user_operation(const CPacket& packet) = 0;
};

}  // namespace Korvid
