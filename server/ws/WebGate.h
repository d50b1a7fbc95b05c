#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "server/common/RateLimits.h"
#include "server/ws/WebSite.h"

namespace server {

struct WebGateSettings {
    std::string name;  // "lobby" or "match", starts every log line
    // The files served beside the WebSocket; none: only the WebSocket is answered.
    std::shared_ptr<const WebSite> site;
    // HTTP exchanges under way at once, of every address and of one; more are closed at once.
    std::size_t max_exchanges = 256;
    int exchanges_per_address = 16;
    // Time for a request's head to arrive, and the longest a response may stall.
    Clock::duration head_timeout = std::chrono::seconds(10);
    Clock::duration stall_timeout = std::chrono::seconds(30);
};

// The HTTP side of a WebSocket port: reads each new connection's request head (within a time and
// size limit), then either answers the opening handshake and hands the socket on as a WebSocket, or
// serves a file of the site (GET and HEAD only) and closes the connection. Runs on the connections'
// strands; held by shared_ptr (exchanges under way keep it).
class WebGate : public std::enable_shared_from_this<WebGate> {
  public:
    // A socket whose handshake was answered; runs on its strand.
    using Upgraded = std::function<void(asio::ip::tcp::socket)>;
    // A refused exchange, for the owner's rate-limited log.
    using Refused = std::function<void(const asio::ip::address&, const std::string&)>;

    WebGate(WebGateSettings settings, base::Log& log, Upgraded upgraded, Refused refused);

    // Takes a newly accepted socket; on its strand.
    void Take(asio::ip::tcp::socket socket);

    std::size_t exchanges() const;

  private:
    struct Exchange;
    friend struct Exchange;

    bool Admit(const asio::ip::address& address);
    void Release(const asio::ip::address& address);

    WebGateSettings settings_;
    base::Log& log_;
    Upgraded upgraded_;
    Refused refused_;
    mutable std::mutex mutex_;
    AddressLimiter per_address_;
    std::size_t exchanges_ = 0;
};

}  // namespace server
