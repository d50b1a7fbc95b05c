#pragma once

#include <sched.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "net/korvid/AsioConfig.h"

namespace bench {

// What the match server does for a move, without the rules: a minimal Asio server on one thread that
// pairs its connections in the order they arrive and answers every message with `reply_bytes` to its
// sender and the same to the sender's partner, each connection's replies gathered into one write. The
// load generator measures it beside the real server, on the same machine in the same run.
class PacedPeer {
  public:
    // `cpus`, when given, are where its thread runs.
    explicit PacedPeer(std::size_t reply_bytes, const cpu_set_t* cpus = nullptr);
    ~PacedPeer();
    PacedPeer(const PacedPeer&) = delete;
    PacedPeer& operator=(const PacedPeer&) = delete;

    uint16_t port() const { return port_; }

  private:
    class Session;
    void Accept();

    std::size_t reply_bytes_;
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    std::vector<std::shared_ptr<Session>> sessions_;
    std::thread thread_;
};

// `connections` clients on `threads` threads, each sending a move-sized message to the peer at
// `per_connection_rate` messages per second on average (random phase, spread ±50 %), for `seconds`
// after all have connected. Returns the time from each message to its sender's answer, in µs.
std::vector<uint32_t> DrivePeer(uint16_t port, int connections, int threads, double per_connection_rate,
                                double seconds);

}  // namespace bench
