#pragma once

#include <string_view>

namespace server {

// How a server thread asks the system to schedule it. Each call is about the calling thread and is a
// wish: where the system refuses it (an older kernel, a container's limits) the thread runs as before.

// Names the thread ("lane 1", "log", "recorder"; at most 15 bytes are kept) for top, perf and gdb.
void NameThisThread(std::string_view name);

// A thread that answers clients: asks for short time slices, so that waking up for a message it
// takes the core from a thread doing longer work instead of waiting for that one's slice to end.
void ScheduleForLatency();

// A thread whose work may wait a little (writing the log, storing records): lowers its weight, so
// that when it shares a core with a network thread the network thread runs first.
void ScheduleInBackground();

// The cores this process may run on (its affinity), at least 1.
int UsableCores();

}  // namespace server
