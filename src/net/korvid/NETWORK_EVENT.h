#pragma once

#include <cstdint>

namespace Korvid {

// Status of the server connection as the game sees it. `end` only counts the values; it is never queued.
enum class NETWORK_EVENT : std::uint8_t { connected = 0, disconnected = 1, end = 2 };

}  // namespace Korvid
