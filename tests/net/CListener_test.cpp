/*
 * Runs the listener on loopback ports with real client sockets, covering accepting, serving,
 * refusing bad addresses and stopping. For an accepted connection the listener's callback attaches
 * an echo peer to the token and records both under a mutex; a frame sent by the client then passes
 * through on_message and returns on the same token. The callback runs on the network side while
 * the test thread reads the records, so tests wait for the count before they index into it.
 */
#include "net/korvid/CListener.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <vector>

#include "net/korvid/CNetworkService.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/IPeer.h"
#include "support/Connect.h"
#include "support/Frames.h"
#include "support/RawSocket.h"
#include "support/Wait.h"

namespace {

using korvid_test::Bytes;
using korvid_test::Frame;
using korvid_test::WaitUntil;

// A server-side peer that sends every message back on its own connection.
class EchoPeer : public Korvid::IPeer {
  public:
    // The token is held weakly, so the peer alone does not keep the connection object alive;
    // on_message and send do nothing once it is gone.
    explicit EchoPeer(std::weak_ptr<Korvid::CUserToken> token) : token_(std::move(token)) {}
    void on_message(const Korvid::MessageBytes& buffer) override {
        Korvid::CPacket received(buffer.Value, {});
        if (auto token = token_.lock()) {
            token->send(ToSend(received, buffer.Value.size()));
        }
    }
    void on_removed() override {}
    void send(const Korvid::CPacket& packet) override {
        if (auto token = token_.lock()) token->send(packet);
    }
    void disconnect() override {}
    void process_user_operation(const Korvid::CPacket&) override {}

  private:
    // The received bytes as an outgoing packet of the same length.
    static Korvid::CPacket ToSend(const Korvid::CPacket& received, std::size_t length) {
        // The size field and id are copied along with the payload, so the echo equals the received
        // frame byte for byte and the client can compare whole frames.
        Korvid::CPacket out;
        out.overwrite(received.buffer(), static_cast<std::int32_t>(length));
        return out;
    }
    std::weak_ptr<Korvid::CUserToken> token_;
};

class CListenerTest : public testing::Test {
  protected:
    // Starts listening; each accepted token is kept with an echo peer.
    bool Listen(const std::string& address, std::uint16_t port = 0) {
        // Port 0 lets the system pick a free port, which keeps tests from colliding;
        // listener_.port() then reports the real one. A false result means nothing is listening.
        return listener_.start(address, port, [this](const std::shared_ptr<Korvid::CUserToken>& token) {
            auto peer = std::make_shared<EchoPeer>(token);
            // Attached inside the callback, so the peer is in place before the first message can
            // arrive.
            token->set_peer(peer);
            std::lock_guard lock(mutex_);
            accepted_.push_back({token, peer});
        });
    }
    std::size_t Accepted() {
        std::lock_guard lock(mutex_);
        return accepted_.size();
    }
    std::shared_ptr<Korvid::CUserToken> TokenAt(std::size_t i) {
        // The token is returned as a shared pointer copied under the lock, so it stays valid after
        // the lock is released. at() throws for an index not yet recorded, so wait for Accepted()
        // first.
        std::lock_guard lock(mutex_);
        return accepted_.at(i).token;
    }
    // Meaningful after a successful Listen, because it reads the port the listener was given.
    asio::ip::tcp::endpoint Endpoint(const std::string& address) const {
        return {asio::ip::make_address(address), listener_.port()};
    }

    struct Session {
        std::shared_ptr<Korvid::CUserToken> token;
        std::shared_ptr<EchoPeer> peer;
    };
    // The order matters: service_ is built from the log, and listener_ from both service_ and the
    // log.
    korvid_test::CapturedLog captured_;
    Korvid::CNetworkService service_{captured_.log};
    Korvid::CListener listener_{service_, captured_.log};
    std::mutex mutex_;
    std::vector<Session> accepted_;
};

TEST_F(CListenerTest, AcceptsAndServesEachConnection) {
    ASSERT_TRUE(Listen("127.0.0.1"));
    ASSERT_NE(listener_.port(), 0);
    std::vector<korvid_test::RawSocket> clients;
    for (int i = 0; i < 10; ++i) {
        auto client = korvid_test::RawSocket::Connect(Endpoint("127.0.0.1"));
        ASSERT_TRUE(client.has_value());
        clients.push_back(std::move(*client));
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // Client 0 sends a bare 4-byte frame and client 9 one with 450 payload bytes, 454 in all.
        // The ids 100 to 109 differ too, so an echo on the wrong connection would not match.
        const Bytes frame = Frame(static_cast<std::int16_t>(100 + i), korvid_test::Counting(i * 50));
        clients[i].Send(frame);
        EXPECT_EQ(clients[i].Read(frame.size()), frame);
    }
    ASSERT_TRUE(WaitUntil([&] { return Accepted() == clients.size(); }));
    // Ports are compared as sets because the order in which connections are accepted need not be
    // the order in which the clients connected.
    std::set<std::uint16_t> ports;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        EXPECT_EQ(TokenAt(i)->remote_address(), asio::ip::make_address("127.0.0.1"));
        ports.insert(TokenAt(i)->remote_endpoint().port());
    }
    std::set<std::uint16_t> client_ports;
    for (const auto& client : clients)
        client_ports.insert(client.LocalEndpoint().port());
    EXPECT_EQ(ports, client_ports);
}

TEST_F(CListenerTest, AcceptsOverIpv6) {
    if (!korvid_test::Ipv6LoopbackAvailable()) GTEST_SKIP() << "no IPv6 loopback";
    ASSERT_TRUE(Listen("::1"));
    auto client = korvid_test::RawSocket::Connect(Endpoint("::1"));
    ASSERT_TRUE(client.has_value());
    const Bytes frame = Frame(5, {1, 2, 3});
    client->Send(frame);
    EXPECT_EQ(client->Read(frame.size()), frame);
    ASSERT_TRUE(WaitUntil([&] { return Accepted() == 1; }));
    EXPECT_EQ(TokenAt(0)->remote_address(), asio::ip::address_v6::loopback());
}

TEST_F(CListenerTest, ClientClosingRemovesItsToken) {
    ASSERT_TRUE(Listen("127.0.0.1"));
    auto client = korvid_test::RawSocket::Connect(Endpoint("127.0.0.1"));
    ASSERT_TRUE(client.has_value());
    ASSERT_TRUE(WaitUntil([&] { return Accepted() == 1; }));
    client->Close();
    // The token learns of the close on the network side, so removal is awaited.
    EXPECT_TRUE(WaitUntil([&] { return TokenAt(0)->removed(); }));
}

TEST_F(CListenerTest, RefusesAPortInUse) {
    korvid_test::LoopbackServer taken;
    // The server object still holds the port, so start must return false, log one line and leave
    // port() at 0.
    EXPECT_FALSE(Listen("127.0.0.1", taken.Port()));
    EXPECT_EQ(captured_.sink->Count("cannot listen on 127.0.0.1:" + std::to_string(taken.Port())), 1);
    EXPECT_EQ(listener_.port(), 0);
}

TEST_F(CListenerTest, RefusesAnAddressThatIsNoAddress) {
    EXPECT_FALSE(Listen("not-an-address"));
    EXPECT_EQ(captured_.sink->Count("cannot listen on \"not-an-address\""), 1);
}

TEST_F(CListenerTest, StopEndsAccepting) {
    ASSERT_TRUE(Listen("127.0.0.1"));
    // Taken before the stop, so the later attempts aim at the port that was listening.
    const auto endpoint = Endpoint("127.0.0.1");
    ASSERT_TRUE(korvid_test::RawSocket::Connect(endpoint).has_value());
    listener_.stop();
    // Retried until a connect fails, since a stop may take effect a little after the call returns.
    // The successful connect above shows that the endpoint did accept before.
    EXPECT_TRUE(WaitUntil([&] { return !korvid_test::RawSocket::Connect(endpoint).has_value(); }));
}

}  // namespace
