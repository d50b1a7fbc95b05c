/*
 * Formats a TCP endpoint as address and port text.
 */
#pragma once

#include <string>

#include "net/korvid/AsioConfig.h"

namespace Korvid {

// "127.0.0.1:34200" or "[::1]:34200", for log lines.
inline std::string EndpointText(const asio::ip::tcp::endpoint& endpoint) {
    const auto address = endpoint.address();
    // An IPv6 address contains colons itself, so the brackets keep the port apart from it.
    const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return host + ":" + std::to_string(endpoint.port());
}

}  // namespace Korvid
