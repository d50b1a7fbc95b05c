#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/IPeer.h"
#include "server/common/RateLimits.h"
#include "server/common/RefusalLog.h"

namespace Korvid {
class CListener;
class CNetworkService;
class CUserToken;
}  // namespace Korvid

namespace server {

class ConnectionHub;
class WebGate;
class WebSite;

// One client connection as a server sees it. It starts on the hub's network thread; a server may hand
// it to a thread of its own (ConnectionHub::MoveSession), after which its messages and closing arrive
// there and the calls below are made from there (Close also from the hub's thread).
class Session : public Korvid::IPeer, public std::enable_shared_from_this<Session> {
  public:
    Session(ConnectionHub& hub, uint64_t id, std::shared_ptr<Korvid::CUserToken> token,
            std::size_t flood_limit, Clock::time_point now);

    uint64_t id() const { return id_; }
    // "127.0.0.1:40000", for log lines.
    const std::string& peer_text() const { return peer_text_; }
    const asio::ip::address& address() const { return address_; }
    bool closing() const { return closing_.load(); }
    // Which of the server's own threads the connection was handed to; -1 while it is the hub's. Set on
    // the hub's thread before the hand-over.
    int lane() const { return lane_.load(std::memory_order_acquire); }
    void set_lane(int lane) { lane_.store(lane, std::memory_order_release); }

    // Packets waiting to be written, the one being written included.
    std::size_t queued() const;
    // Queues a copy of the packet. A client that stops reading (its queue keeps growing) is closed.
    void Send(const Korvid::CPacket& packet);
    // Queues several packets to leave together, in order, in one write when they fit.
    void SendAll(std::span<const Korvid::CPacket* const> packets);
    // Ends the connection and logs why; later calls and messages are ignored.
    void Close(std::string_view reason);
    // A message of this connection was refused: logs `line` unless its address has filled its share
    // of refusal lines (then it is counted), and closes a connection that keeps being refused.
    void Refused(std::string_view line);

    void on_message(const Korvid::MessageBytes& buffer) override;
    void on_removed() override;
    void send(const Korvid::CPacket& packet) override { Send(packet); }
    void disconnect() override { Close("closed by the server"); }
    void process_user_operation(const Korvid::CPacket& /*packet*/) override {}

  private:
    friend class ConnectionHub;

    ConnectionHub& hub_;
    uint64_t id_;
    std::shared_ptr<Korvid::CUserToken> token_;
    std::string peer_text_;
    asio::ip::address address_;
    // Read by the hub's idle sweep while the connection's own thread writes it.
    std::atomic<Clock::time_point> last_message_;
    FloodLimiter flood_;
    // A player in a match has its match messages refused on the match's thread and its lobby messages
    // on the lobby's.
    std::mutex refusals_mutex_;
    FloodLimiter refusals_;
    std::atomic<bool> closing_{false};
    std::atomic<int> lane_{-1};
};

// What a server does with its connections; every call runs on the connection's thread: the hub's
// network thread, or the one it was moved to.
class SessionHandler {
  public:
    virtual ~SessionHandler() = default;
    virtual void OnOpened(Session& session) = 0;
    // A complete message; the protocol id is already read from it.
    virtual void OnMessage(Session& session, int16_t protocol, Korvid::CPacket& packet) = 0;
    virtual void OnClosed(Session& session) = 0;
};

// The bind address that means loopback on both families: 127.0.0.1 and ::1 on one port.
inline constexpr std::string_view kLoopbackBind = "localhost";

// The addresses a bind setting listens on: kLoopbackBind gives 127.0.0.1 and ::1, anything else
// itself ("::" alone covers IPv4 and IPv6).
std::vector<std::string> ListenAddresses(const std::string& bind_address);
// Whether this host can bind the IPv6 loopback at all (kernels and containers may have IPv6 off).
bool Ipv6LoopbackUsable();
// "127.0.0.1:34201 and [::1]:34201", for the log.
std::string ListenText(const std::vector<std::string>& addresses, uint16_t port);

struct HubSettings {
    std::string name;  // "lobby" or "match", starts every log line
    std::string bind_address = std::string(kLoopbackBind);
    uint16_t port = 0;
    Clock::duration idle_limit = std::chrono::minutes(10);
    int connections_per_address = 64;
    // Connections of every address together; more are refused.
    std::size_t max_connections = 10000;
    // A connection with more refused messages than this within refusal_window is closed.
    std::size_t refusals_to_close = 20;
    Clock::duration refusal_window = std::chrono::seconds(10);
    // Refusal lines one address may write per refusal_window; the rest are counted.
    std::size_t refusal_lines = 20;
    std::size_t messages_per_second = 50;
    std::size_t max_send_queue = 512;
    // A WebSocket port on the same addresses (0: any free port) whose connections carry the same
    // messages and meet the same limits and handler as the TCP ones; none: no WebSocket port.
    std::optional<uint16_t> web_port;
    // The files the WebSocket port serves over plain HTTP; none: it answers only WebSocket handshakes.
    std::shared_ptr<const WebSite> web_site;
};

// The sockets of one server port: a single network thread running every connection, the listener, the
// total and per-address connection limits, the flood limit, the idle limit and the refusal log. The handler
// sees only connections that passed the limits, and only from that thread, so a server's state needs no
// locks.
class ConnectionHub {
  public:
    ConnectionHub(HubSettings settings, base::Log& log, SessionHandler& handler);
    ~ConnectionHub();
    ConnectionHub(const ConnectionHub&) = delete;
    ConnectionHub& operator=(const ConnectionHub&) = delete;

    // Binds every address of the bind setting on one port and starts accepting; false (logged) when
    // an address cannot be bound. Without IPv6 on the host the loopback setting listens on 127.0.0.1
    // alone (logged).
    bool Start();
    uint16_t port() const { return port_; }
    // The WebSocket port; 0 when there is none.
    uint16_t web_port() const { return web_port_; }
    // Where it listens, for the log ("127.0.0.1:34201 and [::1]:34201, WebSocket on ...").
    std::string listening() const;
    asio::io_context& io_context();
    Korvid::CNetworkService& service() { return *service_; }
    bool on_network_thread();
    base::Log& log() { return log_; }
    const HubSettings& settings() const { return settings_; }
    std::size_t open_sessions() const { return open_sessions_.load(); }

    // From any thread but the network one: stops accepting, runs `before_close` on the network thread
    // (a server ends its matches there), closes every connection, waits a little for them to go and stops
    // the thread. Idempotent.
    void Shutdown(const std::function<void()>& before_close = {});

    // On the network thread: hands the connection to `target`'s thread, which then runs its receives,
    // messages, writes and closing (see CNetworkService::move_token). The hub keeps counting it against
    // its limits, closes it when idle or at shutdown, and forgets it on its own thread once it is gone.
    void MoveSession(Session& session, Korvid::CNetworkService& target);

  private:
    friend class Session;

    // Starts one listener per address on one port (any free one for 0, the same on every address).
    bool Listen(const std::vector<std::string>& addresses, uint16_t port,
                const std::function<bool(Korvid::CListener&, const std::string&, uint16_t)>& start,
                std::vector<std::unique_ptr<Korvid::CListener>>& listeners);
    bool StartWeb(const std::vector<std::string>& addresses);
    void Accepted(const std::shared_ptr<Korvid::CUserToken>& token);
    void Deliver(Session& session, const Korvid::MessageBytes& buffer);
    void Removed(Session& session);
    // The hub's share of a removal: its lists and limits. On the network thread.
    void Forget(const std::shared_ptr<Session>& session);
    void ScheduleSweep();
    void Sweep();
    // Writes a refusal line for `address` within its share (see RefusalLog).
    void LogRefusal(const asio::ip::address& address, std::string_view line);
    void ReportSuppressed(const asio::ip::address& address, std::size_t count);
    void ReturnFreedMemory();

    // Closed connections (since the most that were open) after which freed memory goes back.
    static constexpr std::size_t kTrimAfterClosed = 1000;

    HubSettings settings_;
    base::Log& log_;
    SessionHandler& handler_;
    // First member: the connections below use its io_context and go before it.
    std::unique_ptr<Korvid::CNetworkService> service_;
    std::vector<std::unique_ptr<Korvid::CListener>> listeners_;
    std::vector<std::unique_ptr<Korvid::CListener>> web_listeners_;
    std::shared_ptr<WebGate> web_gate_;
    std::vector<std::string> listening_on_;
    std::unique_ptr<asio::steady_timer> sweep_timer_;
    std::unordered_map<uint64_t, std::shared_ptr<Session>> sessions_;
    AddressLimiter per_address_;
    // Refusals come from every thread that runs connections.
    std::mutex refusals_mutex_;
    RefusalLog refusals_;
    uint64_t next_id_ = 1;
    uint16_t port_ = 0;
    uint16_t web_port_ = 0;
    std::atomic<std::size_t> open_sessions_{0};
    std::size_t most_open_ = 0;
    // stopped_ belongs to the network thread, shutdown_called_ to the thread that owns the hub.
    bool stopped_ = false;
    bool shutdown_called_ = false;
};

}  // namespace server
