#include "net/korvid/CUserToken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "net/korvid/CNetworkService.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "support/Connect.h"
#include "support/Frames.h"
#include "support/RawSocket.h"
#include "support/Wait.h"

namespace {

using Korvid::CPacket;
using korvid_test::Bytes;
using korvid_test::Frame;
using korvid_test::WaitUntil;

class CUserTokenTest : public testing::Test {
  protected:
    // Each test starts from a freshly initialised pool, since CPacket::create and destroy work on
    // static state that an earlier test may have used.
    void SetUp() override { Korvid::CPacketBufferManager::initialize(64); }

    // Connects a token to `server` and accepts the far side.
    void Open(korvid_test::LoopbackServer& server,
              const std::function<void(Korvid::CUserToken&)>& on_connected = {}) {
        auto opened = korvid_test::ConnectToken(service_, captured_.log, server.Endpoint(), on_connected);
        ASSERT_TRUE(opened.has_value());
        client_ = *opened;
        far_ = server.Accept();
        ASSERT_TRUE(far_.has_value());
    }

    // Opens a connection whose receive loop stands aside for the test's thread, which has read one
    // message as a WaitForInput would.
    void OpenWithTheLoopAside(korvid_test::LoopbackServer& server,
                              const std::function<void(Korvid::CUserToken&)>& on_connected = {}) {
        Open(server, on_connected);
        client_.token->begin_owner_reading();
        far_->Send(Frame(1, {1}));
        // Time for the network thread to wake for the bytes and stand aside.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(client_.token->receive_now());
        client_.token->end_owner_reading();
    }

    // Sends `count` packets of `size` counting bytes, protocol ids 0, 1, ..., calling `after_each` after
    // each send; the frames they make on the wire.
    Bytes SendCounting(int count, std::size_t size, const std::function<void()>& after_each = {}) {
        Bytes expected;
        for (int i = 0; i < count; ++i) {
            const Bytes payload = korvid_test::Counting(size, static_cast<std::uint8_t>(i));
            auto packet = Packet(static_cast<std::int16_t>(i), payload);
            client_.token->send(*packet);
            CPacket::destroy(std::move(packet));
            const Bytes frame = Frame(static_cast<std::int16_t>(i), payload);
            expected.insert(expected.end(), frame.begin(), frame.end());
            if (after_each) after_each();
        }
        return expected;
    }

    static std::shared_ptr<CPacket> Packet(std::int16_t protocol, const Bytes& payload) {
        auto packet = CPacket::create(protocol);
        for (const auto byte : payload)
            packet->push(byte);
        return packet;
    }

    // The order of these members matters: service_ is built with captured_.log, so captured_ must
    // be constructed first, and reverse destruction then ends the connection and the service
    // before the log.
    korvid_test::CapturedLog captured_;
    Korvid::CNetworkService service_{captured_.log};
    korvid_test::ClientConnection client_;
    std::optional<korvid_test::RawSocket> far_;
};

TEST_F(CUserTokenTest, ThreeSendsLeaveInOrder) {
    korvid_test::LoopbackServer server;
    Open(server);
    const std::vector<Bytes> frames{Frame(1, {1}), Frame(2, korvid_test::Counting(500)), Frame(3)};
    for (const auto& frame : frames) {
        // frame[2] is the low byte of the protocol id, enough for ids 1 to 3, and the payload
        // starts at offset 4; the token's side has to produce the same header again.
        auto packet = Packet(static_cast<std::int16_t>(frame[2]), Bytes(frame.begin() + 4, frame.end()));
        client_.token->send(*packet);
        CPacket::destroy(packet);
    }
    const Bytes expected = korvid_test::Concat({frames[0], frames[1], frames[2]});
    EXPECT_EQ(far_->Read(expected.size()), expected);
    // The far side can have the bytes before the sender has taken the last packet off its queue,
    // so emptiness is awaited.
    EXPECT_TRUE(WaitUntil([&] { return client_.token->sending_queue_size() == 0; }));
}

// A stale length would send bytes left over from the 200-byte payload. The expected stream is 204
// + 5 + 4 = 213 bytes, and the empty packet 12 at the end shows where packet 11 stopped: a
// leftover byte would push its header out of place.
TEST_F(CUserTokenTest, ReusedPacketSendsOnlyItsNewLength) {
    korvid_test::LoopbackServer server;
    Open(server);
    auto packet = Packet(10, korvid_test::Counting(200, 1));
    client_.token->send(*packet);
    CPacket::destroy(std::move(packet));

    auto reused = CPacket::create(11);  // the same pooled packet, its old bytes still behind position 4
    reused->push(std::uint8_t{0xAA});
    client_.token->send(*reused);
    CPacket::destroy(std::move(reused));
    auto last = Packet(12, {});
    client_.token->send(*last);
    CPacket::destroy(std::move(last));

    const Bytes expected =
        korvid_test::Concat({Frame(10, korvid_test::Counting(200, 1)), Frame(11, {0xAA}), Frame(12)});
    EXPECT_EQ(far_->Read(expected.size()), expected);
}

// With a small send buffer, coalescing left on and a slow reader, the socket takes only part of some
// packets; each rest must still go out before the next packet, and nothing may stall.
TEST_F(CUserTokenTest, PartialWritesSendTheRest) {
    korvid_test::LoopbackServer server;
    Open(server, [](Korvid::CUserToken& token) {
        token.socket().set_option(asio::socket_base::send_buffer_size(2048));
        token.socket().set_option(asio::ip::tcp::no_delay(false));
    });
    const Bytes expected = SendCounting(300, 1020);
    const Bytes got = far_->ReadInPieces(expected.size(), 700);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(WaitUntil([&] { return client_.token->sending_queue_size() == 0; }));
}

// Packets sent together leave from the caller's buffers when nothing waits; when the socket takes only
// part of them, the rest (and every later group) must still follow in order, and a refused packet in a
// group drops out alone.
TEST_F(CUserTokenTest, GroupsSentTogetherKeepTheirOrderThroughPartialWrites) {
    korvid_test::LoopbackServer server;
    Open(server, [](Korvid::CUserToken& token) {
        token.socket().set_option(asio::socket_base::send_buffer_size(2048));
        token.socket().set_option(asio::ip::tcp::no_delay(false));
    });
    auto broken = CPacket::create(99);
    broken->push(std::string(1100, 'x'));
    constexpr int kGroups = 200;
    Bytes expected;
    for (int i = 0; i < kGroups; ++i) {
        const auto seed = static_cast<std::uint8_t>(i);
        // Small groups fit one write together; every fifth is too big for one and goes through the queue.
        const std::size_t size = i % 5 == 4 ? 700 : 300;
        auto first = Packet(static_cast<std::int16_t>(2 * i), korvid_test::Counting(size, seed));
        auto second = Packet(static_cast<std::int16_t>(2 * i + 1), korvid_test::Counting(size, seed + 1));
        const std::array<const CPacket*, 3> group{first.get(), broken.get(), second.get()};
        client_.token->send(group);
        CPacket::destroy(std::move(first));
        CPacket::destroy(std::move(second));
        for (const Bytes& frame :
             {Frame(static_cast<std::int16_t>(2 * i), korvid_test::Counting(size, seed)),
              Frame(static_cast<std::int16_t>(2 * i + 1), korvid_test::Counting(size, seed + 1))})
            expected.insert(expected.end(), frame.begin(), frame.end());
    }
    CPacket::destroy(std::move(broken));
    const Bytes got = far_->ReadInPieces(expected.size(), 700);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(WaitUntil([&] { return client_.token->sending_queue_size() == 0; }));
    EXPECT_EQ(captured_.sink->Count("refused to send protocol 99"), kGroups);
}

TEST_F(CUserTokenTest, MessagesArriveWholeHoweverTheStreamIsCut) {
    korvid_test::LoopbackServer server;
    Open(server);
    const std::vector<Bytes> frames{Frame(1), Frame(2, korvid_test::Counting(700)), Frame(3, {9, 8, 7})};
    const Bytes stream = korvid_test::Concat({frames[0], frames[1], frames[2]});
    // One byte, then the rest of the first size field and a piece, then everything else.
    far_->Send(std::span(stream).first(1));
    // Frame 1 takes 4 bytes, so this piece finishes its last 3 and brings the first 27 bytes of
    // frame 2. TCP may join or split the pieces on the way, and the expected messages are the same
    // either way.
    far_->Send(std::span(stream).subspan(1, 30));
    far_->Send(std::span(stream).subspan(31));
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->MessageCount() == 3; }));
    EXPECT_EQ(client_.peer->Messages(), frames);
}

// Keeps the network thread of `service` busy until released, so that only the test's thread can read.
class NetworkThreadHold {
  public:
    explicit NetworkThreadHold(Korvid::CNetworkService& service) {
        std::promise<void> held;
        auto running = held.get_future();
        asio::post(service.io_context(), [&held, released = release_.get_future().share()] {
            held.set_value();
            released.wait();
        });
        running.wait();
    }
    ~NetworkThreadHold() { Release(); }
    NetworkThreadHold(const NetworkThreadHold&) = delete;
    NetworkThreadHold& operator=(const NetworkThreadHold&) = delete;
    void Release() {
        if (released_) return;
        released_ = true;
        release_.set_value();
    }

  private:
    std::promise<void> release_;
    bool released_ = false;
};

struct ReceiveNowCase {
    const char* name;
    Bytes stream;
    // What the far side does after sending the stream.
    enum class Then { Nothing, Close, Reset } then;
    std::size_t messages;  // delivered by receive_now, in order
    // The removal reason the receive loop gives once the network thread runs again; empty: it stays open.
    std::string reason;
};

void PrintTo(const ReceiveNowCase& c, std::ostream* out) {
    *out << c.name;
}

class CUserTokenReceiveNow : public CUserTokenTest, public testing::WithParamInterface<ReceiveNowCase> {};

// The owner's thread reads what has arrived while the network thread cannot: it gets every message
// there is, in order, and an end, a failure or a malformed size it meets is reported by the receive
// loop afterwards as if it had read it itself; the loop then goes on where the owner's read stopped.
TEST_P(CUserTokenReceiveNow, ReadsOnTheCallersThreadAndLeavesTheRestToTheLoop) {
    const ReceiveNowCase& param = GetParam();
    korvid_test::LoopbackServer server;
    Open(server);
    NetworkThreadHold hold(service_);
    far_->Send(param.stream);
    if (param.then == ReceiveNowCase::Then::Close) far_->Close();
    if (param.then == ReceiveNowCase::Then::Reset) far_->Reset();
    ASSERT_TRUE(WaitUntil([&] {
        client_.token->receive_now();
        return client_.peer->MessageCount() >= param.messages;
    }));
    // A second read finds nothing new and repeats nothing.
    client_.token->receive_now();
    const auto messages = client_.peer->Messages();
    ASSERT_EQ(messages.size(), param.messages);
    std::size_t at = 0;
    for (const auto& message : messages) {
        EXPECT_TRUE(std::equal(message.begin(), message.end(), param.stream.begin() + static_cast<long>(at)));
        at += message.size();
    }
    EXPECT_EQ(client_.peer->Removed(), 0);
    hold.Release();
    if (param.reason.empty()) {
        const Bytes later = Frame(77, {1, 2, 3});
        far_->Send(later);
        ASSERT_TRUE(WaitUntil([&] { return client_.peer->MessageCount() == param.messages + 1; }));
        EXPECT_EQ(client_.peer->Messages().back(), later);
        EXPECT_EQ(client_.peer->Removed(), 0);
        return;
    }
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->Removed() == 1; }));
    EXPECT_NE(client_.token->removal_reason().find(param.reason), std::string::npos)
        << client_.token->removal_reason();
    EXPECT_EQ(client_.peer->MessageCount(), param.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CUserTokenReceiveNow,
    testing::Values(ReceiveNowCase{"MessagesStayOpen",
                                   korvid_test::Concat({Frame(1), Frame(2, korvid_test::Counting(700)),
                                                        Frame(3, korvid_test::Counting(900)), Frame(4, {9})}),
                                   ReceiveNowCase::Then::Nothing, 4, ""},
                    ReceiveNowCase{"EndOfStream", Frame(5, {1}), ReceiveNowCase::Then::Close, 1,
                                   "closed by the other side"},
                    ReceiveNowCase{"Reset", Frame(6, {1}), ReceiveNowCase::Then::Reset, 1,
                                   "closed: connection lost: Connection reset by peer"},
                    ReceiveNowCase{"BadSizeAfterGoodMessages",
                                   korvid_test::Concat({Frame(7), Frame(8), {0x00, 0x90}}),
                                   ReceiveNowCase::Then::Nothing, 2, "closed: it sent a message size of"}),
    [](const testing::TestParamInfo<ReceiveNowCase>& info) { return std::string(info.param.name); });

// While the owner's thread reads the socket itself, the network thread, woken by the same bytes, leaves
// them to it; once the owner is done, the loop reads again, up to the end of the stream.
TEST_F(CUserTokenTest, TheLoopStandsAsideWhileTheOwnerReadsAndGoesOnAfter) {
    korvid_test::LoopbackServer server;
    Open(server);
    client_.token->begin_owner_reading();
    far_->Send(Frame(1, {1}));
    // Time for the network thread to wake for the bytes, were it to read them.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client_.peer->MessageCount(), 0u);
    EXPECT_TRUE(client_.token->receive_now());
    EXPECT_EQ(client_.peer->MessageCount(), 1u);
    client_.token->end_owner_reading();
    far_->Send(Frame(2));
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->MessageCount() == 2; }));
    far_->Close();
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->Removed() == 1; }));
    EXPECT_EQ(client_.token->removal_reason(), "closed by the other side");
}

// Once the loop has stood aside for the owner, it stays aside while the owner goes on reading, even
// between the owner's waits: every message is delivered on the owner's thread. When the owner stops
// reading, the loop takes the socket back.
TEST_F(CUserTokenTest, TheLoopStaysAsideWhileTheOwnerGoesOnReading) {
    korvid_test::LoopbackServer server;
    OpenWithTheLoopAside(server);
    // Several times the loop's look at the owner, with bytes arriving throughout.
    const auto reading_until = std::chrono::steady_clock::now() + 4 * Korvid::CUserToken::kOwnerAway;
    std::size_t sent = 1;
    while (std::chrono::steady_clock::now() < reading_until) {
        far_->Send(Frame(static_cast<std::int16_t>(1 + sent % 100), {2}));
        ++sent;
        for (int i = 0; i < 5; ++i) {
            client_.token->receive_now();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(WaitUntil([&] {
        client_.token->receive_now();
        return client_.peer->MessageCount() == sent;
    }));
    const auto owner = std::this_thread::get_id();
    const auto threads = client_.peer->Threads();
    EXPECT_EQ(std::count(threads.begin(), threads.end(), owner), static_cast<std::ptrdiff_t>(sent));

    far_->Send(Frame(90));
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->MessageCount() == sent + 1; }));
    EXPECT_NE(client_.peer->Threads().back(), owner);
    far_->Close();
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->Removed() == 1; }));
}

// Writes the socket does not take at once go on through the reactor while the loop stands aside: they
// all arrive in order, and afterwards the owner still reads and still hears the close.
TEST_F(CUserTokenTest, WritesThatMustWaitCompleteWhileTheLoopStandsAside) {
    korvid_test::LoopbackServer server;
    OpenWithTheLoopAside(server, [](Korvid::CUserToken& token) {
        token.socket().set_option(asio::socket_base::send_buffer_size(2048));
    });
    const Bytes expected = SendCounting(200, 1000, [&] { client_.token->receive_now(); });
    const Bytes got = far_->ReadInPieces(expected.size(), 700);
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(WaitUntil([&] {
        client_.token->receive_now();
        return client_.token->sending_queue_size() == 0;
    }));
    far_->Send(Frame(5, {5}));
    ASSERT_TRUE(WaitUntil([&] {
        client_.token->receive_now();
        return client_.peer->MessageCount() == 2;
    }));
    far_->Close();
    ASSERT_TRUE(WaitUntil([&] {
        client_.token->receive_now();
        return client_.peer->Removed() == 1;
    }));
    EXPECT_EQ(client_.token->removal_reason(), "closed by the other side");
}

struct EndWhileAsideCase {
    const char* name;
    // What ends the connection while the owner reads and the loop stands aside.
    enum class End { FarCloses, FarResets, BadSize, Disconnect } end;
    std::string reason;  // empty: any
};

void PrintTo(const EndWhileAsideCase& c, std::ostream* out) {
    *out << c.name;
}

class CUserTokenEndWhileAside : public CUserTokenTest,
                                public testing::WithParamInterface<EndWhileAsideCase> {};

// A loop standing aside has no wait on the socket to fail: whatever ends the connection while the owner
// goes on reading must still remove it, once, with the reason the loop would have given.
TEST_P(CUserTokenEndWhileAside, RemovesTheConnectionOnce) {
    const EndWhileAsideCase& param = GetParam();
    korvid_test::LoopbackServer server;
    OpenWithTheLoopAside(server);
    switch (param.end) {
        case EndWhileAsideCase::End::FarCloses:
            far_->Close();
            break;
        case EndWhileAsideCase::End::FarResets:
            far_->Reset();
            break;
        case EndWhileAsideCase::End::BadSize:
            far_->Send(korvid_test::Concat({Frame(2), {0x00, 0x90}}));
            break;
        case EndWhileAsideCase::End::Disconnect:
            client_.token->disconnect();
            break;
    }
    ASSERT_TRUE(WaitUntil(
        [&] {
            client_.token->receive_now();
            return client_.peer->Removed() == 1;
        },
        // Well inside the loop's own look at the owner, which would find it still reading anyway.
        std::chrono::milliseconds(2000)));
    EXPECT_NE(client_.token->removal_reason().find(param.reason), std::string::npos)
        << client_.token->removal_reason();
    std::this_thread::sleep_for(2 * Korvid::CUserToken::kOwnerAway);
    EXPECT_EQ(client_.peer->Removed(), 1);
    EXPECT_EQ(client_.token->descriptor(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CUserTokenEndWhileAside,
    testing::Values(
        EndWhileAsideCase{"FarCloses", EndWhileAsideCase::End::FarCloses, "closed by the other side"},
        EndWhileAsideCase{"FarResets", EndWhileAsideCase::End::FarResets,
                          "closed: connection lost: Connection reset by peer"},
        EndWhileAsideCase{"BadSize", EndWhileAsideCase::End::BadSize, "closed: it sent a message size of"},
        EndWhileAsideCase{"Disconnect", EndWhileAsideCase::End::Disconnect, ""}),
    [](const testing::TestParamInfo<EndWhileAsideCase>& info) { return std::string(info.param.name); });

// A peer may end its connection from on_message, which the receive loop calls on its own strand (a
// server closing a flooding client): the close happens there and then and removes the connection once.
TEST_F(CUserTokenTest, APeerMayDisconnectFromOnMessage) {
    struct HangingUp : korvid_test::RecordingPeer {
        std::weak_ptr<Korvid::CUserToken> token;
        void on_message(const Korvid::MessageBytes& buffer) override {
            RecordingPeer::on_message(buffer);
            if (auto connection = token.lock()) connection->disconnect();
        }
    };
    korvid_test::LoopbackServer server;
    Open(server);
    auto peer = std::make_shared<HangingUp>();
    peer->token = client_.token;
    client_.token->set_peer(peer);
    far_->Send(Frame(1, {1}));
    ASSERT_TRUE(WaitUntil([&] { return peer->Removed() == 1; }));
    EXPECT_TRUE(far_->WaitForClose());
    EXPECT_EQ(peer->MessageCount(), 1u);
}

TEST_F(CUserTokenTest, ZeroByteReceiveRemovesOnceAndDropsTheQueue) {
    korvid_test::LoopbackServer server("127.0.0.1", 0, 2048);
    Open(server, [](Korvid::CUserToken& token) {
        token.socket().set_option(asio::socket_base::send_buffer_size(2048));
    });
    // The far side reads nothing, so most of these stay queued.
    for (int i = 0; i < 100; ++i) {
        auto packet = Packet(1, korvid_test::Counting(1000));
        client_.token->send(*packet);
        CPacket::destroy(std::move(packet));
    }
    // Without a backlog here, the empty queue checked after the removal would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return client_.token->sending_queue_size() > 1; }));

    far_->ShutdownSend();  // the client's next receive returns zero bytes
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->Removed() == 1; }));
    EXPECT_TRUE(client_.token->removed());
    EXPECT_EQ(client_.token->sending_queue_size(), 0u);

    // A removed connection takes no more packets and reports no second removal.
    auto late = Packet(2, {});
    client_.token->send(*late);
    CPacket::destroy(std::move(late));
    EXPECT_EQ(client_.token->sending_queue_size(), 0u);
    client_.token->disconnect();
    EXPECT_TRUE(far_->WaitForClose());
    EXPECT_EQ(client_.peer->Removed(), 1);
}

TEST_F(CUserTokenTest, DisconnectClosesTheSocketAndRemovesTheConnection) {
    korvid_test::LoopbackServer server;
    Open(server);
    client_.token->disconnect();
    EXPECT_TRUE(far_->WaitForClose());
    EXPECT_TRUE(WaitUntil([&] { return client_.peer->Removed() == 1; }));
}

TEST_F(CUserTokenTest, MalformedSizeFieldEndsTheConnection) {
    korvid_test::LoopbackServer server;
    Open(server);
    // 0xFF 0x7F reads as 0x7FFF, or 32767. The good frame ahead of it must still be delivered, and
    // the 100 bytes after it must not turn into a message.
    const Bytes stream = korvid_test::Concat({Frame(5, {1}), {0xFF, 0x7F}, Bytes(100, 0x42)});
    far_->Send(stream);
    ASSERT_TRUE(WaitUntil([&] { return client_.peer->Removed() == 1; }));
    EXPECT_EQ(client_.peer->Messages(), std::vector<Bytes>{Frame(5, {1})});
    EXPECT_TRUE(far_->WaitForClose());
    EXPECT_EQ(captured_.sink->Count("sent a message size of 32767"), 1);
}

TEST_F(CUserTokenTest, OverflowedPacketIsRefused) {
    korvid_test::LoopbackServer server;
    Open(server);
    auto broken = CPacket::create(20);
    broken->push(std::string(1100, 'x'));
    ASSERT_TRUE(broken->overflowed());
    client_.token->send(*broken);
    CPacket::destroy(std::move(broken));
    auto good = Packet(21, {1, 2});
    client_.token->send(*good);
    CPacket::destroy(std::move(good));

    // Frame 21 must be the first thing on the wire, which shows that no part of packet 20 was sent
    // and that the refusal left the connection usable.
    const Bytes expected = Frame(21, {1, 2});
    EXPECT_EQ(far_->Read(expected.size()), expected);
    EXPECT_EQ(captured_.sink->Count("refused to send protocol 20"), 1);
}

TEST_F(CUserTokenTest, KnowsTheRemoteAddress) {
    korvid_test::LoopbackServer server;
    Open(server);
    EXPECT_EQ(client_.token->remote_address(), asio::ip::make_address("127.0.0.1"));
    EXPECT_EQ(client_.token->remote_endpoint().port(), server.Port());
}

TEST_F(CUserTokenTest, MappedIpv4AddressIsReportedAsIpv4) {
    korvid_test::LoopbackServer server;
    // Open is not used because it connects to the server's own endpoint. The mapped form reaches
    // the same IPv4 listener through an IPv6 socket, so remote_endpoint keeps the IPv6 form while
    // remote_address must unwrap it to 127.0.0.1.
    const asio::ip::tcp::endpoint mapped(asio::ip::make_address("::ffff:127.0.0.1"), server.Port());
    auto opened = korvid_test::ConnectToken(service_, captured_.log, mapped);
    if (!opened) GTEST_SKIP() << "IPv4-mapped IPv6 connections are not available";
    EXPECT_TRUE(opened->token->remote_endpoint().address().is_v6());
    EXPECT_EQ(opened->token->remote_address(), asio::ip::make_address("127.0.0.1"));
}

}  // namespace
