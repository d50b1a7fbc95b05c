#include "server/common/ThreadRole.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>

namespace server {
namespace {

// The kernel's struct sched_attr (not in glibc's headers before 2.41).
struct SchedulingAttributes {
    uint32_t size = sizeof(SchedulingAttributes);
    uint32_t policy = SCHED_OTHER;
    uint64_t flags = 0;
    int32_t nice = 0;
    uint32_t priority = 0;
    uint64_t runtime = 0;  // for SCHED_OTHER: the time slice asked for, in ns
    uint64_t deadline = 0;
    uint64_t period = 0;
};

// A network thread's work for one wake-up is tens of microseconds; the kernel takes 0.1 ms at least.
constexpr uint64_t kLatencySliceNs = 100'000;
// Weight of about a tenth of a normal thread's.
constexpr int kBackgroundNice = 10;

}  // namespace

void NameThisThread(std::string_view name) {
    const std::string cut(name.substr(0, 15));
    pthread_setname_np(pthread_self(), cut.c_str());
}

void ScheduleForLatency() {
    SchedulingAttributes attributes;
    attributes.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    attributes.runtime = kLatencySliceNs;
    syscall(SYS_sched_setattr, 0, &attributes, 0);
}

void ScheduleInBackground() {
    // On Linux the nice value is each thread's own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
}

int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace server
