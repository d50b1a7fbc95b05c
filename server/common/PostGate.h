#pragma once

#include <functional>
#include <mutex>

#include "net/korvid/AsioConfig.h"

namespace server {

// Hands work from another thread (the match recorder's) to a server's network thread for as long as
// that server exists: after Close() a post does nothing, so a late completion never reaches a server
// that is gone.
class PostGate {
  public:
    explicit PostGate(asio::io_context& io) : io_(&io) {}

    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        if (io_ != nullptr) asio::post(*io_, std::move(work));
    }
    void Close() {
        std::lock_guard lock(mutex_);
        io_ = nullptr;
    }

  private:
    std::mutex mutex_;
    asio::io_context* io_;
};

}  // namespace server
