/*
 * Drives outgoing connections against real loopback sockets: a refused port, a peer attached
 * inside the connected callback, and an IPv6 endpoint. The service, connector and tokens write to
 * one captured log, and that log is where a failed connect shows up, since it gives no callback.
 * Connecting and receiving happen on the network side, so the tests wait for a condition with
 * WaitUntil before they assert on it.
 */
#include "net/korvid/CConnector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "net/korvid/CNetworkService.h"
#include "support/Connect.h"
#include "support/Frames.h"
#include "support/RawSocket.h"
#include "support/Wait.h"

namespace {

using korvid_test::WaitUntil;

class CConnectorTest : public testing::Test {
  protected:
    // Must stay declared before service_, whose initializer takes captured_.log; members are built
    // in declaration order and destroyed in reverse.
    korvid_test::CapturedLog captured_;
    Korvid::CNetworkService service_{captured_.log};
};

TEST_F(CConnectorTest, FailedConnectCallsNothingAndLogsOneLine) {
    const std::uint16_t port = korvid_test::UnusedPort();
    // Atomic because the callback would run on a network thread while the test thread reads the
    // count.
    std::atomic<int> called{0};
    Korvid::CConnector connector(service_, captured_.log);
    connector.connected_callback = [&](const std::shared_ptr<Korvid::CUserToken>&) { ++called; };
    connector.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));

    const std::string line = "connect to 127.0.0.1:" + std::to_string(port) + " failed: ";
    ASSERT_TRUE(WaitUntil([&] { return captured_.sink->Contains(line); }));
    // The failure was handled on the network thread; a stop drains whatever could still follow it.
    service_.stop();
    EXPECT_EQ(called.load(), 0);
    EXPECT_EQ(captured_.sink->Count("connect to"), 1);
    EXPECT_TRUE(captured_.sink->Contains("refused"));
}

// The server speaks first, at once; the peer attached in the connected callback still gets it,
// because the first receive starts only after the callback.
TEST_F(CConnectorTest, PeerAttachedInTheCallbackGetsTheFirstMessage) {
    korvid_test::LoopbackServer server;
    // Repeated because the outcome depends on timing between the callback and the first receive;
    // one lucky round would prove little.
    for (int round = 0; round < 20; ++round) {
        auto connection = korvid_test::ConnectToken(service_, captured_.log, server.Endpoint());
        ASSERT_TRUE(connection.has_value());
        auto far = server.Accept();
        ASSERT_TRUE(far.has_value());
        far->Send(korvid_test::Frame(42));
        ASSERT_TRUE(WaitUntil([&] { return connection->peer->MessageCount() == 1; })) << "round " << round;
        connection->token->disconnect();
    }
}

TEST_F(CConnectorTest, ConnectsOverIpv6) {
    if (!korvid_test::Ipv6LoopbackAvailable()) GTEST_SKIP() << "no IPv6 loopback";
    korvid_test::LoopbackServer server("::1");
    auto connection = korvid_test::ConnectToken(service_, captured_.log, server.Endpoint());
    ASSERT_TRUE(connection.has_value());
    auto far = server.Accept();
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(connection->token->remote_address(), asio::ip::address_v6::loopback());
    far->Send(korvid_test::Frame(7, {1, 2}));
    ASSERT_TRUE(WaitUntil([&] { return connection->peer->MessageCount() == 1; }));
    EXPECT_EQ(connection->peer->Messages()[0], korvid_test::Frame(7, {1, 2}));
}

}  // namespace
