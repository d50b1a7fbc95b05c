#pragma once

#include <asio.hpp>
#include <functional>
#include <memory>

#include "engine/core/log.h"

namespace Korvid {

class CNetworkService;
class CUserToken;

// Opens one TCP connection (IPv4 or IPv6) and hands the new CUserToken to connected_callback on the
// connection's strand. A failed connect calls nothing and writes one line to the log. The connect
// completes (and calls the callback) even if the connector is destroyed meanwhile.
class CConnector {
  public:
    using ConnectedCallback = std::function<void(const std::shared_ptr<CUserToken>&)>;

    CConnector(CNetworkService& service, engine::Log& log);

    // Creates a socket of the endpoint's family and starts connecting.
    void connect(const asio::ip::tcp::endpoint& endpoint);

    ConnectedCallback connected_callback;

  private:
    static void on_connect_completed(CNetworkService& service, engine::Log& log,
                                     const std::shared_ptr<asio::ip::tcp::socket>& socket,
                                     const asio::ip::tcp::endpoint& endpoint,
                                     const ConnectedCallback& callback, const std::error_code& error);

    CNetworkService& network_service_;
    engine::Log& log_;
    std::shared_ptr<asio::ip::tcp::socket> client_;
};

}  // namespace Korvid
