#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where the servers and the store page are: flags first, then the environment
// (NINEFOLD_LOBBY, NINEFOLD_MATCH, NINEFOLD_STORE_URL), then safe defaults on this
// machine. An engine service; the program fills it from its flags at start.
struct NetSettings {
    struct Endpoint {
        std::string host;
        uint16_t port = 0;
    };
    Endpoint lobby{"localhost", 34201};
    Endpoint match{"localhost", 34200};
    std::string store_url;  // empty: no store page is set

    // Applies the environment, then the given flag values (empty = not given).
    // Returns false with `error` set when a value is not HOST:PORT.
    bool Configure(std::string_view lobby_flag, std::string_view match_flag, std::string& error);

    // "host:port", "[v6::addr]:port" or "host" (the port then stays as it was).
    static std::optional<Endpoint> ParseEndpoint(std::string_view text, uint16_t default_port);
    // The endpoint as a player would type it: "host:port", "[v6::addr]:port".
    static std::string Describe(const Endpoint& endpoint);
};
