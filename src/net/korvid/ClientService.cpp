#include "net/korvid/ClientService.h"

#include <algorithm>
#include <utility>

#include "net/korvid/BrowserSocket.h"
#include "net/korvid/CConnector.h"
#include "net/korvid/CKorvidEventManager.h"
#include "net/korvid/CNetworkService.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "net/korvid/CRemoteServerPeer.h"
#include "net/korvid/CUserToken.h"

namespace Korvid {

namespace {

// Searches from the back, so the first match is the family's last address: for v4 A, v6 B, v6 C it
// gives C when v6 is true and A when false.
std::optional<asio::ip::address> LastOf(const std::vector<asio::ip::address>& addresses, bool v6) {
    for (auto it = addresses.rbegin(); it != addresses.rend(); ++it) {
        if (it->is_v6() == v6) return *it;
    }
    return std::nullopt;
}

}  // namespace

ClientService::ClientService(base::Log& log)
    : log_(log),
      name_resolver_(&ClientService::ResolveWithSystem),
      event_manager_(std::make_shared<CKorvidEventManager>()) {
    CPacketBufferManager::initialize(CPacketBufferManager::kDefaultCapacity);
}

ClientService::~ClientService() {
    QuitDisconnect();
    browser_socket_.reset();
    // No callback may run once members start going away.
    if (service_) service_->stop();
    gameserver_.reset();
    connector_.reset();
}

std::vector<asio::ip::address> ClientService::ResolveWithSystem(const std::string& host,
                                                                std::error_code& error) {
    // An address written out needs no lookup (and must not be filtered by which families are configured).
    std::error_code not_numeric;
    const auto literal = asio::ip::make_address(host, not_numeric);
    if (!not_numeric) return {literal};

    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    const auto results = resolver.resolve(host, "", error);
    std::vector<asio::ip::address> addresses;
    if (error) return addresses;
    for (const auto& entry : results)
        addresses.push_back(entry.endpoint().address());
    return addresses;
}

void ClientService::set_name_resolver(NameResolver resolver) {
    name_resolver_ = std::move(resolver);
}

std::vector<asio::ip::address> ClientService::resolve(const std::string& host) {
    std::error_code error;
    auto addresses = name_resolver_ ? name_resolver_(host, error) : std::vector<asio::ip::address>{};
    if (error) {
        log_.Warning("network: cannot resolve \"" + host + "\": " + error.message());
        return {};
    }
    return addresses;
}

std::optional<asio::ip::address> ClientService::GetIPV6(const std::string& host) {
    return LastOf(resolve(host), true);
}

std::optional<asio::ip::address> ClientService::GetIPV4(const std::string& host) {
    return LastOf(resolve(host), false);
}

void ClientService::connects(const std::string& host, std::uint16_t port) {
#ifdef __EMSCRIPTEN__
    // A page has no TCP and no name service of its own: the browser resolves the host of the address.
    browser_socket_ = std::make_unique<BrowserSocket>(log_, event_manager_);
    browser_socket_->open(host, port);
    return;
#endif
    if (!service_) service_ = std::make_unique<CNetworkService>(log_);
    connector_ = std::make_unique<CConnector>(*service_, log_);
    connector_->connected_callback = [this](const std::shared_ptr<CUserToken>& token) {
        on_connected_gameserver(token);
    };

    const auto addresses = ConnectOrder(resolve(host));
    if (addresses.empty()) return;
    std::vector<asio::ip::tcp::endpoint> endpoints;
    endpoints.reserve(addresses.size());
    for (const auto& address : addresses)
        endpoints.emplace_back(address, port);
    connector_->connect(std::move(endpoints));
}

std::vector<asio::ip::address> ClientService::ConnectOrder(const std::vector<asio::ip::address>& answer) {
    auto first = LastOf(answer, true);
    if (!first) first = LastOf(answer, false);
    if (!first) return {};
    std::vector<asio::ip::address> order{*first};
    for (const auto& address : answer)
        if (std::find(order.begin(), order.end(), address) == order.end()) order.push_back(address);
    return order;
}

// The order matters: the peer gets its queue before it is published, and is published before the
// event is queued, so a handler reacting to `connected` can already send.
void ClientService::on_connected_gameserver(const std::shared_ptr<CUserToken>& token) {
    auto peer = CRemoteServerPeer::create(token);
    peer->set_eventmanager(event_manager_);
    {
        std::lock_guard lock(gameserver_mutex_);
        gameserver_ = std::move(peer);
    }
    event_manager_->enqueue_network_event(NETWORK_EVENT::connected);
}

// Returns a shared copy, so the caller's peer stays alive after the lock is released even if a new
// connection replaces it.
std::shared_ptr<CRemoteServerPeer> ClientService::gameserver() const {
    std::lock_guard lock(gameserver_mutex_);
    return gameserver_;
}

bool ClientService::is_connected() const {
    if (browser_socket_) return browser_socket_->opened();
    return gameserver() != nullptr;
}

bool ClientService::send(std::shared_ptr<CPacket> packet) {
    if (!packet) return false;
    const auto peer = gameserver();
    if (packet->overflowed()) {
        log_.Warning("network: not sending protocol " + std::to_string(packet->protocol_id()) +
                     ": its fields did not fit in one packet");
        CPacket::destroy(std::move(packet));
        return false;
    }
    if (browser_socket_ && browser_socket_->opened()) {
        const bool sent = !browser_socket_->removed() && browser_socket_->send(*packet);
        if (!sent)
            log_.Warning("network: cannot send protocol " + std::to_string(packet->protocol_id()) +
                         ": the connection to the server has closed");
        CPacket::destroy(std::move(packet));
        return sent;
    }
    if (!peer) {
        log_.Warning("network: cannot send protocol " + std::to_string(packet->protocol_id()) +
                     ": not connected to a server");
        CPacket::destroy(std::move(packet));
        return false;
    }
    // A closed connection would drop the packet silently; the caller must learn it was not sent.
    if (peer->token()->removed()) {
        log_.Warning("network: cannot send protocol " + std::to_string(packet->protocol_id()) +
                     ": the connection to the server has closed");
        CPacket::destroy(std::move(packet));
        return false;
    }
    peer->send(*packet);
    CPacket::destroy(std::move(packet));
    return true;
}

void ClientService::QuitDisconnect() {
    if (browser_socket_) browser_socket_->close();
    if (const auto peer = gameserver()) peer->token()->disconnect();
}

void ClientService::Poll() {
    // What has already arrived is read here, on the main thread: a reply then waits for no wake-up of
    // the network thread, which reads whatever comes while the game is busy elsewhere.
    // Right after a wait that read, a second read would only find the socket empty.
    if (const auto peer = gameserver(); peer && !std::exchange(read_by_wait_, false))
        peer->token()->receive_now();
    event_manager_->drain(
        [this](std::shared_ptr<CPacket> packet) {
            // A handler may subscribe another; iterate over the list as it stood.
            const auto handlers = appcallback_on_message_;
            for (const auto& handler : handlers)
                handler(*packet);
        },
        [this](NETWORK_EVENT event) {
            const auto handlers = appcallback_on_status_changed_;
            for (const auto& handler : handlers)
                handler(event);
        });
}

bool ClientService::WaitForInput(std::chrono::microseconds timeout) {
    const auto peer = gameserver();
    if (!peer) return event_manager_->wait(-1, timeout);
    // This thread reads what wakes it, itself: the network thread stands aside meanwhile, and for as
    // long as this thread goes on polling, rather than race it for the bytes (and then have to wake it).
    const auto& token = peer->token();
    token->begin_owner_reading();
    const bool ready = event_manager_->wait(token->descriptor(), timeout);
    if (ready) read_by_wait_ = token->receive_now();
    token->end_owner_reading();
    return ready;
}

void ClientService::add_status_changed_handler(StatusChangedHandler handler) {
    appcallback_on_status_changed_.push_back(std::move(handler));
}

void ClientService::add_message_handler(MessageHandler handler) {
    appcallback_on_message_.push_back(std::move(handler));
}

}  // namespace Korvid
