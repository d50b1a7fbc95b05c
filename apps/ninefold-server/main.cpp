// The lobby and match servers' entry point: read the flags, then hand over.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>

#include "base/log.h"
#include "server/app/ServerApp.h"
#include "server/common/LogWriter.h"

// Each flag is bound to a field of options, so the defaults already there are what the help shows
// and what stays when a flag is left out. Bad flags or a bad combination end with status 2 before
// a signal mask, log or server exists; otherwise the status is what RunServers returns.
int main(int argc, char** argv) {
    CLI::App app{
        "Ninefold lobby server (rankings, serial numbers) and match server (matchmaking, online matches).",
        "ninefold-server"};
    server::ServerOptions options;
    app.add_option("--lobby-port", options.lobby_port, "Port of the lobby server (0: any free port)")
        ->capture_default_str();
    app.add_option("--match-port", options.match_port, "Port of the match server (0: any free port)")
        ->capture_default_str();
    app.add_option("--lobby-ws-port", options.lobby_ws_port,
                   "WebSocket port of the lobby server, for browsers (0: any free port; default: none)");
    app.add_option("--match-ws-port", options.match_ws_port,
                   "WebSocket port of the match server, for browsers (0: any free port; default: none)");
    // The option pointer is kept because the check after parsing asks whether the flag was given
    // at all, which *web_root answers.
    auto* web_root = app.add_option("--web-root", options.web_root,
                                    "Folder of the web build, served over HTTP on the WebSocket ports");
    app.add_option("--bind", options.bind_address,
                   "Address to listen on: localhost (127.0.0.1 and ::1), :: (every interface, IPv4 and "
                   "IPv6), 0.0.0.0 (every IPv4 interface) or one address")
        ->capture_default_str();
    app.add_option(
        "--db", options.database,
        "Database: a SQLite file, or postgresql://user@host/dbname for a PostgreSQL database several "
        "servers share (default: NINEFOLD_DB, else $XDG_DATA_HOME/ninefold/server.db)");
    // These two are local because the options hold the opposite sense: each flag switches the
    // other server off once parsing is done.
    bool lobby_only_flag = false;
    bool match_only_flag = false;
    auto* lobby_only = app.add_flag("--lobby-only", lobby_only_flag, "Run only the lobby server");
    auto* match_only = app.add_flag("--match-only", match_only_flag, "Run only the match server");
    // Given together, the two flags would leave neither server to run, so the parser refuses the
    // pair as an ordinary parse error.
    lobby_only->excludes(match_only);
    // Zero is refused here because the waits are divided by this number.
    app.add_option(
           "--pace", options.pace,
           "Divide every wait (turn timer, play-out waits, invitations, idle limit, chat pacing) by this; "
           "for benchmarks and tests only")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // Zero passes this check because it has a meaning of its own, no limit; the registration
    // budget below has no such value and must be positive.
    app.add_option("--rank-budget", options.ranking_per_second,
                   "Ranking requests each address may send per second on average (twice that at once; "
                   "0: no limit)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--registration-budget", options.registrations_per_hour,
                   "New players each address may register per hour (as many at once)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--max-connections", options.max_connections,
                   "Connections each server holds at most, from every address together (64 from one "
                   "address at most)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--network-threads", options.network_threads,
                   "Network threads of the match server, each running its share of the matches (0: one "
                   "per core)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--watch-threads", options.watch_threads,
                   "Threads of the match server that write to the watchers, apart from the players' (0: "
                   "one per four cores, at least one)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--rejoin-grace", options.rejoin_grace_seconds,
                   "Seconds a player whose connection dropped mid-match keeps the seat (divided by "
                   "--pace; 0: the match ends at once)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--max-watchers", options.max_watchers,
                   "Watchers one running match may have (0: nobody may watch)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // Kept as text so that the check can compare it with the four names; it becomes a level only
    // when the log is built.
    std::string log_level = "info";
    app.add_option("--log-level", log_level, "Least level written to the log")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}))
        ->capture_default_str();
    // CLI11 reports a request for help as an exception too, and CallForHelp derives from
    // ParseError, so its handler must come first or --help would end as an error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // For a help request exit prints the help text and returns 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "ninefold-server: %s (see --help)\n", e.what());
        return 2;
    }
    // With neither flag both servers run; --lobby-only sets run_match to false and leaves
    // run_lobby true.
    options.run_lobby = !match_only_flag;
    options.run_match = !lobby_only_flag;
    // A WebSocket port counts only when its own server runs. For example, --lobby-only with
    // --match-ws-port and --web-root leaves both values false, and the check below ends the
    // program, since no port would serve the folder.
    const bool lobby_ws = options.run_lobby && options.lobby_ws_port;
    const bool match_ws = options.run_match && options.match_ws_port;
    if (*web_root && !lobby_ws && !match_ws) {
        std::fprintf(stderr,
                     "ninefold-server: --web-root is served on a WebSocket port: give --lobby-ws-port or "
                     "--match-ws-port of a server that runs (see --help)\n");
        return 2;
    }

    // Block the stop signals before any thread starts, so every thread inherits the mask and only the
    // main thread's sigwait sees them; a closed socket must not kill the process either.
    sigset_t signals;
    // The set must be emptied before signals are added, as its contents are undefined until then.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // With SIGPIPE ignored, writing to a closed connection fails with EPIPE, which the writing
    // code gets as an ordinary error.
    std::signal(SIGPIPE, SIG_IGN);

    // The level is dereferenced without a test: the --log-level check lets through only the four
    // listed names. A name added to that list must also be one that ParseLogLevel accepts.
    base::Log log(*base::ParseLogLevel(log_level));
    // Lines are written on a thread of their own: no network thread waits for stderr.
    log.AddSink(std::make_shared<server::LogWriter>(stderr));
    // Both options and log live in this frame, so they last until RunServers has returned.
    return server::RunServers(options, log);
}
