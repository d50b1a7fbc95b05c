#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/korvid/AsioConfig.h"
#include "support/Wait.h"

namespace korvid_test {

// A plain blocking TCP socket for the far side of a test connection; reads wait at most a timeout.
class RawSocket {
  public:
    RawSocket(std::unique_ptr<asio::io_context> io, asio::ip::tcp::socket socket);
    // Connects to `endpoint`; empty when the connection is refused. `receive_buffer` > 0 sets SO_RCVBUF
    // before connecting.
    static std::optional<RawSocket> Connect(const asio::ip::tcp::endpoint& endpoint, int receive_buffer = 0);

    void Send(std::span<const std::uint8_t> bytes);
    // Up to `count` bytes: fewer when the timeout passes or the other side closes first.
    std::vector<std::uint8_t> Read(std::size_t count, std::chrono::milliseconds timeout = kTimeout);
    // The same, taking at most `piece` bytes per read, like a slow reader.
    std::vector<std::uint8_t> ReadInPieces(std::size_t count, std::size_t piece,
                                           std::chrono::milliseconds timeout = kTimeout);
    // True when the other side closed (end of stream or reset) within the timeout; data is discarded.
    bool WaitForClose(std::chrono::milliseconds timeout = kTimeout);
    void ShutdownSend();
    void Close();
    // Closes with a reset: the other side's next read fails.
    void Reset();
    asio::ip::tcp::endpoint LocalEndpoint() const;

  private:
    bool WaitReadable(std::chrono::milliseconds timeout);

    std::unique_ptr<asio::io_context> io_;
    asio::ip::tcp::socket socket_;
};

// A listening socket on a loopback address; accepts connections one at a time with a timeout.
class LoopbackServer {
  public:
    // Binds `address` and `port` (0: a free port); `receive_buffer` > 0 sets SO_RCVBUF for accepted
    // connections. Throws when the address cannot be bound.
    explicit LoopbackServer(const std::string& address = "127.0.0.1", std::uint16_t port = 0,
                            int receive_buffer = 0);

    std::uint16_t Port() const;
    asio::ip::tcp::endpoint Endpoint() const;
    // The next connection, or empty when none arrives within the timeout.
    std::optional<RawSocket> Accept(std::chrono::milliseconds timeout = kTimeout);

  private:
    std::unique_ptr<asio::io_context> io_;
    asio::ip::tcp::acceptor acceptor_;
};

// True when a socket can be bound to the IPv6 loopback address.
bool Ipv6LoopbackAvailable();
// A port on 127.0.0.1 that nothing listens on (bound, then released).
std::uint16_t UnusedPort();

}  // namespace korvid_test
