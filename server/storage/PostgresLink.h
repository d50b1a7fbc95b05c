#pragma once

#include <pqxx/connection>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace server {

// A libpq message fit for one log line: its lines trimmed and joined with "; ", the caret line left out.
std::string OneLine(std::string message);

// One connection to a PostgreSQL database that comes back after the database went away. A broken
// connection is dropped; the next use connects again, but no sooner than a backoff that doubles with
// each failed attempt (from kFirstRetry up to kLongestRetry), so a server whose database restarts
// neither floods it nor blocks on it: until then every use fails at once with the reason.
class PostgresLink {
  public:
    using Clock = std::chrono::steady_clock;
    // Runs on every new connection before it is used (preparing the statements).
    using Setup = std::function<void(pqxx::connection&)>;

    static constexpr std::chrono::milliseconds kFirstRetry{100};
    static constexpr std::chrono::milliseconds kLongestRetry{5000};

    PostgresLink(std::string location, Setup setup);

    // The open connection, connecting when there is none (or the server closed it) and the backoff
    // allows; nullptr with `error` set otherwise.
    pqxx::connection* Get(std::string& error);
    // Takes `connection` (already set up) as the current one.
    void Adopt(std::unique_ptr<pqxx::connection> connection);
    // Closes the connection at once, so that whatever still refers to it (an open transaction being
    // destroyed) sends nothing more on it. Broken() must follow.
    void Disconnect();
    // The connection broke: drop it; the next Get() connects again, at once when it had worked.
    void Broken(const std::string& reason);

    // The server ended the connection (a restart, an operator's termination), found without sending
    // anything; an open transaction on it is gone, never committed.
    bool ClosedByServer() const;

  private:
    std::string location_;
    Setup setup_;
    std::unique_ptr<pqxx::connection> connection_;
    std::chrono::milliseconds backoff_{0};
    Clock::time_point next_attempt_{};
    std::string last_failure_;
};

}  // namespace server
