#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"

namespace Korvid {

class CUserToken;
class StreamFraming;

// Runs the socket operations of every connection made through it: owns an io_context run on its own
// thread(s), turns connected sockets into CUserTokens and drives their receive loops. Destroying the
// service stops and joins its threads; tokens, connectors and listeners made with it must not outlive
// it. The log must outlive the service.
class CNetworkService {
  public:
    using ConnectedCallback = std::function<void(const std::shared_ptr<CUserToken>&)>;

    explicit CNetworkService(base::Log& log, int thread_count = 1);
    ~CNetworkService();
    CNetworkService(const CNetworkService&) = delete;
    CNetworkService& operator=(const CNetworkService&) = delete;

    // Runs what is already queued, then stops and joins the threads. Idempotent; not from a network
    // thread.
    void stop();

    asio::io_context& io_context() { return io_context_; }
    base::Log& log() { return log_; }

    // A socket has connected (or been accepted): makes its token, hands it to `callback` (where the
    // owner attaches its peer) and then starts the receive loop, so no message arrives before the peer
    // can take it. Runs on the socket's strand. A `framing` wraps the connection's packet stream.
    std::shared_ptr<CUserToken> on_connect_completed(asio::ip::tcp::socket socket,
                                                     const ConnectedCallback& callback,
                                                     std::unique_ptr<StreamFraming> framing = nullptr);

    // Starts the first receive of a token.
    void begin_receive(const std::shared_ptr<CUserToken>& token);
    // Moves a connection of this service to `target`, whose thread then runs its receives, writes and
    // closing: at the end of the receive that is running or outstanding now (the messages it brings are
    // still delivered here) and of the write in flight, if any. On this service's thread, which must be
    // its only one; sends from any thread stay safe throughout.
    void move_token(const std::shared_ptr<CUserToken>& token, CNetworkService& target);

    // Ends a connection after a failed or empty receive or a malformed message: the token's on_removed,
    // then its socket is closed.
    void close_clientsocket(const std::shared_ptr<CUserToken>& token);

  private:
    void receive(const std::shared_ptr<CUserToken>& token);
    void process_receive(const std::shared_ptr<CUserToken>& token, const std::error_code& error);
    void run();

    base::Log& log_;
    asio::io_context io_context_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::vector<std::thread> threads_;
};

}  // namespace Korvid
