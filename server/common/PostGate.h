#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "net/korvid/AsioConfig.h"

namespace server {

// Hands work from other threads (the match recorder's, the watch threads', the lobby's) to a server's
// network thread for as long as that server exists: after Close() a post does nothing, so a late
// completion never reaches a server that is gone. Work posted while earlier work still waits rides
// along with it: a burst costs the network thread's queue one post, not one each, so the thread
// rarely waits for another that holds its queue (one that may have been preempted there).
class PostGate : public std::enable_shared_from_this<PostGate> {
  public:
    explicit PostGate(asio::io_context& io) : io_(&io) {}

    // Any thread; the work runs on the network thread in the order it was posted.
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        if (io_ == nullptr) return;
        waiting_.push_back(std::move(work));
        if (waiting_.size() > 1) return;  // the earlier work's post takes it along
        asio::post(*io_, [self = shared_from_this()] { self->RunWaiting(); });
    }
    void Close() {
        std::lock_guard lock(mutex_);
        io_ = nullptr;
        waiting_.clear();
    }

  private:
    void RunWaiting() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex_);
            if (io_ == nullptr) return;
            work.swap(waiting_);
        }
        for (auto& item : work)
            item();
    }

    std::mutex mutex_;
    asio::io_context* io_;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace server
