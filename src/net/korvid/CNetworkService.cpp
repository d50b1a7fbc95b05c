#include "net/korvid/CNetworkService.h"

#include <algorithm>
#include <exception>
#include <string>

#include "net/korvid/CUserToken.h"

namespace Korvid {

CNetworkService::CNetworkService(base::Log& log, int thread_count)
    : log_(log), io_context_(std::max(thread_count, 1)), work_(asio::make_work_guard(io_context_)) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser page has no threads to run the loop on (nor TCP): the game connects through a
    // BrowserSocket there instead.
    log_.Warning("network: this build has no network thread; TCP connections are not available");
#else
    for (int i = 0; i < std::max(thread_count, 1); ++i)
        threads_.emplace_back([this] { run(); });
#endif
}

CNetworkService::~CNetworkService() {
    stop();
}

void CNetworkService::run() {
    // A handler that throws must not end the network thread; the failure is logged and the loop goes on.
    for (;;) {
        try {
            io_context_.run();
            return;
        } catch (const std::exception& error) {
            log_.Error(std::string("network: network thread caught an exception: ") + error.what());
        }
    }
}

void CNetworkService::stop() {
    if (threads_.empty()) return;
    work_.reset();
    // Queued work (a posted disconnect, say) runs before the loop stops.
    asio::post(io_context_, [this] { io_context_.stop(); });
    for (auto& thread : threads_)
        thread.join();
    threads_.clear();
}

std::shared_ptr<CUserToken> CNetworkService::on_connect_completed(asio::ip::tcp::socket socket,
                                                                  const ConnectedCallback& callback,
                                                                  std::unique_ptr<StreamFraming> framing) {
    // Messages are small and often answered at once: send each without waiting to coalesce.
    std::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    auto token = std::make_shared<CUserToken>(std::move(socket), log_);
    if (framing) token->set_framing(std::move(framing));
    if (callback) callback(token);
    begin_receive(token);
    return token;
}

void CNetworkService::begin_receive(const std::shared_ptr<CUserToken>& token) {
    asio::dispatch(token->executor(), [this, token] { receive(token); });
}

void CNetworkService::receive(const std::shared_ptr<CUserToken>& token) {
    // A wait and then a read of our own, rather than a read inside the reactor: the token's owner may
    // read on its own thread too (CUserToken::receive_now), and both take turns under one lock.
    token->async_wait_readable(
        [this, token](const std::error_code& error) { process_receive(token, error); });
}

void CNetworkService::process_receive(const std::shared_ptr<CUserToken>& token,
                                      const std::error_code& error) {
    switch (token->read_available(error, *this)) {
        case CUserToken::ReadResult::Ended:
            close_clientsocket(token);
            return;
        case CUserToken::ReadResult::Parked:
            return;  // the owner's thread reads; the token starts the loop again once it stops
        case CUserToken::ReadResult::Open:
            break;
    }
    if (token->move_target_ != nullptr) {
        token->stop_receiving_for_move();
        return;
    }
    receive(token);
}

void CNetworkService::move_token(const std::shared_ptr<CUserToken>& token, CNetworkService& target) {
    if (&target == this) return;
    std::lock_guard lock(token->cs_sending_queue);
    token->move_target_ = &target;
}

void CNetworkService::close_clientsocket(const std::shared_ptr<CUserToken>& token) {
    asio::dispatch(token->executor(), [token] {
        token->on_removed();
        // Nothing reads or writes this socket any more; close it now rather than when the owner lets go.
        token->close_socket();
    });
}

}  // namespace Korvid
