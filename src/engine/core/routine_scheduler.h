#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace base {
class Log;
}  // namespace base

namespace engine {

class Component;
struct Time;

// Runs the routines of one scene. Each routine belongs to a component and never
// resumes after that component is destroyed or its routine is stopped.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once until its first wait; returns its id (0 if it ended
    // without waiting).
    RoutineId Start(Component& owner, Routine routine, std::string name, const Time& time, base::Log& log);
    void Stop(const Component& owner, std::string_view name);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    size_t CountOf(const Component& owner) const;

    // Resumes routines waiting for the next frame or a time that has come.
    void RunTimed(const Time& time, base::Log& log);
    // Resumes routines that were waiting for the end of the frame when this call began.
    void RunEndOfFrame(const Time& time, base::Log& log);
    void Clear();

  private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        const Component* key;
        std::string name;
        Routine::Handle handle;
        WaitKind wait = WaitKind::None;
        double deadline = 0.0;
        int64_t wait_frame = 0;
        bool end_of_frame_ready = false;
        bool running = false;
        bool stopped = false;
    };
    // Resumes one routine; returns false when it is finished (or failed) and must go.
    bool Resume(Entry& entry, const Time& time, base::Log& log);
    void Arm(Entry& entry, const Time& time);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId next_id_ = 1;
};

}  // namespace engine
