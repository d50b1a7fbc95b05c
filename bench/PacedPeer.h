#pragma once

#include <sched.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "net/korvid/AsioConfig.h"

namespace bench {

// What the match server does for a player's messages, without the rules: a minimal Asio server that
// pairs its connections in the order they arrive and answers every move with `reply_bytes` (an echo
// and its turn list) and every purchase with `buy_reply_bytes` (its echo), each to the sender and the
// same to the sender's partner, each connection's replies to one message gathered into one write. Like
// the match server it spreads the pairs over `threads` threads, both connections of a pair on one, so
// nothing is shared between them. The load generator measures it beside the real server, on the same
// machine in the same run.
class PacedPeer {
  public:
    // `cpus`, when given, are where its threads run.
    PacedPeer(std::size_t reply_bytes, std::size_t buy_reply_bytes, int threads,
              const cpu_set_t* cpus = nullptr);
    ~PacedPeer();
    PacedPeer(const PacedPeer&) = delete;
    PacedPeer& operator=(const PacedPeer&) = delete;

    uint16_t port() const { return port_; }
    // Stops its threads; returns the CPU seconds they used.
    double Stop();

  private:
    class Session;
    struct Lane;
    void Accept();

    std::size_t reply_bytes_;
    std::size_t buy_reply_bytes_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    std::size_t accepted_ = 0;
};

// What a paced client sends.
struct PeerTraffic {
    int connections = 0;
    int threads = 1;
    double moves_per_second = 1;  // per connection, on average (random phase, spread ±50 %)
    double buys_per_move = 0;     // the share of moves that a purchase goes just before
    double seconds = 1;           // measured, after all have connected
};

struct PeerSamples {
    std::vector<uint32_t> latency_us;  // from each move to its sender's reading the answer
    std::vector<uint32_t> arrival_us;  // from each move to its answer's arrival at the sender's socket
    double cpu_seconds = 0;            // the clients' threads'
};

// `traffic.connections` clients on `traffic.threads` threads, each sending move-sized messages to the
// peer at the given rate, some with a purchase just before, as the load generator's players do.
PeerSamples DrivePeer(uint16_t port, const PeerTraffic& traffic);

}  // namespace bench
