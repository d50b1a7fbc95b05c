#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// The head of one HTTP/1.x request: the request line and its header lines.
struct HttpRequest {
    // The longest head read, the blank line included; a longer one is refused (431).
    static constexpr std::size_t kMaxHead = 8192;
    static constexpr std::size_t kMaxHeaders = 64;

    std::string method;
    std::string target;
    std::string version;  // "HTTP/1.1"
    // Names lower-cased, values without the spaces around them, in the order received.
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of that (lower-case) name, or none.
    const std::string* Header(std::string_view name) const;
    // Whether a comma-separated header holds `token` (case-insensitive), as Connection holds "upgrade".
    bool HeaderHasToken(std::string_view name, std::string_view token) const;
};

// Where the blank line that ends a head ends (the offset just after it), or none while it has not come.
std::optional<std::size_t> HeadEnd(std::string_view received);

// Parses a head (up to and including its blank line); none when it is not a well-formed HTTP/1.x head.
std::optional<HttpRequest> ParseRequestHead(std::string_view head);

}  // namespace server
