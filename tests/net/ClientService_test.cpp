/*
 * Runs Korvid::ClientService against listeners on the same machine and checks connecting,
 * receiving, sending, closing, name lookup and the order in which addresses are tried. Messages
 * and status events collect in queues while the test thread waits, and reach the handlers when
 * that thread calls Poll. The fixture's handlers turn each delivery into a line of text in seen_,
 * so a test can compare what came, and in what order, with a plain list. A typical test opens a
 * connection, acts through the raw server-side socket far_ or through send, and polls until an
 * expected line shows up. Failed connects and lookups raise no event, so those tests read the
 * captured log instead.
 */
#include "net/korvid/ClientService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "net/korvid/CKorvidEventManager.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "support/Connect.h"
#include "support/Frames.h"
#include "support/RawSocket.h"
#include "support/Wait.h"

namespace {

using Korvid::CPacket;
using Korvid::NETWORK_EVENT;
using korvid_test::Bytes;
using korvid_test::Frame;
using korvid_test::WaitUntil;

// True when `packet` is among the packets waiting in the pool (the pool is put back as it was).
bool InPool(const CPacket* packet) {
    std::vector<std::shared_ptr<CPacket>> drained;
    // The count is read once, before the loop, because each pop changes it.
    const std::size_t count = Korvid::CPacketBufferManager::count();
    bool found = false;
    for (std::size_t i = 0; i < count; ++i) {
        // The popped packets are held in `drained`, so a later pop cannot hand out the same one
        // again. The loop keeps going after a match so that the whole pool is taken out and put
        // back in one way.
        drained.push_back(Korvid::CPacketBufferManager::pop());
        found = found || drained.back().get() == packet;
    }
    // The packet popped last goes back first, which restores the order of a last-in, first-out
    // pool.
    for (auto it = drained.rbegin(); it != drained.rend(); ++it)
        Korvid::CPacketBufferManager::push(std::move(*it));
    return found;
}

// Owns one service per test, with both handlers installed before the test body runs. The handlers
// capture `this` and write to seen_ without a lock, which works because they run on the thread
// that polls; both of them check that.
class ClientServiceTest : public testing::Test {
  protected:
    ClientServiceTest() {
        service_.add_message_handler([this](CPacket& packet) {
            EXPECT_EQ(std::this_thread::get_id(), main_thread_);
            // Taking the id moves the read position past it, so read_message_ starts at the first
            // payload field.
            const std::int16_t protocol = packet.pop_protocol_id();
            // The line is recorded before read_message_ runs. A handler that polls again therefore
            // adds its lines after this one, and seen_ keeps the order of delivery.
            seen_.push_back("message " + std::to_string(protocol));
            if (read_message_) read_message_(packet);
        });
        service_.add_status_changed_handler([this](NETWORK_EVENT event) {
            EXPECT_EQ(std::this_thread::get_id(), main_thread_);
            seen_.push_back(event == NETWORK_EVENT::connected ? "connected" : "disconnected");
        });
    }

    // Polls, frame by frame, until `what` has been delivered.
    bool PollUntilSeen(const std::string& what) {
        // Searches all of seen_, not just what the latest poll added, so a text recorded earlier
        // in the test satisfies it at once. One poll can deliver more than `what`, and those lines
        // are in seen_ too.
        return WaitUntil([&] {
            service_.Poll();
            return std::find(seen_.begin(), seen_.end(), what) != seen_.end();
        });
    }

    // Connects to a loopback server and polls until `connected` arrives.
    void Open(korvid_test::LoopbackServer& server, const std::string& host = "127.0.0.1") {
        service_.connects(host, server.Port());
        // Keeping the accepted socket in the fixture holds the server side open after Open
        // returns; tests then send, read and close through it.
        far_ = server.Accept();
        ASSERT_TRUE(far_.has_value());
        ASSERT_TRUE(PollUntilSeen("connected"));
        // Drops the "connected" line, so a test that uses Open compares seen_ with just its own
        // traffic.
        seen_.clear();
    }

    // Builds an outgoing packet one byte at a time, so the payload goes in as raw bytes without
    // the length prefix that a pushed string would add.
    std::shared_ptr<CPacket> Packet(std::int16_t protocol, const Bytes& payload) {
        auto packet = CPacket::create(protocol);
        for (const auto byte : payload)
            packet->push(byte);
        return packet;
    }

    // Taken while the fixture is built, on the thread that later runs the test body and polls.
    const std::thread::id main_thread_ = std::this_thread::get_id();
    // Must stay declared above service_: members are built in order and destroyed in reverse, so
    // the log exists before the service receives it and outlives the service.
    korvid_test::CapturedLog captured_;
    Korvid::ClientService service_{captured_.log};
    // Server side of the connection; empty until a test accepts one.
    std::optional<korvid_test::RawSocket> far_;
    // Deliveries in order, as "message <id>", "connected" or "disconnected".
    std::vector<std::string> seen_;
    // Optional reader for the payload; when unset, a message is just recorded. Tests assign
    // lambdas that capture their own locals by reference, so it must not be called after the test
    // body ends.
    std::function<void(CPacket&)> read_message_;
};

// The pool is reached through static functions and is therefore shared by the whole process. The
// fixture has already built its service when the body runs, so these numbers describe the pool
// right after that construction.
TEST_F(ClientServiceTest, CreationStartsThePoolWith512) {
    EXPECT_EQ(Korvid::CPacketBufferManager::count(), 512u);
    EXPECT_EQ(Korvid::CPacketBufferManager::capacity(), 512);
}

// Three messages and a status event queued in one frame: one poll hands over every message in
// arrival order, then the event; what arrives after that poll waits for the next one.
TEST_F(ClientServiceTest, EachPollHandsOverEverythingQueued) {
    korvid_test::LoopbackServer server;
    service_.connects("127.0.0.1", server.Port());
    far_ = server.Accept();
    ASSERT_TRUE(far_.has_value());
    // Waits on the queue sizes without polling, so that the event and all three messages are still
    // queued when the single Poll below runs. Using Open here would already have consumed the
    // event.
    ASSERT_TRUE(WaitUntil([&] { return service_.event_manager().event_count() == 1; }));
    far_->Send(korvid_test::Concat({Frame(1), Frame(2, {5}), Frame(3, {6, 7})}));
    ASSERT_TRUE(WaitUntil([&] { return service_.event_manager().message_count() == 3; }));

    service_.Poll();
    // "connected" was queued first but is listed last, because a poll hands over messages before
    // events.
    EXPECT_EQ(seen_, (std::vector<std::string>{"message 1", "message 2", "message 3", "connected"}));
    EXPECT_EQ(service_.event_manager().message_count(), 0u);
    EXPECT_EQ(service_.event_manager().event_count(), 0u);

    far_->Send(korvid_test::Concat({Frame(4), Frame(5)}));
    ASSERT_TRUE(WaitUntil([&] { return service_.event_manager().message_count() == 2; }));
    service_.Poll();
    EXPECT_EQ(seen_, (std::vector<std::string>{"message 1", "message 2", "message 3", "connected",
                                               "message 4", "message 5"}));
    // Nothing is queued now, so the total stays at four lines from the first poll plus two from
    // the second.
    service_.Poll();
    EXPECT_EQ(seen_.size(), 6u);
    EXPECT_TRUE(service_.is_connected());
}

// A handler that polls again (a nested frame) gets only what is still queued; nothing is handed out
// twice or lost.
TEST_F(ClientServiceTest, PollFromAHandlerHandsOutTheRestOnce) {
    korvid_test::LoopbackServer server;
    Open(server);
    far_->Send(korvid_test::Concat({Frame(1), Frame(2), Frame(3)}));
    ASSERT_TRUE(WaitUntil([&] { return service_.event_manager().message_count() == 3; }));
    bool nested = false;
    read_message_ = [&](CPacket&) {
        // The flag is set before the inner Poll, so the handlers for messages 2 and 3 return at
        // once instead of nesting further. The inner poll runs inside the handler of message 1 and
        // delivers 2 and 3; the outer one then has nothing left to deliver.
        if (nested) return;
        nested = true;
        service_.Poll();
    };
    service_.Poll();
    EXPECT_EQ(seen_, (std::vector<std::string>{"message 1", "message 2", "message 3"}));
}

TEST_F(ClientServiceTest, ReceivedPacketStartsAtTheProtocolId) {
    korvid_test::LoopbackServer server;
    Open(server);
    std::string text;
    std::int32_t number = 0;
    read_message_ = [&](CPacket& packet) { EXPECT_TRUE(packet.pop_fields(text, number)); };
    // The payload is a string with a two-byte little-endian length, 02 00 then "ok", followed by a
    // four-byte little-endian integer: F6 FF FF FF is 0xFFFFFFF6, which is -10 as a signed value.
    far_->Send(Frame(9, {0x02, 0x00, 'o', 'k', 0xF6, 0xFF, 0xFF, 0xFF}));
    ASSERT_TRUE(PollUntilSeen("message 9"));
    EXPECT_EQ(text, "ok");
    EXPECT_EQ(number, -10);
}

TEST_F(ClientServiceTest, ManyMessagesArriveInOrder) {
    korvid_test::LoopbackServer server;
    Open(server);
    Bytes stream;
    for (int i = 0; i < 300; ++i) {
        const Bytes frame =
            Frame(static_cast<std::int16_t>(i), korvid_test::Counting(static_cast<std::size_t>(i % 40)));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // Payload lengths cycle from 0 to 39 bytes and each frame adds 4 bytes of size and id, so one
    // Send carries 6850 bytes. That is far more than one message can hold, so the receiver has to
    // split the stream at the right places and keep partial messages between reads.
    far_->Send(stream);
    ASSERT_TRUE(PollUntilSeen("message 299"));
    ASSERT_EQ(seen_.size(), 300u);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(seen_[static_cast<std::size_t>(i)], "message " + std::to_string(i));
}

TEST_F(ClientServiceTest, ServerCloseIsDeliveredOnceAndStaysConnected) {
    korvid_test::LoopbackServer server;
    Open(server);
    far_->Close();
    ASSERT_TRUE(PollUntilSeen("disconnected"));
    // The extra polls would bring out a second "disconnected" if the close were queued twice.
    for (int i = 0; i < 5; ++i)
        service_.Poll();
    EXPECT_EQ(seen_, std::vector<std::string>{"disconnected"});
    // is_connected does not turn false when the server closes, so a caller has to learn of the
    // close from the event.
    EXPECT_TRUE(service_.is_connected());
}

// A main thread with nothing to do waits for input instead of polling in a loop: it wakes for what
// arrives and hears the server's close as Poll alone would.
TEST_F(ClientServiceTest, WaitForInputWakesForArrivalsAndTheCloseStillComes) {
    korvid_test::LoopbackServer server;
    Open(server);
    // With nothing arriving, the wait runs out its 20 ms and returns false.
    EXPECT_FALSE(service_.WaitForInput(std::chrono::milliseconds(20)));
    service_.Poll();
    EXPECT_TRUE(seen_.empty());
    const auto wait_then_poll_until = [&](const std::string& what) {
        return WaitUntil([&] {
            // The result is ignored because the poll that follows shows whether anything came. The
            // one-second limit hands control back to WaitUntil even when no input arrives.
            service_.WaitForInput(std::chrono::seconds(1));
            service_.Poll();
            return std::find(seen_.begin(), seen_.end(), what) != seen_.end();
        });
    };
    far_->Send(Frame(3, {7}));
    ASSERT_TRUE(wait_then_poll_until("message 3"));
    far_->Send(korvid_test::Concat({Frame(4), Frame(5)}));
    // Frames 4 and 5 may be delivered by one poll or by two; waiting for the later one covers
    // both, and the final comparison checks that 4 came first.
    ASSERT_TRUE(wait_then_poll_until("message 5"));
    far_->Close();
    ASSERT_TRUE(wait_then_poll_until("disconnected"));
    EXPECT_EQ(seen_, (std::vector<std::string>{"message 3", "message 4", "message 5", "disconnected"}));
}

TEST_F(ClientServiceTest, QuitDisconnectClosesTheConnection) {
    korvid_test::LoopbackServer server;
    Open(server);
    service_.QuitDisconnect();
    // The server side sees the connection end, and the client's own handler still hears
    // "disconnected" after a close that it asked for itself.
    EXPECT_TRUE(far_->WaitForClose());
    EXPECT_TRUE(PollUntilSeen("disconnected"));
}

// The caller's packet is back in the pool when send returns; the connection sends its own copy, so
// reusing the packet at once changes nothing on the wire.
TEST_F(ClientServiceTest, SendReturnsThePacketAndSendsACopy) {
    korvid_test::LoopbackServer server;
    Open(server);
    auto packet = Packet(31, {1, 2, 3});
    // The address is taken before the move empties the shared pointer. It serves for comparison in
    // InPool and is not dereferenced.
    const CPacket* sent = packet.get();
    EXPECT_TRUE(service_.send(std::move(packet)));
    EXPECT_TRUE(InPool(sent));

    // The pool may hand out the very packet that was just returned. Filling it with other bytes
    // would spoil message 31 if the connection still read from the caller's buffer.
    auto reused = CPacket::create(99);
    reused->push(std::string(100, '!'));
    CPacket::destroy(std::move(reused));
    const Bytes expected = Frame(31, {1, 2, 3});
    EXPECT_EQ(far_->Read(expected.size()), expected);
}

// Each send takes its connection copy from the pool and gives it back once written, so a long
// session does not grow the pool by a packet per message.
TEST_F(ClientServiceTest, SendingDoesNotGrowThePool) {
    korvid_test::LoopbackServer server;
    Open(server);
    const std::size_t before = Korvid::CPacketBufferManager::count();
    constexpr int kSends = 2000;
    for (int i = 0; i < kSends; ++i) {
        auto packet = CPacket::create(40);
        packet->push(std::int32_t{i});
        ASSERT_TRUE(service_.send(std::move(packet)));
    }
    // Each frame is 8 bytes: 2 for the size, 2 for the protocol id and 4 for the integer, so 2000
    // sends make 16000 bytes.
    EXPECT_EQ(far_->Read(kSends * 8u).size(), kSends * 8u);
    // The server can read the last bytes before the connection has given its copy back, so the
    // count is awaited. The comparison after it prints the actual count on failure.
    EXPECT_TRUE(WaitUntil([&] { return Korvid::CPacketBufferManager::count() == before; }));
    EXPECT_EQ(Korvid::CPacketBufferManager::count(), before);
}

TEST_F(ClientServiceTest, SendWithoutConnectionIsRefused) {
    auto packet = Packet(32, {});
    const CPacket* sent = packet.get();
    EXPECT_FALSE(service_.send(std::move(packet)));
    // A refused send also takes ownership and returns the packet to the pool, so the caller has
    // nothing to clean up.
    EXPECT_TRUE(InPool(sent));
    EXPECT_EQ(captured_.sink->Count("cannot send protocol 32: not connected"), 1);
}

TEST_F(ClientServiceTest, OverflowedPacketIsNotSent) {
    korvid_test::LoopbackServer server;
    Open(server);
    auto broken = Packet(33, {});
    // 1500 characters do not fit the 1024 bytes that a whole message may take. The push itself
    // reports nothing here; the overflow shows when send refuses the packet.
    broken->push(std::string(1500, 'x'));
    const CPacket* refused = broken.get();
    EXPECT_FALSE(service_.send(std::move(broken)));
    EXPECT_TRUE(InPool(refused));
    EXPECT_EQ(captured_.sink->Count("not sending protocol 33"), 1);

    // The connection remains usable after the refusal. Reading frame 34 as the very first bytes
    // also proves that no part of message 33 went out.
    EXPECT_TRUE(service_.send(Packet(34, {})));
    const Bytes expected = Frame(34);
    EXPECT_EQ(far_->Read(expected.size()), expected);
}

TEST_F(ClientServiceTest, FailedConnectStaysSilent) {
    const std::uint16_t port = korvid_test::UnusedPort();
    service_.connects("127.0.0.1", port);
    // The log line is the signal to wait for, since a failed connect queues no event.
    ASSERT_TRUE(WaitUntil([&] {
        return captured_.sink->Contains("connect to 127.0.0.1:" + std::to_string(port) + " failed");
    }));
    for (int i = 0; i < 5; ++i)
        service_.Poll();
    EXPECT_TRUE(seen_.empty());
    EXPECT_FALSE(service_.is_connected());
    EXPECT_EQ(captured_.sink->Count("connect to"), 1);
}

TEST_F(ClientServiceTest, FailedLookupLogsOneLineAndConnectsNowhere) {
    service_.set_name_resolver([](const std::string&, std::error_code& error) {
        error = std::make_error_code(std::errc::host_unreachable);
        return std::vector<asio::ip::address>{};
    });
    service_.connects("nowhere.test", 34200);
    // The log is checked without waiting, so the lookup and its log line must be finished when
    // connects returns.
    EXPECT_EQ(captured_.sink->Count("cannot resolve \"nowhere.test\""), 1);
    EXPECT_EQ(captured_.sink->Entries().size(), 1u);
    service_.Poll();
    EXPECT_TRUE(seen_.empty());
    EXPECT_FALSE(service_.is_connected());
}

TEST_F(ClientServiceTest, AnswerWithoutAddressesIsIgnored) {
    // An empty answer without an error code differs from a failed lookup: connects logs nothing,
    // and both address getters return no value.
    service_.set_name_resolver(
        [](const std::string&, std::error_code&) { return std::vector<asio::ip::address>{}; });
    service_.connects("empty.test", 34200);
    EXPECT_TRUE(captured_.sink->Entries().empty());
    EXPECT_FALSE(service_.GetIPV4("empty.test").has_value());
    EXPECT_FALSE(service_.GetIPV6("empty.test").has_value());
}

TEST(ClientServiceResolve, SystemLookupOfLiteralsAndLocalhost) {
    std::error_code error;
    EXPECT_EQ(Korvid::ClientService::ResolveWithSystem("127.0.0.1", error),
              std::vector<asio::ip::address>{asio::ip::make_address("127.0.0.1")});
    EXPECT_EQ(Korvid::ClientService::ResolveWithSystem("::1", error),
              std::vector<asio::ip::address>{asio::ip::make_address("::1")});
    // The system may answer with IPv4, IPv6 or both, so the test accepts any non-empty list made
    // up of loopback addresses.
    const auto local = Korvid::ClientService::ResolveWithSystem("localhost", error);
    ASSERT_FALSE(error) << error.message();
    ASSERT_FALSE(local.empty());
    for (const auto& address : local)
        EXPECT_TRUE(address.is_loopback()) << address.to_string();
}

TEST_F(ClientServiceTest, Ipv6Loopback) {
    if (!korvid_test::Ipv6LoopbackAvailable()) GTEST_SKIP() << "no IPv6 loopback";
    korvid_test::LoopbackServer server("::1");
    Open(server, "::1");
    far_->Send(Frame(8, {1}));
    ASSERT_TRUE(PollUntilSeen("message 8"));
    EXPECT_TRUE(service_.send(Packet(9, {2})));
    const Bytes expected = Frame(9, {2});
    EXPECT_EQ(far_->Read(expected.size()), expected);
}

// One listener on each address, all on the same port; empty when no common free port is found.
std::vector<std::unique_ptr<korvid_test::LoopbackServer>> ListenersOnOnePort(
    const std::vector<std::string>& addresses) {
    // The first listener picks a free port and the others must bind to the same one. If one of
    // them throws, leaving the try block destroys the listeners opened so far and frees their
    // ports before the next attempt. `addresses` must not be empty, as its first element is read
    // unconditionally.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::vector<std::unique_ptr<korvid_test::LoopbackServer>> servers;
        try {
            servers.push_back(std::make_unique<korvid_test::LoopbackServer>(addresses[0]));
            for (std::size_t i = 1; i < addresses.size(); ++i) {
                servers.push_back(
                    std::make_unique<korvid_test::LoopbackServer>(addresses[i], servers[0]->Port()));
            }
            return servers;
        } catch (const std::system_error&) {
            // That port is taken on one of the other addresses; try another.
        }
    }
    return {};
}

struct LookupCase {
    const char* name;
    // Addresses in the order in which the fake resolver returns them; the order decides the
    // choice.
    std::vector<std::string> answer;
    std::string chosen;  // the listening address that must get the connection
    bool needs_ipv6;
};

// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class ClientServiceLookup : public ClientServiceTest, public testing::WithParamInterface<LookupCase> {};

// The connection goes to the last IPv6 address of the answer, else to its last IPv4 address. Every
// address of the answer has a listener on the same port, so the one that accepts shows the choice.
TEST_P(ClientServiceLookup, ConnectsToTheChosenAddress) {
    const auto& param = GetParam();
    if (param.needs_ipv6 && !korvid_test::Ipv6LoopbackAvailable()) GTEST_SKIP() << "no IPv6 loopback";
    std::vector<std::string> listen_on{"127.0.0.1", "127.0.0.2"};
    if (param.needs_ipv6) listen_on.push_back("::1");
    const auto servers = ListenersOnOnePort(listen_on);
    // Also stops the test when no common port was found, because the list is then empty and
    // servers[0] would not exist.
    ASSERT_EQ(servers.size(), listen_on.size());
    const std::uint16_t port = servers[0]->Port();
    service_.set_name_resolver([&](const std::string& host, std::error_code&) {
        EXPECT_EQ(host, "server.test");
        std::vector<asio::ip::address> addresses;
        for (const auto& text : param.answer)
            addresses.push_back(asio::ip::make_address(text));
        return addresses;
    });
    service_.connects("server.test", port);
    ASSERT_TRUE(PollUntilSeen("connected"));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        // The chosen listener gets the full timeout, while the others are checked with no wait, so
        // listeners expected to stay empty cost no time.
        const bool chosen = listen_on[i] == param.chosen;
        EXPECT_EQ(
            servers[i]->Accept(chosen ? korvid_test::kTimeout : std::chrono::milliseconds(0)).has_value(),
            chosen)
            << listen_on[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClientServiceLookup,
    testing::Values(LookupCase{"TwoIpv4AndOneIpv6", {"127.0.0.1", "::1", "127.0.0.2"}, "::1", true},
                    LookupCase{"TwoIpv4TakesTheSecond", {"127.0.0.1", "127.0.0.2"}, "127.0.0.2", false},
                    LookupCase{"TwoIpv4TakesTheLast", {"127.0.0.2", "127.0.0.1"}, "127.0.0.1", false},
                    // A mapped IPv4 address counts as IPv6 and is the last one here.
                    LookupCase{"LastIpv6", {"::1", "127.0.0.1", "::ffff:127.0.0.2"}, "127.0.0.2", true}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(ClientServiceConnectOrder, PreferredAddressFirstThenTheRestOfTheAnswer) {
    const auto addresses = [](std::initializer_list<const char*> texts) {
        std::vector<asio::ip::address> list;
        for (const char* text : texts)
            list.push_back(asio::ip::make_address(text));
        return list;
    };
    struct Case {
        std::vector<asio::ip::address> answer;
        std::vector<asio::ip::address> order;
    };
    const Case cases[] = {
        {addresses({"::1", "127.0.0.1"}), addresses({"::1", "127.0.0.1"})},  // a stock /etc/hosts
        {addresses({"127.0.0.1", "::1"}), addresses({"::1", "127.0.0.1"})},
        {addresses({"127.0.0.1", "127.0.0.2"}), addresses({"127.0.0.2", "127.0.0.1"})},
        {addresses({"::1", "127.0.0.1", "::1"}), addresses({"::1", "127.0.0.1"})},  // each address once
        {addresses({"127.0.0.3"}), addresses({"127.0.0.3"})},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Korvid::ClientService::ConnectOrder(c.answer), c.order);
}

// "localhost" answered with ::1 first while the server listens on 127.0.0.1 only: the refused address is
// logged with the reason and the next one is tried.
TEST_F(ClientServiceTest, FallsBackToTheNextAddressAndSaysWhyTheFirstFailed) {
    korvid_test::LoopbackServer server("127.0.0.1");
    const std::string port = std::to_string(server.Port());
    service_.set_name_resolver([](const std::string&, std::error_code&) {
        return std::vector<asio::ip::address>{asio::ip::make_address("::1"),
                                              asio::ip::make_address("127.0.0.1")};
    });
    service_.connects("localhost", server.Port());
    ASSERT_TRUE(server.Accept().has_value());
    ASSERT_TRUE(PollUntilSeen("connected"));
    const auto lines = captured_.sink->Entries();
    // One line in total: the refused address is logged, the successful connect is not.
    ASSERT_EQ(lines.size(), 1u);
    // The IPv6 address stands in brackets to keep its colons apart from the port. The text after
    // "failed: " comes from the system, so it is not compared.
    EXPECT_NE(lines[0].message.find("connect to [::1]:" + port + " failed: "), std::string::npos)
        << lines[0].message;
    EXPECT_NE(lines[0].message.find("; trying 127.0.0.1:" + port), std::string::npos) << lines[0].message;
}

TEST_F(ClientServiceTest, EveryAddressRefusedLogsEachAndStaysSilent) {
    const std::uint16_t port = korvid_test::UnusedPort();
    service_.set_name_resolver([](const std::string&, std::error_code&) {
        return std::vector<asio::ip::address>{asio::ip::make_address("127.0.0.2"),
                                              asio::ip::make_address("127.0.0.1")};
    });
    service_.connects("server.test", port);
    // The second line shows that the list is used up. The two checks below do not depend on which
    // address was tried first.
    ASSERT_TRUE(WaitUntil([&] { return captured_.sink->Count("connect to") == 2; }));
    EXPECT_TRUE(captured_.sink->Contains("connect to 127.0.0.1:" + std::to_string(port) + " failed: "));
    EXPECT_TRUE(captured_.sink->Contains("connect to 127.0.0.2:" + std::to_string(port) + " failed: "));
    for (int i = 0; i < 5; ++i)
        service_.Poll();
    EXPECT_TRUE(seen_.empty());
    EXPECT_FALSE(service_.is_connected());
}

struct GarbageCase {
    const char* name;
    // Raw bytes as sent. A message starts with a signed little-endian 16-bit size that counts what
    // follows it, including the 2-byte protocol id. Sizes from 2 to 1022 are valid, since 1022
    // plus the size field itself fills 1024 bytes.
    Bytes stream;
    // True when the client itself must end the connection (a malformed size field); otherwise the
    // server closes after sending.
    bool client_closes;
};

void PrintTo(const GarbageCase& c, std::ostream* out) {
    *out << c.name;
}

class ClientServiceGarbage : public ClientServiceTest, public testing::WithParamInterface<GarbageCase> {};

// Whatever the server sends, the client neither crashes nor reads outside the message, and the game
// hears `disconnected`.
TEST_P(ClientServiceGarbage, EndsInDisconnected) {
    const auto& param = GetParam();
    korvid_test::LoopbackServer server;
    Open(server);
    int failed_reads = 0;
    read_message_ = [&](CPacket& packet) {
        // A dispatcher reads every field of a layout, then checks once.
        std::string text;
        std::int32_t number = 0;
        std::uint8_t flag = 0;
        std::int16_t count = 0;
        // The count goes up once per message, however many of its fields could not be read.
        if (!packet.pop_fields(text, number, flag, count, text)) ++failed_reads;
    };
    far_->Send(param.stream);
    if (param.client_closes) {
        // The test has not closed its own socket yet, so a close seen here was made by the client.
        EXPECT_TRUE(far_->WaitForClose());
    } else {
        far_->Close();
    }
    ASSERT_TRUE(PollUntilSeen("disconnected"));
    // Messages received before the end may precede it in seen_, but nothing may be delivered after
    // it.
    EXPECT_EQ(seen_.back(), "disconnected");
    if (param.client_closes) {
        EXPECT_EQ(captured_.sink->Count("sent a message size of"), 1);
    }
    if (std::string(param.name) == "TruncatedFields") {
        EXPECT_EQ(failed_reads, 1);
    }
}

// The standard fixes the mt19937 sequence for a given seed, so the same bytes come out on every
// run and a failure can be repeated.
Bytes RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// FF FF is a size of -1, 00 80 is -32768 and 00 90 is -28672. FF 03 is 1023, which makes 1025
// bytes with the size field, one more than fits; payloads of 1020 bytes give exactly 1024. The
// cut-short message announces 10 bytes and delivers 3, so it stays incomplete until the server
// closes.
INSTANTIATE_TEST_SUITE_P(
    Streams, ClientServiceGarbage,
    testing::Values(
        GarbageCase{"SizeZero", {0x00, 0x00, 0x01, 0x02}, true},
        GarbageCase{"SizeOne", {0x01, 0x00, 0x01}, true},
        GarbageCase{"NegativeSize", {0xFF, 0xFF, 0x01, 0x02, 0x03}, true},
        GarbageCase{"MostNegativeSize", {0x00, 0x80}, true},
        GarbageCase{"OnePastTheBuffer", korvid_test::Concat({{0xFF, 0x03}, Bytes(1023, 0x11)}), true},
        GarbageCase{"HugeSize", korvid_test::Concat({{0xFF, 0x7F}, Bytes(3000, 0x22)}), true},
        GarbageCase{"BadSizeAfterGoodMessages", korvid_test::Concat({Frame(1), Frame(2), {0x00, 0x90}}),
                    true},
        // A well-framed message whose string claims 50 bytes with 3 there.
        GarbageCase{"TruncatedFields", Frame(5, {0x32, 0x00, 'a', 'b', 'c'}), false},
        GarbageCase{"NegativeStringCount", Frame(6, {0x00, 0x80, 'a'}), false},
        GarbageCase{"MessageCutShort", {0x0A, 0x00, 0x01, 0x00, 0x05}, false},
        GarbageCase{"LargestMessages",
                    korvid_test::Concat({Frame(7, RandomBytes(1020, 1)), Frame(8, RandomBytes(1020, 2))}),
                    false},
        GarbageCase{"RandomBytes", RandomBytes(4000, 7), false}),
    [](const testing::TestParamInfo<GarbageCase>& info) { return std::string(info.param.name); });

}  // namespace
