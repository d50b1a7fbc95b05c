/*
 * Connects to the first address in a list that answers. Each connect call puts all it needs into a
 * shared Attempt, and try_next and on_connect_completed pass it back and forth until one address
 * succeeds or the list ends. Both are static and use only the Attempt, which is why the connector
 * itself may go away meanwhile.
 */
#include "net/korvid/CConnector.h"

#include <string>
#include <utility>

#include "net/korvid/CNetworkService.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/EndpointText.h"

namespace Korvid {

// One connect over a list of addresses; kept alive by the operation in flight.
struct CConnector::Attempt {
    // Held by reference, so the service and the log must outlive each attempt.
    CNetworkService& service;
    base::Log& log;
    ConnectedCallback callback;
    std::vector<asio::ip::tcp::endpoint> endpoints;
    // Index of the address being tried; on_connect_completed moves it on.
    std::size_t next = 0;
    std::unique_ptr<asio::ip::tcp::socket> socket;
};

CConnector::CConnector(CNetworkService& service, base::Log& log) : network_service_(service), log_(log) {}

void CConnector::connect(const asio::ip::tcp::endpoint& endpoint) {
    connect(std::vector<asio::ip::tcp::endpoint>{endpoint});
}

void CConnector::connect(std::vector<asio::ip::tcp::endpoint> endpoints) {
    if (endpoints.empty()) return;
    // The callback is copied here, so it has to be set before connect; a later change does not
    // affect this attempt.
    auto attempt = std::make_shared<Attempt>(
        Attempt{network_service_, log_, connected_callback, std::move(endpoints), 0, nullptr});
    try_next(attempt);
}

void CConnector::try_next(const std::shared_ptr<Attempt>& attempt) {
    const auto& endpoint = attempt->endpoints[attempt->next];
    attempt->socket =
        std::make_unique<asio::ip::tcp::socket>(asio::make_strand(attempt->service.io_context()));
    std::error_code error;
    attempt->socket->open(endpoint.protocol(), error);
    if (error) {
        // No socket of that family here (IPv6 turned off, say): on to the next address.
        on_connect_completed(attempt, error);
        return;
    }
    // The handler's copy of the pointer keeps the attempt, and with it the socket, alive until the
    // connect completes.
    attempt->socket->async_connect(
        endpoint, [attempt](const std::error_code& result) { on_connect_completed(attempt, result); });
}

void CConnector::on_connect_completed(const std::shared_ptr<Attempt>& attempt, const std::error_code& error) {
    const auto& endpoint = attempt->endpoints[attempt->next];
    // Advanced after the endpoint is picked, so the log still names the address that failed. With
    // two addresses, the first failure makes it 1, which is below 2, and the second is tried.
    ++attempt->next;
    if (!error) {
        attempt->service.on_connect_completed(std::move(*attempt->socket), attempt->callback);
        return;
    }
    const bool more = attempt->next < attempt->endpoints.size();
    // Only the last failure leaves the owner unconnected; it is told nothing.
    attempt->log.Warning("network: connect to " + EndpointText(endpoint) + " failed: " + error.message() +
                         (more ? "; trying " + EndpointText(attempt->endpoints[attempt->next]) : ""));
    // The failed socket is dropped first; the next address may need one of another family.
    attempt->socket.reset();
    if (more) try_next(attempt);
}

}  // namespace Korvid
