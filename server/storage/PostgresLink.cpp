#include "server/storage/PostgresLink.h"

#include <poll.h>

#include <pqxx/except>

#include <algorithm>
#include <sstream>
#include <utility>

namespace server {

std::string OneLine(std::string message) {
    // A statement's error has more lines (LINE 1: with the statement, a caret under the spot, DETAIL:):
    // each is kept, trimmed, after a "; ", but the caret line, which means nothing on one line.
    std::istringstream lines(message);
    std::string line;
    std::string joined;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        if (line.find_first_not_of('^') == std::string::npos) continue;
        if (!joined.empty()) joined += "; ";
        joined += line;
    }
    return joined;
}

PostgresLink::PostgresLink(std::string location, Setup setup)
    : location_(std::move(location)), setup_(std::move(setup)) {}

void PostgresLink::Adopt(std::unique_ptr<pqxx::connection> connection) {
    connection_ = std::move(connection);
    backoff_ = std::chrono::milliseconds(0);
}

bool PostgresLink::ClosedByServer() const {
    if (!connection_) return true;
    // A connection between statements receives nothing unless the server ends it (a restart, an operator's
    // termination): it sends its reason and closes, which makes the socket readable.
    pollfd socket{connection_->sock(), POLLIN, 0};
    return socket.fd < 0 ||
           (::poll(&socket, 1, 0) > 0 && (socket.revents & (POLLIN | POLLHUP | POLLERR)) != 0);
}

pqxx::connection* PostgresLink::Get(std::string& error) {
    if (connection_ && connection_->is_open()) {
        if (!ClosedByServer()) return connection_.get();
        Broken("the database closed the connection");
    }
    connection_.reset();
    const Clock::time_point now = Clock::now();
    if (now < next_attempt_) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_attempt_ - now);
        error = "database unavailable (" + last_failure_ + "); next attempt in " +
                std::to_string(wait.count()) + " ms";
        return nullptr;
    }
    try {
        auto fresh = std::make_unique<pqxx::connection>(location_);
        if (setup_) setup_(*fresh);
        Adopt(std::move(fresh));
        return connection_.get();
    } catch (const std::exception& e) {
        Broken(e.what());
        error = "database unavailable: " + last_failure_;
        return nullptr;
    }
}

void PostgresLink::Disconnect() {
    if (connection_) connection_->disconnect();
}

void PostgresLink::Broken(const std::string& reason) {
    const bool was_connected = connection_ != nullptr;
    connection_.reset();
    last_failure_ = OneLine(reason);
    // A connection that worked until now is tried again at once (the database may be back already);
    // each failed attempt after that waits longer.
    if (was_connected) {
        next_attempt_ = Clock::now();
        return;
    }
    backoff_ = backoff_.count() == 0 ? kFirstRetry : std::min(backoff_ * 2, kLongestRetry);
    next_attempt_ = Clock::now() + backoff_;
}

}  // namespace server
