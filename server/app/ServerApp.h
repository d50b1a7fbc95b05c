#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/log.h"

namespace server {

struct ServerOptions {
    uint16_t lobby_port = 34201;
    uint16_t match_port = 34200;
    // WebSocket ports beside them (0: any free port); none: no WebSocket port.
    std::optional<uint16_t> lobby_ws_port;
    std::optional<uint16_t> match_ws_port;
    // The web build's folder, served on the WebSocket ports; empty: no files.
    std::string web_root;
    // "localhost": 127.0.0.1 and ::1; "::": every interface, IPv4 and IPv6.
    std::string bind_address = "localhost";
    // Where the database lives; empty: NINEFOLD_DB, else the XDG data folder.
    std::string database;
    bool run_lobby = true;
    bool run_match = true;
    double pace = 1.0;
    // Seconds a player whose connection dropped mid-match keeps the seat (before the pace divides it).
    double rejoin_grace_seconds = 60;
    // Ranking requests per second and address the lobby answers (twice as many at once); 0: no limit.
    double ranking_per_second = 20;
    // New players one address may register per hour (as many at once).
    double registrations_per_hour = 10;
    // Open connections each server holds at most, of every address together.
    std::size_t max_connections = 10000;
    // Network threads of the match server (the matchmaking lobby runs on the first); 0: one per core.
    int network_threads = 0;
    // Watchers one match may have; 0: nobody may watch.
    std::size_t max_watchers = 50;
    // Threads the watchers' connections live on; 0: one per four cores, at least one.
    int watch_threads = 0;
};

// The match server's network threads the options ask for: their number, or one per core.
int NetworkThreads(const ServerOptions& options);

// The match server's watch threads the options ask for: their number, or one per four cores.
int WatchThreads(const ServerOptions& options);

// The database location the options name: the flag, else NINEFOLD_DB, else
// $XDG_DATA_HOME/ninefold/server.db (~/.local/share when unset). `is_default` tells whether the folder
// may be created.
std::string DatabaseLocation(const ServerOptions& options, bool& is_default);

// Opens the storage, starts the servers the options ask for and serves until SIGTERM or SIGINT, then
// ends every match, closes every connection and writes everything still queued. The calling thread
// must have blocked both signals before any other thread started. Returns the exit code.
int RunServers(const ServerOptions& options, base::Log& log);

}  // namespace server
