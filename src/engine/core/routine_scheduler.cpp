/*
 * Drives coroutines from wait to wait. Start takes over the handle and resumes it at once, Arm
 * records what it then waits for, and RunTimed or RunEndOfFrame resumes it once that is met.
 * Stopping only marks an entry, because a routine may stop itself while it runs; the Sweep that
 * closes each pass destroys the coroutine. Entries are held by pointer, so references to them
 * survive when a resumed routine starts another and the list grows.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "base/log.h"
#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    entries_.clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::string name, const Time& time,
                                  base::Log& log) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = next_id_++;
    entry->owner = Ref<Component>(&owner);
    entry->key = &owner;
    entry->name = std::move(name);
    entry->handle = routine.Release();
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    const RoutineId id = ref.id;
    // The routine runs here up to its first wait, before Start returns. One that ends or fails by
    // then yields 0, and its marked entry stays until a later sweep.
    if (!Resume(ref, time, log)) {
        ref.stopped = true;
        return 0;
    }
    return id;
}

bool RoutineScheduler::Resume(Entry& entry, const Time& time, base::Log& log) {
    if (entry.stopped || !entry.owner || !entry.handle) return false;
    // Tells Sweep not to destroy the coroutine while its own code is on the stack.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    auto& promise = entry.handle.promise();
    // The promise keeps an escaped exception; rethrowing it here is how its message is read, and
    // the error ends this routine alone.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            log.Error("Routine \"" + entry.name + "\" failed: " + e.what());
        } catch (...) {
            log.Error("Routine \"" + entry.name + "\" failed");
        }
        return false;
    }
    // The routine may have stopped itself, or been stopped by code it called, during the resume.
    if (entry.handle.done() || entry.stopped) return false;
    Arm(entry, time);
    return true;
}

void RoutineScheduler::Arm(Entry& entry, const Time& time) {
    const WaitRequest& wait = entry.handle.promise().wait;
    entry.wait = wait.kind;
    // NextFrame compares against this frame: armed in frame 7, it is ready from frame 8.
    entry.wait_frame = time.frame_count;
    entry.end_of_frame_ready = false;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds:
            // Scaled waits count on the game's time, real ones on unscaled time, so each deadline
            // must be tested against the same clock in RunTimed.
            entry.deadline = time.time + wait.seconds;
            break;
        case WaitKind::RealSeconds:
            entry.deadline = time.unscaled_time + wait.seconds;
            break;
        default:
            entry.deadline = 0.0;
            break;
    }
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->key == &owner && e->name == name) e->stopped = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->key == &owner) e->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id && !e->stopped && e->owner; });
}

size_t RoutineScheduler::CountOf(const Component& owner) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->key == &owner && !e->stopped && e->owner;
    }));
}

void RoutineScheduler::RunTimed(const Time& time, base::Log& log) {
    // The count is fixed up front, so routines started during the pass, which have already run to
    // their first wait, are not looked at until a later one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || !e.owner) continue;
        bool ready = false;
        switch (e.wait) {
            case WaitKind::NextFrame:
                ready = e.wait_frame < time.frame_count;
                break;
            case WaitKind::ScaledSeconds:
                // Summed frame times can fall a hair short of the deadline; the tolerance avoids
                // waiting a further frame for that.
                ready = time.time >= e.deadline - 1e-9;
                break;
            case WaitKind::RealSeconds:
                ready = time.unscaled_time >= e.deadline - 1e-9;
                break;
            case WaitKind::Until: {
                const auto& condition = e.handle.promise().wait.condition;
                // An empty condition counts as met.
                ready = !condition || condition();
                break;
            }
            default:
                break;
        }
        if (ready && !Resume(e, time, log)) e.stopped = true;
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFrame(const Time& time, base::Log& log) {
    const size_t count = entries_.size();
    // Waiting routines are picked before any is resumed. One that awaits EndOfFrame again is armed
    // with the flag cleared and waits for the next pass.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        e.end_of_frame_ready = e.wait == WaitKind::EndOfFrame && !e.stopped;
    }
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.end_of_frame_ready || e.stopped || !e.owner) continue;
        e.end_of_frame_ready = false;
        if (!Resume(e, time, log)) e.stopped = true;
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        const bool dead = e->stopped || !e->owner;
        // A coroutine may be destroyed only while suspended, so a stopped entry that is still
        // running is kept for a later sweep.
        if (dead && !e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
        return dead && !e->running;
    });
}

}  // namespace engine
