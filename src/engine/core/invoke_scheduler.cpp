/*
 * Keeps delayed calls in a list and makes the due ones by name on their component. Cancelling only
 * marks an entry; Run erases marked entries, and those whose component is gone, after its last
 * call. Indices taken at the start of a pass therefore hold while operations schedule or cancel.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "engine/core/component.h"

namespace engine {

void InvokeScheduler::Schedule(Component& target, std::string_view name, double due, float rate) {
    entries_.push_back({Ref<Component>(&target), &target, std::string(name), due, rate, next_sequence_++});
}

void InvokeScheduler::Cancel(const Component& target) {
    for (auto& e : entries_)
        if (e.key == &target) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Component& target, std::string_view name) {
    for (auto& e : entries_)
        if (e.key == &target && e.name == name) e.cancelled = true;
}

bool InvokeScheduler::IsScheduled(const Component& target) const {
    // The key is only an address, which a new component may reuse; the Ref tells whether the
    // original still lives.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.key == &target && e.target; });
}

bool InvokeScheduler::IsScheduled(const Component& target, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.key == &target && e.name == name && e.target;
    });
}

void InvokeScheduler::Run(double now, base::Log& log) {
    // Calls made by the operations themselves are appended and wait for a later pass.
    std::vector<size_t> due;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].cancelled && entries_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    for (size_t index : due) {
        // Copy what is needed: the call may append entries and move the vector.
        Entry& entry = entries_[index];
        // An operation run earlier in this pass may have cancelled this one.
        if (entry.cancelled) continue;
        Component* target = entry.target.get();
        if (!target) {
            entry.cancelled = true;
            continue;
        }
        const std::string name = entry.name;
        // The entry is settled before the call, as the reference may dangle afterwards and a
        // cancel made by the operation must stick.
        if (entry.rate >= 0.0f) {
            // Steps from the due time to keep the rhythm: due 1.0 at rate 0.25, run at 1.1, gives
            // 1.25. Run at 2.0 it lands just past 2.0, so missed repeats are dropped.
            entry.due = std::max(entry.due + entry.rate, now + 1e-9);
        } else {
            entry.cancelled = true;
        }
        if (!target->CallOperation(name)) {
            log.Error("Trying to invoke operation \"" + name + "\" that is not registered");
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
}

}  // namespace engine
