#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/NETWORK_EVENT.h"

namespace Korvid {

class BrowserSocket;
class CConnector;
class CKorvidEventManager;
class CNetworkService;
class CPacket;
class CRemoteServerPeer;
class CUserToken;

// The client's side of one server connection: resolves the server's name, opens the connection, and
// hands what arrives to the main thread through Poll(), every message and then every status event
// that has arrived by the call. Everything but the connected callback runs on the main thread. In a
// browser the connection is a WebSocket to the server's WebSocket port (BrowserSocket), with the same
// events.
class ClientService {
  public:
    using StatusChangedHandler = std::function<void(NETWORK_EVENT)>;
    using MessageHandler = std::function<void(CPacket&)>;
    // Looks a host name up; fills `error` when the lookup fails outright.
    using NameResolver =
        std::function<std::vector<asio::ip::address>(const std::string& host, std::error_code& error)>;

    // Initializes the packet pool with one batch of 512 and makes the event queues.
    explicit ClientService(base::Log& log);
    // Closes the connection and stops the network thread.
    ~ClientService();
    ClientService(const ClientService&) = delete;
    ClientService& operator=(const ClientService&) = delete;

    // Resolves `host` (blocking) and connects to the first address of ConnectOrder that accepts,
    // trying them one after the other. A failed lookup writes one log line; an answer with no address
    // does nothing. Each failed address is logged by the connector (which one and why); when none
    // connects nobody else is told.
    void connects(const std::string& host, std::uint16_t port);

    // The order in which an answer's addresses are tried: its last IPv6 address (else its last IPv4
    // address) first, then every other address in the answer's own order, each once. So "localhost"
    // answered with ::1 and 127.0.0.1 reaches a server that listens on either.
    static std::vector<asio::ip::address> ConnectOrder(const std::vector<asio::ip::address>& answer);

    // The last IPv6 (IPv4) address of the host's answer, or none.
    std::optional<asio::ip::address> GetIPV6(const std::string& host);
    std::optional<asio::ip::address> GetIPV4(const std::string& host);

    // The connector's callback (network thread): the token becomes the server peer and `connected` is
    // queued.
    void on_connected_gameserver(const std::shared_ptr<CUserToken>& token);

    // True from the first opened connection on, also after the server has closed it: only the
    // `disconnected` event tells of the loss.
    bool is_connected() const;

    // Hands the packet to the server connection (which queues its own copy), returns the packet to the
    // pool and returns true. With no connection, a closed one, or when the packet overflowed, sends
    // nothing, logs, returns the packet to the pool and returns false. The caller must not use the
    // packet afterwards.
    bool send(std::shared_ptr<CPacket> packet);

    // Closes the server connection, if there is one.
    void QuitDisconnect();

    // Once per frame on the main thread: reads what the connection has received (without waiting, and
    // not again when a WaitForInput has just read it), then hands every message that has arrived to
    // every message handler, in arrival order, then every status event that has arrived to every status
    // handler.
    void Poll();
    // For a main thread with nothing else to do until `timeout` has passed (a game between frames):
    // sleeps until the connection has something to read or a message or event is waiting, and reads
    // it, so that the Poll after it finds it at once. True unless the time ran out.
    bool WaitForInput(std::chrono::microseconds timeout);

    void add_status_changed_handler(StatusChangedHandler handler);
    void add_message_handler(MessageHandler handler);

    // Replaces the name lookup (tests use fixed answers).
    void set_name_resolver(NameResolver resolver);
    // The system's name service.
    static std::vector<asio::ip::address> ResolveWithSystem(const std::string& host, std::error_code& error);

    CKorvidEventManager& event_manager() { return *event_manager_; }

  private:
    std::vector<asio::ip::address> resolve(const std::string& host);
    std::shared_ptr<CRemoteServerPeer> gameserver() const;

    base::Log& log_;
    NameResolver name_resolver_;
    std::shared_ptr<CKorvidEventManager> event_manager_;
    // Declared before the connection objects: they must go before the io_context they use.
    std::unique_ptr<CNetworkService> service_;
    std::unique_ptr<CConnector> connector_;
    mutable std::mutex gameserver_mutex_;
    std::shared_ptr<CRemoteServerPeer> gameserver_;
    // The browser's connection, in place of the connector and the peer.
    std::unique_ptr<BrowserSocket> browser_socket_;
    std::vector<StatusChangedHandler> appcallback_on_status_changed_;
    std::vector<MessageHandler> appcallback_on_message_;
    // WaitForInput has read the connection since the last Poll (which then need not read it again).
    bool read_by_wait_ = false;
};

}  // namespace Korvid
