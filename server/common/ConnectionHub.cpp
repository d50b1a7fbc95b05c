/*
 * Accepts TCP and WebSocket connections, applies the connection limits and reports what happens on
 * them to one handler. A new connection reaches Accepted, which wraps its token in a Session;
 * messages then go from the token through the session to Deliver and on to the handler, and a
 * removal comes back through Removed and Forget. The session map, the per-address counts and the
 * sweep belong to the hub's network thread, while a moved session runs its messages and closing
 * elsewhere, so the refusal log has a mutex and the open count is atomic. A session's closing flag
 * goes from false to true once and decides who logs the end. Start comes before any traffic, and
 * Shutdown must be called from a thread other than the network one.
 */
#include "server/common/ConnectionHub.h"

#include <malloc.h>

#include <algorithm>
#include <future>
#include <thread>

#include "base/numbers.h"
#include "net/korvid/CListener.h"
#include "net/korvid/CNetworkService.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/EndpointText.h"
#include "server/ws/WebGate.h"
#include "server/ws/WebSocketFraming.h"

namespace server {

// The endpoint is read from `token_`, not from the parameter, which has been moved from by then;
// this depends on `token_` being declared before `peer_text_` and `address_`. Starting
// `last_message_` at `now` gives a silent newcomer the full idle limit.
Session::Session(ConnectionHub& hub, uint64_t id, std::shared_ptr<Korvid::CUserToken> token,
                 std::size_t flood_limit, Clock::time_point now)
    : hub_(hub),
      id_(id),
      token_(std::move(token)),
      peer_text_(Korvid::EndpointText(token_->remote_endpoint())),
      address_(token_->remote_address()),
      last_message_(now),
      flood_(flood_limit),
      refusals_(hub.settings_.refusals_to_close, hub.settings_.refusal_window) {}

std::size_t Session::queued() const {
    return token_->sending_queue_size();
}

void Session::Send(const Korvid::CPacket& packet) {
    // The one-element span points at this local, which lasts for the whole call.
    const Korvid::CPacket* one = &packet;
    SendAll(std::span<const Korvid::CPacket* const>(&one, 1));
}

void Session::SendAll(std::span<const Korvid::CPacket* const> packets) {
    if (closing_ || packets.empty()) return;
    // The queue is checked before the batch is added, not after. With a limit of 512, a queue of
    // 511 still takes a whole batch, and it is the next call that closes the connection.
    if (token_->sending_queue_size() >= hub_.settings_.max_send_queue) {
        Close("it does not read its messages (" + std::to_string(hub_.settings_.max_send_queue) +
              " waiting)");
        return;
    }
    token_->send(packets);
}

void Session::Close(std::string_view reason) {
    // The sweep and the connection's own thread may close at the same moment; the exchange lets
    // only the first one log and disconnect. It also tells Removed that the reason is already in
    // the log.
    if (closing_.exchange(true)) return;
    hub_.log_.Info(hub_.settings_.name + ": closing connection " + std::to_string(id_) + " from " +
                   peer_text_ + ": " + std::string(reason));
    token_->disconnect();
}

// Two separate limits apply: the address's share of log lines, and this connection's own count of
// refusals. A refusal whose line is suppressed still counts towards closing the connection.
void Session::Refused(std::string_view line) {
    if (closing_) return;
    hub_.LogRefusal(address_, line);
    bool allowed = false;
    {
        // The lock covers only the limiter, so it is not held while Close logs and disconnects.
        std::lock_guard lock(refusals_mutex_);
        allowed = refusals_.Allow(Clock::now());
    }
    if (!allowed) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::duration<double>>(hub_.settings_.refusal_window).count();
        Close("more than " + std::to_string(hub_.settings_.refusals_to_close) + " refused messages within " +
              base::ShortestFloat(static_cast<float>(seconds)) + " s");
    }
}

void Session::on_message(const Korvid::MessageBytes& buffer) {
    hub_.Deliver(*this, buffer);
}

void Session::on_removed() {
    hub_.Removed(*this);
}

// The later initializers read `settings_`, since the parameter has been moved from. The members
// must therefore stay declared with `settings_` first.
ConnectionHub::ConnectionHub(HubSettings settings, base::Log& log, SessionHandler& handler)
    : settings_(std::move(settings)),
      log_(log),
      handler_(handler),
      service_(std::make_unique<Korvid::CNetworkService>(log, 1)),
      per_address_(settings_.connections_per_address),
      refusals_(settings_.refusal_lines, settings_.refusal_window) {}

// Covers an owner that never called Shutdown; after an earlier call this one returns at once.
ConnectionHub::~ConnectionHub() {
    Shutdown();
}

asio::io_context& ConnectionHub::io_context() {
    return service_->io_context();
}

// Removed uses this to tell whether it may touch the hub's lists directly or has to post the work.
bool ConnectionHub::on_network_thread() {
    return service_->io_context().get_executor().running_in_this_thread();
}

void ConnectionHub::MoveSession(Session& session, Korvid::CNetworkService& target) {
    service_->move_token(session.token_, target);
}

std::vector<std::string> ListenAddresses(const std::string& bind_address) {
    if (bind_address == kLoopbackBind) return {"127.0.0.1", "::1"};
    return {bind_address};
}

std::string ListenText(const std::vector<std::string>& addresses, uint16_t port) {
    std::string text;
    for (const std::string& address : addresses) {
        if (!text.empty()) text += " and ";
        std::error_code error;
        const auto parsed = asio::ip::make_address(address, error);
        // An address that does not parse is shown as it was written, followed by the port.
        text += error ? address + ":" + std::to_string(port)
                      : Korvid::EndpointText(asio::ip::tcp::endpoint(parsed, port));
    }
    return text;
}

bool Ipv6LoopbackUsable() {
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io);
    std::error_code error;
    probe.open(asio::ip::tcp::v6(), error);
    // Port 0 lets the system choose, so the probe cannot fail merely because some port is taken.
    // The acceptor closes its socket on return.
    if (!error) probe.bind(asio::ip::tcp::endpoint(asio::ip::address_v6::loopback(), 0), error);
    return !error;
}

bool ConnectionHub::Listen(const std::vector<std::string>& addresses, uint16_t port,
                           const std::function<bool(Korvid::CListener&, const std::string&, uint16_t)>& start,
                           std::vector<std::unique_ptr<Korvid::CListener>>& listeners) {
    // With any free port asked for, the port the first address got may be taken on another one: then
    // all of them try again on a new port.
    const int attempts = port == 0 ? 8 : 1;
    // One pass tries every address. If the first gets port 40001 and the second cannot bind it,
    // the list is one short, so the next pass drops it and asks for a new port, at most 8 times. A
    // fixed port gets one pass.
    for (int attempt = 0; attempt < attempts && listeners.size() < addresses.size(); ++attempt) {
        listeners.clear();
        uint16_t next = port;
        for (const std::string& address : addresses) {
            auto listener = std::make_unique<Korvid::CListener>(*service_, log_);
            if (!start(*listener, address, next)) break;
            // From the second address on, the port asked for is the one the first address really
            // got.
            next = listener->port();
            listeners.push_back(std::move(listener));
        }
        // When even the first address fails, another pass is not tried.
        if (listeners.empty()) return false;
    }
    // The result is all or nothing: a partial set from the last pass is closed rather than left
    // listening.
    if (listeners.size() < addresses.size()) {
        listeners.clear();
        return false;
    }
    return true;
}

bool ConnectionHub::Start() {
    sweep_timer_ = std::make_unique<asio::steady_timer>(service_->io_context());
    std::vector<std::string> addresses = ListenAddresses(settings_.bind_address);
    if (settings_.bind_address == kLoopbackBind && !Ipv6LoopbackUsable()) {
        log_.Warning(settings_.name + ": no IPv6 loopback on this host; listening on 127.0.0.1 only");
        addresses.resize(1);
    }
    const auto accepted = [this](const std::shared_ptr<Korvid::CUserToken>& token) { Accepted(token); };
    const auto start_tcp = [&](Korvid::CListener& listener, const std::string& address, uint16_t port) {
        return listener.start(address, port, accepted);
    };
    if (!Listen(addresses, settings_.port, start_tcp, listeners_)) return false;
    port_ = listeners_.front()->port();
    // A failed WebSocket port also takes down the TCP listeners already started, so a false result
    // leaves no port open.
    if (settings_.web_port && !StartWeb(addresses)) {
        listeners_.clear();
        return false;
    }
    listening_on_ = std::move(addresses);
    // Posted because the sweep reads `stopped_` and the session map, which belong to the network
    // thread.
    asio::post(service_->io_context(), [this] { ScheduleSweep(); });
    return true;
}

bool ConnectionHub::StartWeb(const std::vector<std::string>& addresses) {
    WebGateSettings gate;
    gate.name = settings_.name;
    gate.site = settings_.web_site;
    // A WebSocket that opened is a connection like any other: the hub's limits count it from here.
    const auto upgraded = [this](asio::ip::tcp::socket socket) {
        service_->on_connect_completed(
            std::move(socket), [this](const std::shared_ptr<Korvid::CUserToken>& token) { Accepted(token); },
            std::make_unique<WebSocketFraming>());
    };
    const auto refused = [this](const asio::ip::address& address, const std::string& line) {
        LogRefusal(address, line);
    };
    web_gate_ = std::make_shared<WebGate>(std::move(gate), log_, upgraded, refused);
    const auto start_web = [this](Korvid::CListener& listener, const std::string& address, uint16_t port) {
        // The callback holds its own shared reference, so the gate lives at least as long as a
        // listener that can hand it sockets.
        return listener.start(address, port, [gate = web_gate_](asio::ip::tcp::socket socket) {
            gate->Take(std::move(socket));
        });
    };
    if (!Listen(addresses, *settings_.web_port, start_web, web_listeners_)) return false;
    web_port_ = web_listeners_.front()->port();
    return true;
}

std::string ConnectionHub::listening() const {
    std::string text = ListenText(listening_on_, port_);
    if (web_port_ != 0) text += ", WebSocket on " + ListenText(listening_on_, web_port_);
    return text;
}

void ConnectionHub::Accepted(const std::shared_ptr<Korvid::CUserToken>& token) {
    // A connection may already be on its way in when the shutdown runs; it is dropped before it is
    // counted or shown to the handler.
    if (stopped_) {
        token->disconnect();
        return;
    }
    const auto address = token->remote_address();
    // The total is checked first because TryAdd already counts the connection against its address.
    // In the other order, a connection refused for the total would keep a place that Forget never
    // gives back.
    if (sessions_.size() >= settings_.max_connections) {
        LogRefusal(address, settings_.name + ": refused a connection from " +
                                Korvid::EndpointText(token->remote_endpoint()) +
                                ": the server already holds " + std::to_string(settings_.max_connections) +
                                " connections");
        token->disconnect();
        return;
    }
    if (!per_address_.TryAdd(address)) {
        LogRefusal(address, settings_.name + ": refused a connection from " +
                                Korvid::EndpointText(token->remote_endpoint()) + ": more than " +
                                std::to_string(settings_.connections_per_address) +
                                " connections from that address");
        token->disconnect();
        return;
    }
    auto session =
        std::make_shared<Session>(*this, next_id_++, token, settings_.messages_per_second, Clock::now());
    // The peer, the map entry and the count are all in place before OnOpened, so the handler can
    // already send on the session, close it or move it.
    token->set_peer(session);
    sessions_.emplace(session->id(), session);
    // The map may be read only on the network thread; this atomic copy of its size serves
    // open_sessions() and the wait in Shutdown from other threads.
    open_sessions_.store(sessions_.size());
    log_.Info(settings_.name + ": connection " + std::to_string(session->id()) + " from " +
              session->peer_text() + " opened" + (token->framed() ? " (WebSocket)" : ""));
    handler_.OnOpened(*session);
}

void ConnectionHub::Deliver(Session& session, const Korvid::MessageBytes& buffer) {
    // Messages that still arrive after Close are dropped here and do not reach the handler.
    if (session.closing_) return;
    const auto now = Clock::now();
    if (!session.flood_.Allow(now)) {
        session.Close("more than " + std::to_string(settings_.messages_per_second) +
                      " messages in one second");
        return;
    }
    session.last_message_ = now;
    // The packet refers to its session weakly, so a packet kept for later does not keep a closed
    // connection alive.
    Korvid::CPacket packet(buffer.Value, session.weak_from_this());
    const int16_t protocol = packet.pop_protocol_id();
    handler_.OnMessage(session, protocol, packet);
}

// Runs on whichever thread the connection lives on. On the hub's thread the session leaves the
// lists before the handler hears of it; on another thread the handler is told first and the lists
// follow in a posted task, so the hub may still count the connection during OnClosed.
void ConnectionHub::Removed(Session& session) {
    // Forget erases the map's reference, and this one keeps the session alive until the handler is
    // done.
    const std::shared_ptr<Session> keep = session.shared_from_this();
    const bool here = on_network_thread();
    if (here) {
        // A session no longer in the map has been dealt with, so OnClosed is not repeated for it.
        if (sessions_.count(keep->id()) == 0) return;
        Forget(keep);
    }
    // If the flag was still false, nobody on this side closed the connection, and its end is
    // logged here, as plain "closed" when the token gives no reason.
    if (!keep->closing_.exchange(true)) {
        const std::string& reason = keep->token_->removal_reason();
        log_.Info(settings_.name + ": connection " + std::to_string(keep->id()) + " from " +
                  keep->peer_text() + " " + (reason.empty() ? std::string("closed") : reason));
    }
    handler_.OnClosed(*keep);
    // A connection moved to another thread ends there; the hub's lists change on its own thread.
    if (!here) asio::post(service_->io_context(), [this, keep] { Forget(keep); });
}

void ConnectionHub::Forget(const std::shared_ptr<Session>& session) {
    const auto found = sessions_.find(session->id());
    // A repeated call stops here; going on would lower the address's count twice and let it exceed
    // its limit.
    if (found == sessions_.end()) return;
    sessions_.erase(found);
    open_sessions_.store(sessions_.size());
    per_address_.Remove(session->address());
    // With the address's last connection gone its refusal record is dropped too, and the lines
    // held back so far are reported now, since the count would otherwise be lost.
    if (per_address_.CountOf(session->address()) == 0) {
        std::size_t suppressed = 0;
        {
            std::lock_guard lock(refusals_mutex_);
            suppressed = refusals_.Forget(session->address());
        }
        ReportSuppressed(session->address(), suppressed);
    }
}

void ConnectionHub::ScheduleSweep() {
    if (stopped_ || !sweep_timer_) return;
    // A quarter of the idle limit, kept between 10 ms and 1 s: the default 10 minutes gives 150 s
    // and is cut to 1 s, while a limit of 100 ms gives 25 ms.
    const auto interval = std::clamp<Clock::duration>(settings_.idle_limit / 4, std::chrono::milliseconds(10),
                                                      std::chrono::seconds(1));
    sweep_timer_->expires_after(interval);
    sweep_timer_->async_wait([this](const std::error_code& error) {
        // Cancelling the timer arrives here as an error and ends the chain. Otherwise the timer is
        // set again only after the sweep is done, so two sweeps never overlap.
        if (error) return;
        Sweep();
        ScheduleSweep();
    });
}

void ConnectionHub::LogRefusal(const asio::ip::address& address, std::string_view line) {
    RefusalLog::Verdict verdict;
    {
        std::lock_guard lock(refusals_mutex_);
        verdict = refusals_.Note(address, Clock::now());
    }
    // The count of earlier unwritten lines goes out before the new line, which keeps the log in
    // order. Both are written after the lock is released.
    ReportSuppressed(address, verdict.suppressed);
    if (verdict.write) log_.Info(line);
}

void ConnectionHub::ReportSuppressed(const asio::ip::address& address, std::size_t count) {
    if (count == 0) return;
    log_.Info(settings_.name + ": " + std::to_string(count) + " more refusals from " + address.to_string() +
              " were not logged");
}

void ConnectionHub::ReturnFreedMemory() {
    // Connections come and go in waves: once most of a wave has closed, hand the memory its buffers
    // held back to the system, which the allocator would otherwise keep for the next wave.
    const std::size_t open = sessions_.size();
    most_open_ = std::max(most_open_, open);
    // The maximum above keeps this unsigned subtraction from wrapping. Falling from 3000 to 1500
    // open passes both tests and makes 1500 the new peak; falling from 10000 to 8000 closes enough
    // connections, but more than half are still open, so nothing is trimmed.
    if (most_open_ - open >= kTrimAfterClosed && open * 2 <= most_open_) {
        malloc_trim(0);
        most_open_ = open;
    }
}

void ConnectionHub::Sweep() {
    const auto now = Clock::now();
    ReturnFreedMemory();
    std::vector<RefusalLog::Report> reports;
    {
        std::lock_guard lock(refusals_mutex_);
        reports = refusals_.Sweep(now);
    }
    for (const RefusalLog::Report& report : reports)
        ReportSuppressed(report.address, report.suppressed);
    // Idle sessions are collected first and closed afterwards, so a removal caused by closing
    // cannot change the map during the loop. The shared pointers keep them alive in between.
    std::vector<std::shared_ptr<Session>> idle;
    for (const auto& [id, session] : sessions_) {
        if (!session->closing_ && now - session->last_message_.load() > settings_.idle_limit)
            idle.push_back(session);
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::duration<double>>(settings_.idle_limit).count();
    for (const auto& session : idle)
        session->Close("sent no message for " + std::to_string(seconds) + " s");
}

void ConnectionHub::Shutdown(const std::function<void()>& before_close) {
    // The flag is a plain bool, so repeated calls must come from the thread that owns the hub.
    if (!service_ || shutdown_called_) return;
    shutdown_called_ = true;
    std::promise<void> closed;
    auto done = closed.get_future();
    // Capturing locals by reference works only because this thread waits below until the task is
    // done. That wait is also why a call from the network thread would block forever, waiting for
    // a task it has to run itself.
    asio::post(service_->io_context(), [&] {
        stopped_ = true;
        for (const auto& listener : listeners_)
            listener->stop();
        for (const auto& listener : web_listeners_)
            listener->stop();
        if (sweep_timer_) sweep_timer_->cancel();
        // The sessions are still open here, so what the handler sends while ending its matches can
        // still be queued.
        if (before_close) before_close();
        std::vector<std::shared_ptr<Session>> open;
        open.reserve(sessions_.size());
        for (const auto& [id, session] : sessions_)
            open.push_back(session);
        for (const auto& session : open)
            session->Close("the server is shutting down");
        closed.set_value();
    });
    done.wait();
    // The closed sockets report their removal on the network thread; give them a moment.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    // Sessions moved to another thread need that thread still running to report their removal. If
    // some never do, the wait ends after 2 seconds and the shutdown goes on.
    while (open_sessions_.load() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    service_->stop();
    // Cleared only once the service has stopped, because until then these lists belong to the
    // network thread. `service_` itself stays, so io_context() still has an object to return.
    listeners_.clear();
    web_listeners_.clear();
    sweep_timer_.reset();
    sessions_.clear();
}

}  // namespace server
