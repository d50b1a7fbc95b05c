#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace server {

// Hands work from other threads (the match recorder's, the watch threads', the lobby's) to a server's
// network thread, which takes it on its own timer: a poster never touches the thread's task queue, so
// the thread never waits for a poster that was preempted while holding it, and the thread itself never
// waits for the gate's lock either. After Close() a post does nothing, so a late completion never
// reaches a server that is gone.
class PostGate {
  public:
    // Any thread; the work runs on the network thread, in the order it was posted.
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        waiting_.push_back(std::move(work));
    }
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        waiting_.clear();
    }
    // On the network thread: runs what waits; while another thread is posting, it stays for the next
    // call.
    void RunWaiting() {
        std::vector<std::function<void()>> work;
        {
            std::unique_lock lock(mutex_, std::try_to_lock);
            if (!lock.owns_lock()) return;
            work.swap(waiting_);
        }
        for (auto& item : work)
            item();
    }

  private:
    std::mutex mutex_;
    bool closed_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace server
