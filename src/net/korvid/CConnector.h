#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"

namespace Korvid {

class CNetworkService;
class CUserToken;

// Opens one TCP connection (IPv4 or IPv6) and hands the new CUserToken to connected_callback on the
// connection's strand. Given several addresses it tries them one after the other, in the order given,
// until one connects; each failure writes one log line naming the address and why. When none connects
// nothing is called. The connect completes (and calls the callback) even if the connector is destroyed
// meanwhile.
class CConnector {
  public:
    using ConnectedCallback = std::function<void(const std::shared_ptr<CUserToken>&)>;

    CConnector(CNetworkService& service, base::Log& log);

    // Creates a socket of the endpoint's family and starts connecting.
    void connect(const asio::ip::tcp::endpoint& endpoint);
    // Tries each endpoint in turn, the next one only once the one before has failed.
    void connect(std::vector<asio::ip::tcp::endpoint> endpoints);

    ConnectedCallback connected_callback;

  private:
    struct Attempt;
    static void try_next(const std::shared_ptr<Attempt>& attempt);
    static void on_connect_completed(const std::shared_ptr<Attempt>& attempt, const std::error_code& error);

    CNetworkService& network_service_;
    base::Log& log_;
};

}  // namespace Korvid
