#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CNetworkService.h"
#include "net/korvid/CUserToken.h"
#include "support/RecordingPeer.h"

namespace korvid_test {

struct ClientConnection {
    std::shared_ptr<Korvid::CUserToken> token;
    std::shared_ptr<RecordingPeer> peer;
};

// Opens a connection with a CConnector and attaches a RecordingPeer in the connected callback, after
// `on_connected` (socket options and the like); empty when the connection does not open in time.
std::optional<ClientConnection> ConnectToken(
    Korvid::CNetworkService& service, base::Log& log, const asio::ip::tcp::endpoint& endpoint,
    const std::function<void(Korvid::CUserToken&)>& on_connected = {});

// A log whose every line is kept for the test to read back.
struct CapturedLog {
    CapturedLog() : sink(std::make_shared<base::CaptureSink>()) { log.AddSink(sink); }
    base::Log log{base::LogLevel::Debug};
    std::shared_ptr<base::CaptureSink> sink;
};

}  // namespace korvid_test
