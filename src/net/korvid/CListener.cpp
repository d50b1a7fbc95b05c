/*
 * Accepts TCP connections and hands each one to a callback on that connection's own strand. Both
 * start overloads stop a running listener, build a new State and pass it to listen, which opens
 * the port and begins a chain of accept_next calls, one accept at a time. The State is shared with
 * the handlers in flight, so it outlives the listener if need be. After the start its acceptor and
 * timer are touched only on its strand.
 */
#include "net/korvid/CListener.h"

#include <chrono>
#include <utility>

#include "net/korvid/CNetworkService.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/EndpointText.h"

namespace Korvid {

// Everything the asynchronous handlers need, kept apart from the listener so that none of them
// refers to it.
struct CListener::State {
    State(CNetworkService& service_in, base::Log& log_in)
        : service(service_in),
          log(log_in),
          strand(asio::make_strand(service_in.io_context())),
          acceptor(strand),
          retry_timer(strand) {}

    CNetworkService& service;
    base::Log& log;
    asio::strand<asio::io_context::executor_type> strand;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer retry_timer;
    // Each start overload sets one of these two callbacks; the accept handler looks at
    // socket_callback first and otherwise uses this one.
    AcceptedCallback callback;
    SocketCallback socket_callback;
    asio::ip::tcp::endpoint endpoint;
};

CListener::CListener(CNetworkService& service, base::Log& log) : network_service_(service), log_(log) {}

CListener::~CListener() {
    stop();
}

bool CListener::start(const std::string& bind_address, std::uint16_t port, AcceptedCallback callback) {
    stop();
    auto state = std::make_shared<State>(network_service_, log_);
    state->callback = std::move(callback);
    return listen(bind_address, port, std::move(state));
}

bool CListener::start(const std::string& bind_address, std::uint16_t port, SocketCallback callback) {
    stop();
    auto state = std::make_shared<State>(network_service_, log_);
    state->socket_callback = std::move(callback);
    return listen(bind_address, port, std::move(state));
}

bool CListener::listen(const std::string& bind_address, std::uint16_t port, std::shared_ptr<State> state) {
    std::error_code error;
    const auto address = asio::ip::make_address(bind_address, error);
    if (error) {
        log_.Error("network: cannot listen on \"" + bind_address + "\": not an IP address");
        return false;
    }
    const asio::ip::tcp::endpoint endpoint(address, port);
    auto& acceptor = state->acceptor;
    acceptor.open(endpoint.protocol(), error);
    // Has to be set before bind to have an effect, as does the IPv6 option below. Each step runs
    // only if the ones before it succeeded, so the error reported is the first one.
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    // "::" means every interface of both families; any other IPv6 address is that address only, so an
    // IPv4 listener can share its port.
    if (!error && address.is_v6()) acceptor.set_option(asio::ip::v6_only(!address.is_unspecified()), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        log_.Error("network: cannot listen on " + EndpointText(endpoint) + ": " + error.message());
        return false;
    }
    // Read back from the acceptor because port 0 lets the system choose: port_ then holds the real
    // number.
    state->endpoint = acceptor.local_endpoint(error);
    port_ = state->endpoint.port();
    // Stored only once the port is listening. After a failed start the listener is simply stopped,
    // since start has already ended the previous one.
    state_ = std::move(state);
    // Posted, because accept_next uses the acceptor and must run on its strand, while start may be
    // called from another thread.
    asio::post(state_->strand, [state = state_] { accept_next(state); });
    return true;
}

void CListener::stop() {
    if (!state_) return;
    // Copied first, because the lambda below takes state_ over in the same call that needs the
    // strand.
    const auto strand = state_->strand;
    // Off the strand, this only queues the closing, so stop can return before the acceptor is
    // closed. The lambda owns the State until then.
    asio::dispatch(strand, [state = std::move(state_)] {
        std::error_code ignored;
        state->acceptor.close(ignored);
        state->retry_timer.cancel();
    });
    state_.reset();
    port_ = 0;
}

void CListener::accept_next(const std::shared_ptr<State>& state) {
    // stop may have run between the posting or the timer's end and this call.
    if (!state->acceptor.is_open()) return;
    state->acceptor.async_accept(
        asio::make_strand(state->service.io_context()),
        [state](const std::error_code& error, asio::ip::tcp::socket socket) {
            // An accept can succeed just before stop closes the acceptor. The handler then
            // returns, and the new socket closes as it is destroyed.
            if (error == asio::error::operation_aborted || !state->acceptor.is_open()) return;
            if (error) {
                // Out of descriptors and the like: wait a little instead of spinning on the error.
                state->log.Warning("network: accept on " + EndpointText(state->endpoint) +
                                   " failed: " + error.message());
                state->retry_timer.expires_after(std::chrono::milliseconds(100));
                // stop cancels the timer, which gives an error here and ends the chain.
                state->retry_timer.async_wait([state](const std::error_code& wait_error) {
                    if (!wait_error) accept_next(state);
                });
                return;
            }
            // The token's work runs on the connection's own strand, not the acceptor's.
            const auto executor = socket.get_executor();
            // The socket sits behind a shared pointer so that the lambda, whose captures are
            // const, can still move it out.
            asio::dispatch(executor,
                           [state, connection = std::make_shared<asio::ip::tcp::socket>(std::move(socket))] {
                               if (state->socket_callback) {
                                   state->socket_callback(std::move(*connection));
                                   return;
                               }
                               state->service.on_connect_completed(std::move(*connection), state->callback);
                           });
            // Reached only after a successful accept; after an error the timer continues the chain
            // instead.
            accept_next(state);
        });
}

}  // namespace Korvid
