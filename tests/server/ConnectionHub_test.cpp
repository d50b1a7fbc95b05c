// Where a server's port listens: the loopback default answers on 127.0.0.1 and ::1 alike, "::" takes
// IPv4 and IPv6 on one socket, an IPv4 address only IPv4.
#include "server/common/ConnectionHub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace server {
namespace {

class CountingHandler : public SessionHandler {
  public:
    void OnOpened(Session& /*session*/) override { ++opened; }
    void OnMessage(Session& /*session*/, int16_t /*protocol*/, Korvid::CPacket& /*packet*/) override {}
    void OnClosed(Session& /*session*/) override {}
    std::atomic<int> opened{0};
};

// Whether a plain connect to `address` on `port` is accepted by the hub (its handler sees it open).
bool Reaches(const std::string& address, uint16_t port, CountingHandler& handler) {
    const int before = handler.opened.load();
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    std::error_code error;
    socket.connect({asio::ip::make_address(address), port}, error);
    if (error) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (handler.opened.load() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return handler.opened.load() > before;
}

TEST(ConnectionHubListening, EachBindSettingReachesItsFamilies) {
    const bool v6 = Ipv6LoopbackUsable();
    struct Case {
        std::string bind;
        bool ipv4;
        bool ipv6;
    };
    const Case cases[] = {
        {std::string(kLoopbackBind), true, v6},
        {"::", true, v6},
        {"127.0.0.1", true, false},
    };
    for (const Case& c : cases) {
        if (!v6 && c.bind == "::") continue;
        engine::Log log;
        CountingHandler handler;
        HubSettings settings;
        settings.name = "test";
        settings.bind_address = c.bind;
        ConnectionHub hub(settings, log, handler);
        ASSERT_TRUE(hub.Start()) << c.bind;
        EXPECT_EQ(Reaches("127.0.0.1", hub.port(), handler), c.ipv4) << c.bind;
        if (v6) {
            EXPECT_EQ(Reaches("::1", hub.port(), handler), c.ipv6) << c.bind;
        }
        hub.Shutdown();
    }
}

TEST(ConnectionHubListening, ListenTextNamesEveryAddress) {
    EXPECT_EQ(ListenText(ListenAddresses("localhost"), 34201), "127.0.0.1:34201 and [::1]:34201");
    EXPECT_EQ(ListenText(ListenAddresses("::"), 34200), "[::]:34200");
    EXPECT_EQ(ListenText(ListenAddresses("0.0.0.0"), 1), "0.0.0.0:1");
}

}  // namespace
}  // namespace server
