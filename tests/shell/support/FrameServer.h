#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/korvid/AsioConfig.h"

namespace shell_test {

using Bytes = std::vector<std::uint8_t>;

// One message as the server reads it: protocol id and payload.
struct Frame {
    std::int16_t protocol = 0;
    Bytes payload;
};

// A loopback server standing in for the match or lobby server: accepts one client and
// reads the messages it sends. Reads wait at most a timeout.
class FrameServer {
  public:
    FrameServer();
    std::uint16_t Port() const;
    // Waits for the client; false when none comes in time.
    bool Accept(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The next message, or none within the timeout.
    std::optional<Frame> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Every message that arrives within `quiet` (a short wait: "nothing was sent").
    std::vector<Frame> Drain(std::chrono::milliseconds quiet = std::chrono::milliseconds(300));
    void Send(std::int16_t protocol, const Bytes& payload);

  private:
    bool Fill(std::size_t count, std::chrono::steady_clock::time_point deadline);

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::optional<asio::ip::tcp::socket> socket_;
    Bytes buffer_;
};

// Little-endian readers of a payload.
std::int32_t Int32At(const Bytes& bytes, std::size_t offset);
std::int16_t Int16At(const Bytes& bytes, std::size_t offset);

}  // namespace shell_test
