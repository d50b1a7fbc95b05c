/*
 * Turns parsed options into a running process and keeps it alive until SIGINT or SIGTERM. The
 * database location is settled first, then a storage connection is opened for each server thread
 * and moved into the object that will use it, so a database failure returns before any port is
 * open. The lobby and match servers start next, each from its own hub settings, and the calling
 * thread then only waits for a signal. Stopping runs in a fixed order: match server, lobby, then
 * the recorder that the match server refers to.
 */
#include "server/app/ServerApp.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "base/numbers.h"
#include "net/korvid/CPacketBufferManager.h"
#include "server/common/ServerTiming.h"
#include "server/common/ThreadRole.h"
#include "server/lobby/LobbyServer.h"
#include "server/match/MatchServer.h"
#include "server/storage/MatchRecorder.h"
#include "server/storage/OpenStorage.h"
#include "server/ws/WebSite.h"

namespace server {
namespace {

// Reader threads of the lobby: two keep one slow question from holding up the others.
constexpr int kLobbyReaders = 2;

// A variable that is set but empty counts as unset. With HOME=/srv/app and no XDG_DATA_HOME the
// result is /srv/app/.local/share/ninefold; with neither, it is a folder relative to the working
// directory.
std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/ninefold";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/ninefold";
    return "ninefold-data";
}

HubSettings Hub(const char* name, const ServerOptions& options, uint16_t port,
                std::optional<uint16_t> web_port, std::shared_ptr<const WebSite> site,
                const ServerTiming& timing) {
    HubSettings settings;
    settings.name = name;
    settings.bind_address = options.bind_address;
    settings.port = port;
    settings.web_port = web_port;
    // This tests whether a port was given, not its number: 0 (any free port) still gets the site,
    // while an absent port leaves it null.
    if (web_port) settings.web_site = std::move(site);
    settings.idle_limit = timing.Idle();
    settings.max_connections = options.max_connections;
    return settings;
}

// Every connection takes a descriptor: allow as many as the system lets this process have.
void RaiseOpenFileLimit(base::Log& log) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        // After a failed raise `limit` still holds the value that was asked for, so it is read
        // again to log the one really in force.
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    }
    log.Info("open files limit: " + std::to_string(limit.rlim_cur));
}

// sigwait takes a pending signal from the set instead of running a handler. Both signals must be
// blocked in every thread, or the default action could end the process before the orderly stop
// below.
int WaitForStopSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    int received = 0;
    // A nonzero result is an error code and leaves no signal to report, so the wait starts over.
    while (sigwait(&signals, &received) != 0) {
    }
    return received;
}

}  // namespace

// `is_default` is written on every path and is true only for the built-in folder. RunServers
// creates a folder only then, so a location given by flag or environment is never created for the
// user.
std::string DatabaseLocation(const ServerOptions& options, bool& is_default) {
    is_default = false;
    if (!options.database.empty()) return options.database;
    if (const char* env = std::getenv("NINEFOLD_DB"); env != nullptr && *env != '\0') return env;
    is_default = true;
    return DefaultDataFolder() + "/server.db";
}

int NetworkThreads(const ServerOptions& options) {
    // Negative numbers fall through to the core count just as 0 does.
    if (options.network_threads > 0) return options.network_threads;
    return UsableCores();
}

int WatchThreads(const ServerOptions& options) {
    if (options.watch_threads > 0) return options.watch_threads;
    // The division drops the remainder: 16 cores give 4 threads, and 3 cores give 0, which the
    // maximum raises to 1.
    return std::max(1, UsableCores() / 4);
}

int RunServers(const ServerOptions& options, base::Log& log) {
    std::shared_ptr<WebSite> site;
    if (!options.web_root.empty()) {
        std::error_code error;
        // The overload with an error code returns false for a path that cannot be examined, where
        // the other one would throw.
        if (!std::filesystem::is_directory(options.web_root, error)) {
            log.Error("--web-root " + options.web_root + " is not a folder");
            return 1;
        }
        site = std::make_shared<WebSite>(options.web_root);
    }
    bool is_default = false;
    const std::string location = DatabaseLocation(options, is_default);
    if (is_default && !IsDatabaseUrl(location)) {
        std::error_code ignored;
        // The outcome is not checked here; the only check is the error text that opening the
        // storage leaves.
        std::filesystem::create_directories(std::filesystem::path(location).parent_path(), ignored);
    }
    // Each server thread gets its own connection; the first one opened creates or migrates the schema.
    std::string error;
    std::unique_ptr<Storage> lobby_storage;
    std::vector<std::unique_ptr<Storage>> lobby_readers;
    std::unique_ptr<Storage> match_storage;
    // All opens share `error`, and each later one is skipped once it is set, so the single check
    // below reports the first failure. With both servers on, four connections are opened: one for
    // lobby writes, two for its readers and one for match records.
    if (options.run_lobby) lobby_storage = OpenStorage(location, error);
    // The lobby's questions run beside its writes, each reader on a connection of its own.
    for (int i = 0; error.empty() && options.run_lobby && i < kLobbyReaders; ++i)
        lobby_readers.push_back(OpenStorage(location, error));
    if (error.empty() && options.run_match) match_storage = OpenStorage(location, error);
    if (!error.empty()) {
        log.Error("cannot open the database " + PrintableLocation(location) + ": " + error);
        return 1;
    }
    log.Info("database: " + PrintableLocation(location));
    RaiseOpenFileLimit(log);

    Korvid::CPacketBufferManager::initialize(Korvid::CPacketBufferManager::kDefaultCapacity);
    const ServerTiming timing{options.pace, options.rejoin_grace_seconds};
    // Locals are destroyed in reverse order, so on an early return the match server goes before
    // the recorder it holds a reference to. Keep the recorder declared first.
    std::unique_ptr<MatchRecorder> recorder;
    std::unique_ptr<LobbyServer> lobby;
    std::unique_ptr<MatchServer> match;
    if (options.run_lobby) {
        LobbyLimits limits;
        limits.ranking_per_second = options.ranking_per_second;
        limits.ranking_burst = 2 * options.ranking_per_second;
        // How fast a player's own results may come follows the game's timing, shortened like every wait.
        auto scaled_ms = [&](int64_t ms) {
            // Scaled takes seconds, so 1500 ms goes in as 1.5; the cast back to whole milliseconds
            // drops any fraction.
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       timing.Scaled(static_cast<double>(ms) / 1000.0))
                .count();
        };
        limits.rules.pacing = {scaled_ms(LobbyRules::kMinWinMs), scaled_ms(LobbyRules::kMinLossMs)};
        limits.rules.registrations = options.registrations_per_hour;
        // The hourly allowance is also the refill rate: 10 per hour is about 0.0028 per second,
        // one every 360 seconds.
        limits.rules.registrations_per_second = options.registrations_per_hour / 3600.0;
        lobby = std::make_unique<LobbyServer>(
            Hub("lobby", options, options.lobby_port, options.lobby_ws_port, site, timing),
            std::move(lobby_storage), log, limits, std::move(lobby_readers));
        if (!lobby->Start()) return 1;
        log.Info("lobby server listening on " + lobby->listening());
    }
    if (options.run_match) {
        recorder = std::make_unique<MatchRecorder>(std::move(match_storage), log);
        match = std::make_unique<MatchServer>(
            Hub("match", options, options.match_port, options.match_ws_port, site, timing), timing, *recorder,
            log, NetworkThreads(options), options.max_watchers, WatchThreads(options));
        if (!match->Start()) return 1;
        log.Info("match server listening on " + match->listening());
        log.Info("match server: " + std::to_string(match->network_threads()) + " network thread" +
                 (match->network_threads() == 1 ? "" : "s") + ", " + std::to_string(match->watch_threads()) +
                 " for watchers");
    }
    if (site) {
        // Ports are read after both starts because an option of 0 gets its real number only when
        // bound. A server that does not run is passed as 0.
        site->SetServerPorts(lobby ? lobby->web_port() : 0, match ? match->web_port() : 0);
        log.Info("serving the files of " + site->root().string() + " on the WebSocket port" +
                 (options.lobby_ws_port && options.match_ws_port && options.run_lobby && options.run_match
                      ? "s"
                      : ""));
    }
    if (options.pace != 1.0)
        log.Info("pace " + base::ShortestFloat(static_cast<float>(options.pace)) +
                 ": every wait is shortened");
    log.Info("ready");

    const int signal_number = WaitForStopSignal();
    log.Info(std::string("stopping on ") + (signal_number == SIGINT ? "SIGINT" : "SIGTERM"));
    // The match server stops while the recorder still runs, so matches ended by the shutdown can
    // still hand over their records.
    if (match) match->Shutdown();
    if (lobby) lobby->Shutdown();
    if (recorder) {
        // Stopped last, so the two counts logged next are final.
        recorder->Stop();
        log.Info("match records stored: " + std::to_string(recorder->stored()) +
                 ", lost: " + std::to_string(recorder->lost()));
    }
    log.Info("stopped");
    // A lost record turns even an orderly stop into exit code 1. Without a match server there is
    // no recorder and the code is 0.
    return recorder && recorder->lost() > 0 ? 1 : 0;
}

}  // namespace server
