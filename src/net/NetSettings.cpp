/*
 * Turns address text into endpoints and back. Configure feeds the environment values and then the
 * flags through one parser, so the later source overrides the earlier. An endpoint is replaced
 * only after its whole text has parsed, and the first bad value ends the run with an error naming
 * its source.
 */
#include "net/NetSettings.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdlib>

namespace {

// An IPv6 address as written without brackets, with or without a zone ("fe80::1%eth0").
bool IsIpv6Literal(std::string_view text) {
    // inet_pton takes no zone, so "fe80::1%eth0" is tested as "fe80::1". Without a '%' the whole
    // text is kept.
    const std::string address(text.substr(0, text.find('%')));
    in6_addr parsed{};
    return inet_pton(AF_INET6, address.c_str(), &parsed) == 1;
}

}  // namespace

std::optional<NetSettings::Endpoint> NetSettings::ParseEndpoint(std::string_view text,
                                                                uint16_t default_port) {
    Endpoint out;
    out.port = default_port;
    std::string_view host = text;
    std::string_view port;
    bool has_port = false;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:34200" the bracket closes at index 4, so the host is the 3 characters "::1"
        // and the rest is ":34200".
        host = text.substr(1, close - 1);
        if (!IsIpv6Literal(host)) return std::nullopt;
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
            has_port = true;
        }
    } else if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        if (text.find(':') != colon) {
            // Several colons: only a bare IPv6 address (its port stays), never "host:port:junk".
            if (!IsIpv6Literal(text)) return std::nullopt;
            host = text;
        } else {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            has_port = true;
        }
    }
    if (host.empty()) return std::nullopt;
    if (text.find(' ') != std::string_view::npos) return std::nullopt;
    if (has_port) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The number must use up the whole text: "80x" stops early, an empty port as in "host:"
        // yields an error, and 0 or 70000 is out of range.
        if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
            return std::nullopt;
        out.port = static_cast<uint16_t>(value);
    }
    out.host = std::string(host);
    return out;
}

bool NetSettings::Configure(std::string_view lobby_flag, std::string_view match_flag, std::string& error) {
    auto apply = [&](std::string_view value, Endpoint& endpoint, const char* what) {
        if (value.empty()) return true;
        // The endpoint's current port is the default, so "a:5000" from the environment followed by
        // the flag "b" gives b:5000.
        auto parsed = ParseEndpoint(value, endpoint.port);
        if (!parsed) {
            error = std::string(what) + " address is not HOST:PORT: " + std::string(value);
            return false;
        }
        endpoint = *parsed;
        return true;
    };
    const char* env_lobby = std::getenv("NINEFOLD_LOBBY");
    const char* env_match = std::getenv("NINEFOLD_MATCH");
    const char* env_store = std::getenv("NINEFOLD_STORE_URL");
    if (env_store) store_url = env_store;
    // Evaluation stops at the first failure, and values applied before it stay in place.
    return apply(env_lobby ? env_lobby : "", lobby, "NINEFOLD_LOBBY") &&
           apply(env_match ? env_match : "", match, "NINEFOLD_MATCH") &&
           apply(lobby_flag, lobby, "--lobby") && apply(match_flag, match, "--match");
}

std::string NetSettings::Describe(const Endpoint& endpoint) {
    // A parsed host contains a colon only if it is IPv6. The brackets keep its colons apart from
    // the port's, so the result can be parsed again.
    const bool v6 = endpoint.host.find(':') != std::string::npos;
    return (v6 ? "[" + endpoint.host + "]" : endpoint.host) + ":" + std::to_string(endpoint.port);
}
