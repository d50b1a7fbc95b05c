/*
 * Opens a client connection for a test and turns the connector's callback into a bounded wait. The
 * callback fulfils a promise with the token, and the caller waits on its future for at most
 * kTimeout.
 */
#include "support/Connect.h"

#include <future>

#include "net/korvid/CConnector.h"
#include "support/Wait.h"

namespace korvid_test {

std::optional<ClientConnection> ConnectToken(Korvid::CNetworkService& service, base::Log& log,
                                             const asio::ip::tcp::endpoint& endpoint,
                                             const std::function<void(Korvid::CUserToken&)>& on_connected) {
    auto peer = std::make_shared<RecordingPeer>();
    // Shared with the callback, which may run after a timed-out wait has returned.
    auto opened = std::make_shared<std::promise<std::shared_ptr<Korvid::CUserToken>>>();
    auto result = opened->get_future();
    Korvid::CConnector connector(service, log);
    connector.connected_callback = [opened, peer,
                                    on_connected](const std::shared_ptr<Korvid::CUserToken>& token) {
        // The promise is fulfilled last, so a caller that wakes up finds the options applied and
        // the peer already attached.
        if (on_connected) on_connected(*token);
        token->set_peer(peer);
        opened->set_value(token);
    };
    connector.connect(endpoint);
    if (result.wait_for(kTimeout) != std::future_status::ready) return std::nullopt;
    return ClientConnection{result.get(), peer};
}

}  // namespace korvid_test
