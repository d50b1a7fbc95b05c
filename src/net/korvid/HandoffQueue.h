#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace Korvid {

// A queue that network threads fill and one reader thread empties. The reader takes everything that
// has arrived in one exchange under the lock and then works through its own batch without locking, and
// it sees "nothing new" from an atomic count without taking the lock at all, so a reader that polls
// every frame does not contend with the writers.
template <typename T>
class HandoffQueue {
  public:
    // Any thread.
    void push(T value) {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(value));
        waiting_.store(incoming_.size(), std::memory_order_release);
    }

    // Reader thread only: whether there is anything to take.
    bool ready() {
        if (!batch_.empty()) return true;
        if (waiting_.load(std::memory_order_acquire) == 0) return false;
        std::lock_guard lock(mutex_);
        batch_.swap(incoming_);
        waiting_.store(0, std::memory_order_relaxed);
        return !batch_.empty();
    }

    // Reader thread only: the oldest entry; `empty` when there is none.
    T take(T empty) {
        if (!ready()) return empty;
        T value = std::move(batch_.front());
        batch_.pop_front();
        return value;
    }

    // Reader thread only: hands everything that has arrived so far to `each`, oldest first, after one
    // exchange under the lock; entries that arrive meanwhile wait for the next call. Returns how many.
    template <typename Each>
    std::size_t drain(Each&& each) {
        if (waiting_.load(std::memory_order_acquire) != 0) {
            std::lock_guard lock(mutex_);
            if (batch_.empty()) {
                batch_.swap(incoming_);
            } else {
                for (T& value : incoming_)
                    batch_.push_back(std::move(value));
                incoming_.clear();
            }
            waiting_.store(0, std::memory_order_relaxed);
        }
        const std::size_t count = batch_.size();
        for (std::size_t i = 0; i < count && !batch_.empty(); ++i) {
            T value = std::move(batch_.front());
            batch_.pop_front();
            each(std::move(value));
        }
        return count;
    }

    // Reader thread only: what is waiting, taken or not.
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return batch_.size() + incoming_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<T> incoming_;  // under mutex_
    std::atomic<std::size_t> waiting_{0};
    std::deque<T> batch_;  // the reader's own
};

}  // namespace Korvid
