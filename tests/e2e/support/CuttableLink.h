#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

// A TCP relay on 127.0.0.1 in front of a server port: every connection made to it is carried to the
// server and back byte for byte, until Cut() closes all of them at once. To the game that is its
// connection closed from the far side; to the server, its player's connection dropping. New connections
// are carried again after a cut.
class CuttableLink {
  public:
    explicit CuttableLink(uint16_t server_port);
    ~CuttableLink();
    CuttableLink(const CuttableLink&) = delete;
    CuttableLink& operator=(const CuttableLink&) = delete;

    uint16_t port() const { return port_; }
    // Connections carried so far (accepted and joined to the server).
    int carried() const { return carried_; }
    // Closes every connection carried now; returns how many.
    int Cut();

  private:
    struct Pair {
        int game = -1;
        int server = -1;
    };
    void Run();
    void Close(Pair& pair);

    uint16_t server_port_ = 0;
    uint16_t port_ = 0;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<int> carried_ = 0;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<Pair> pairs_;
    std::thread thread_;
};

}  // namespace testing_support
