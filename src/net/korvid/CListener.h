#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"

namespace Korvid {

class CNetworkService;
class CUserToken;

// Accepts connections on one address and port (IPv4 or IPv6) and hands each new CUserToken to the
// accepted callback on the connection's strand; the token starts receiving when the callback returns,
// so the server attaches its peer there. With several network threads the callback may run for two
// connections at once. Destroying the listener stops accepting.
class CListener {
  public:
    using AcceptedCallback = std::function<void(const std::shared_ptr<CUserToken>&)>;
    // Takes an accepted socket as it is, on the socket's strand (a server that speaks another
    // protocol first, HTTP, before the connection becomes a token).
    using SocketCallback = std::function<void(asio::ip::tcp::socket)>;

    CListener(CNetworkService& service, base::Log& log);
    ~CListener();
    CListener(const CListener&) = delete;
    CListener& operator=(const CListener&) = delete;

    // Binds `bind_address` ("0.0.0.0", "::", "127.0.0.1" ...) and `port` (0: any free port) and starts
    // accepting. False, with one log line, when the address is invalid or cannot be bound. "::" accepts
    // IPv4 and IPv6 (IPv4 peers appear as mapped addresses); any other IPv6 address accepts IPv6 only,
    // so IPv4 and IPv6 listeners can share a port.
    bool start(const std::string& bind_address, std::uint16_t port, AcceptedCallback callback);
    // The same, handing over each accepted socket instead of a token.
    bool start(const std::string& bind_address, std::uint16_t port, SocketCallback callback);
    void stop();
    // The bound port (useful after binding port 0); 0 when not listening.
    std::uint16_t port() const { return port_; }

  private:
    struct State;
    bool listen(const std::string& bind_address, std::uint16_t port, std::shared_ptr<State> state);
    static void accept_next(const std::shared_ptr<State>& state);

    CNetworkService& network_service_;
    base::Log& log_;
    std::shared_ptr<State> state_;
    std::uint16_t port_ = 0;
};

}  // namespace Korvid
