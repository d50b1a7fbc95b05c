#pragma once

#include <cstdint>
#include <string>

namespace server {

// "FINGER_MOVE_REQ", or "protocol 1234" for an id outside the table.
std::string ProtocolName(int16_t protocol);

}  // namespace server
