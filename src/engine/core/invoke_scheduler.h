#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace base {
class Log;
}  // namespace base

namespace engine {

class Component;

// Delayed calls of registered operations by name, on scaled time. A repeating call
// runs at most once per frame however small its rate.
class InvokeScheduler {
  public:
    void Schedule(Component& target, std::string_view name, double due, float rate);
    void Cancel(const Component& target);
    void Cancel(const Component& target, std::string_view name);
    bool IsScheduled(const Component& target) const;
    bool IsScheduled(const Component& target, std::string_view name) const;
    // Runs every call due at `now`, earliest first (ties in scheduling order).
    void Run(double now, base::Log& log);
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Ref<Component> target;
        const Component* key;  // identity for cancel, valid while target lives
        std::string name;
        double due;
        float rate;  // < 0: once
        uint64_t sequence;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    uint64_t next_sequence_ = 0;
};

}  // namespace engine
