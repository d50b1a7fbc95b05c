/*
 * Opens a socket, connects it asynchronously and, on success, passes it to the network service,
 * which makes the token and runs the callback. Failures end in a log line, whether they come from
 * opening or from connecting.
 */
#include "net/korvid/CConnector.h"

#include <utility>

#include "net/korvid/CNetworkService.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/EndpointText.h"

namespace Korvid {

CConnector::CConnector(CNetworkService& service, engine::Log& log) : network_service_(service), log_(log) {}

void CConnector::connect(const asio::ip::tcp::endpoint& endpoint) {
    client_ = std::make_shared<asio::ip::tcp::socket>(asio::make_strand(network_service_.io_context()));
    std::error_code error;
    client_->open(endpoint.protocol(), error);
    if (error) {
        log_.Warning("Korvid: connect to " + EndpointText(endpoint) + " failed: " + error.message());
        return;
    }
    // The handler holds its own copies of the socket pointer, endpoint and callback and does not
    // capture this, which lets it outlive the connector. connected_callback must be set before
    // connect(), since a later change does not reach a connect already under way. Service and log
    // are held by reference and must still exist when it runs.
    client_->async_connect(endpoint, [&service = network_service_, &log = log_, socket = client_, endpoint,
                                      callback = connected_callback](const std::error_code& result) {
        on_connect_completed(service, log, socket, endpoint, callback, result);
    });
}

void CConnector::on_connect_completed(CNetworkService& service, engine::Log& log,
                                      const std::shared_ptr<asio::ip::tcp::socket>& socket,
                                      const asio::ip::tcp::endpoint& endpoint,
                                      const ConnectedCallback& callback, const std::error_code& error) {
    if (error) {
        // The owner is told nothing; it stays unconnected.
        log.Warning("Korvid: connect to " + EndpointText(endpoint) + " failed: " + error.message());
        return;
    }
    service.on_connect_completed(std::move(*socket), callback);
}

}  // namespace Korvid
