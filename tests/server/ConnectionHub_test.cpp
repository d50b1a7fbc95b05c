// Where a server's port listens: the loopback default answers on 127.0.0.1 and ::1 alike, "::" takes
// IPv4 and IPv6 on one socket, an IPv4 address only IPv4.
#include "server/common/ConnectionHub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace server {
namespace {

// Counts connections; refuses every message when `refuse` is set.
class CountingHandler : public SessionHandler {
  public:
    void OnOpened(Session& session) override {
        ++opened;
        std::lock_guard lock(mutex);
        sessions.push_back(session.weak_from_this());
    }
    // Every connection's session, which owns its socket and buffers.
    bool AllReleased() {
        std::lock_guard lock(mutex);
        return std::all_of(sessions.begin(), sessions.end(), [](const auto& weak) { return weak.expired(); });
    }
    void OnMessage(Session& session, int16_t protocol, Korvid::CPacket& /*packet*/) override {
        if (refuse) session.Refused("test: refused protocol " + std::to_string(protocol));
    }
    void OnClosed(Session& /*session*/) override { ++closed; }
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    bool refuse = false;
    std::mutex mutex;
    std::vector<std::weak_ptr<Session>> sessions;
};

bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// True when the server ends the connection (a read sees the end) within a few seconds.
bool ClosedByServer(asio::ip::tcp::socket& socket) {
    std::error_code error;
    socket.non_blocking(true, error);
    std::array<std::uint8_t, 64> buffer{};
    return WaitFor([&] {
        socket.read_some(asio::buffer(buffer), error);
        return error && error != asio::error::would_block;
    });
}

// Whether a plain connect to `address` on `port` is accepted by the hub (its handler sees it open).
bool Reaches(const std::string& address, uint16_t port, CountingHandler& handler) {
    const int before = handler.opened.load();
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    std::error_code error;
    socket.connect({asio::ip::make_address(address), port}, error);
    if (error) return false;
    return WaitFor([&] { return handler.opened.load() > before; });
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
        base::Log log;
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

struct HubUnderTest {
    explicit HubUnderTest(HubSettings settings) : hub(WithName(std::move(settings)), log, handler) {
        log.AddSink(sink);
    }
    static HubSettings WithName(HubSettings settings) {
        settings.name = "test";
        settings.bind_address = "127.0.0.1";
        return settings;
    }
    base::Log log;
    std::shared_ptr<base::CaptureSink> sink = std::make_shared<base::CaptureSink>();
    CountingHandler handler;
    ConnectionHub hub;
};

TEST(ConnectionHubRefusals, FewLinesPerAddressAndAConnectionKeptRefusedIsClosed) {
    HubSettings settings;
    settings.refusal_lines = 3;
    settings.refusals_to_close = 5;
    HubUnderTest test(settings);
    test.handler.refuse = true;
    ASSERT_TRUE(test.hub.Start());
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), test.hub.port()});
    ASSERT_TRUE(WaitFor([&] { return test.handler.opened.load() == 1; }));
    // Ten messages at once: three lines, the sixth refusal closes, the rest are not even read.
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < 10; ++i)
        stream.insert(stream.end(), {0x02, 0x00, static_cast<std::uint8_t>(i), 0x20});
    asio::write(socket, asio::buffer(stream));
    EXPECT_TRUE(ClosedByServer(socket));
    ASSERT_TRUE(WaitFor([&] { return test.handler.closed.load() == 1; }));
    EXPECT_EQ(test.sink->Count("test: refused protocol"), 3);
    EXPECT_EQ(test.sink->Count("test: closing connection 1 from 127.0.0.1:"), 1);
    EXPECT_EQ(test.sink->Count("more than 5 refused messages within 10 s"), 1);
    // The address has no connection left: what was not logged is counted in one line.
    EXPECT_EQ(test.sink->Count("test: 3 more refusals from 127.0.0.1 were not logged"), 1);
    test.hub.Shutdown();
}

TEST(ConnectionHubLimits, TotalCapRefusesConnectionsBeyondIt) {
    HubSettings settings;
    settings.max_connections = 2;
    HubUnderTest test(settings);
    ASSERT_TRUE(test.hub.Start());
    asio::io_context io;
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> sockets;
    for (int i = 0; i < 3; ++i) {
        sockets.push_back(std::make_unique<asio::ip::tcp::socket>(io));
        sockets.back()->connect({asio::ip::address_v4::loopback(), test.hub.port()});
        if (i < 2) {
            ASSERT_TRUE(WaitFor([&] { return test.handler.opened.load() == i + 1; }));
        }
    }
    EXPECT_TRUE(ClosedByServer(*sockets[2]));
    EXPECT_EQ(test.handler.opened.load(), 2);
    EXPECT_EQ(test.sink->Count("the server already holds 2 connections"), 1);
    // A place that frees up is taken again.
    sockets[0]->close();
    ASSERT_TRUE(WaitFor([&] { return test.handler.closed.load() == 1; }));
    sockets.push_back(std::make_unique<asio::ip::tcp::socket>(io));
    sockets.back()->connect({asio::ip::address_v4::loopback(), test.hub.port()});
    EXPECT_TRUE(WaitFor([&] { return test.handler.opened.load() == 3; }));
    // Whatever closed, by either side, leaves nothing of its connection behind.
    sockets.clear();
    EXPECT_TRUE(WaitFor([&] { return test.handler.closed.load() == 3; }));
    EXPECT_TRUE(WaitFor([&] { return test.handler.AllReleased(); }));
    test.hub.Shutdown();
}

}  // namespace
}  // namespace server
