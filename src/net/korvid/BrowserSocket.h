#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/log.h"
#include "net/korvid/CMessageResolver.h"

namespace Korvid {

class CKorvidEventManager;
class CPacket;

// The server connection of the game in a browser, which has no TCP: a WebSocket to the server's
// WebSocket port (ws://, or wss:// on a page served over https) carrying the packets, one binary
// message each, byte for byte as on TCP. What arrives is cut by the size fields and queued like a TCP
// connection's messages: `connected` when it opens, `disconnected` once when an open one ends, nothing
// when it never opens (logged). The browser runs its callbacks on the page's thread between frames.
class BrowserSocket {
  public:
    BrowserSocket(base::Log& log, std::weak_ptr<CKorvidEventManager> events);
    ~BrowserSocket();
    BrowserSocket(const BrowserSocket&) = delete;
    BrowserSocket& operator=(const BrowserSocket&) = delete;

    // Starts connecting; false (logged) when the browser refuses the address.
    bool open(const std::string& host, std::uint16_t port);
    bool opened() const { return opened_; }
    bool removed() const { return removed_; }
    // Sends a copy of the packet's bytes; false when the socket is not open.
    bool send(CPacket& packet);
    void close();

    // The address a host and port give on this page: "ws://host:port/", brackets around IPv6.
    static std::string Url(const std::string& host, std::uint16_t port, bool secure);

    // The browser's events (emscripten's WebSocket callbacks).
    void Opened();
    void Received(const std::uint8_t* bytes, std::uint32_t count, bool text);
    void Closed(unsigned short code);

  private:
    void Remove();

    base::Log& log_;
    std::weak_ptr<CKorvidEventManager> events_;
    // The browser's handle; desktop builds never open one.
    [[maybe_unused]] int socket_ = 0;
    std::string url_;
    CMessageResolver resolver_;
    bool opened_ = false;
    bool removed_ = false;
};

}  // namespace Korvid
