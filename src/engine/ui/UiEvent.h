#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks a widget calls when something happens (a click, a new
// value). Listeners may add or remove listeners while it runs; those changes
// apply from the next call.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = next_id_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.call) e.call(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    ListenerId next_id_ = 1;
};

}  // namespace engine
