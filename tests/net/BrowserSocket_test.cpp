// The browser's server connection without a browser: what its WebSocket events turn into on the
// client service's queues, the same as a TCP connection's.
#include "net/korvid/BrowserSocket.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/korvid/CKorvidEventManager.h"
#include "net/korvid/CPacket.h"

namespace Korvid {
namespace {

struct Queued {
    std::vector<std::vector<std::uint8_t>> messages;
    std::vector<NETWORK_EVENT> events;
};

Queued Drain(CKorvidEventManager& queue) {
    Queued out;
    // A received packet holds its size field, protocol id and payload from the start of its buffer.
    const auto whole = [](const CPacket& packet) {
        const auto& bytes = packet.buffer();
        const std::size_t size = 2 + static_cast<std::size_t>(bytes[0] | (bytes[1] << 8));
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    };
    queue.drain([&](std::shared_ptr<CPacket> packet) { out.messages.push_back(whole(*packet)); },
                [&](NETWORK_EVENT event) { out.events.push_back(event); });
    return out;
}

TEST(BrowserSocket, MessagesAreCutBySizeFieldsWhateverTheWebSocketMessagesHold) {
    base::Log log;
    auto queue = std::make_shared<CKorvidEventManager>();
    BrowserSocket socket(log, queue);
    socket.Opened();
    const std::vector<std::uint8_t> stream{3, 0, 1, 0, 9, 2, 0, 5, 0, 4, 0, 6, 0, 7, 7};
    socket.Received(stream.data(), 6, false);  // one message and the first byte of the next
    socket.Received(stream.data() + 6, 9, false);
    const Queued queued = Drain(*queue);
    EXPECT_EQ(queued.events, std::vector<NETWORK_EVENT>{NETWORK_EVENT::connected});
    ASSERT_EQ(queued.messages.size(), 3u);
    EXPECT_EQ(queued.messages[0], (std::vector<std::uint8_t>{3, 0, 1, 0, 9}));
    EXPECT_EQ(queued.messages[1], (std::vector<std::uint8_t>{2, 0, 5, 0}));
    EXPECT_EQ(queued.messages[2], (std::vector<std::uint8_t>{4, 0, 6, 0, 7, 7}));
    EXPECT_TRUE(socket.opened());

    // The end of an open connection is told once, and nothing after it is taken.
    socket.Closed(1006);
    socket.Closed(1006);
    socket.Received(stream.data(), 5, false);
    EXPECT_EQ(Drain(*queue).events, std::vector<NETWORK_EVENT>{NETWORK_EVENT::disconnected});
    EXPECT_TRUE(socket.opened());  // as with TCP, only the event tells of the loss
}

TEST(BrowserSocket, ABadSizeFieldOrATextMessageEndsTheConnection) {
    for (const bool text : {false, true}) {
        base::Log log;
        auto queue = std::make_shared<CKorvidEventManager>();
        BrowserSocket socket(log, queue);
        socket.Opened();
        const std::vector<std::uint8_t> bad{0xff, 0x7f, 0, 0};
        socket.Received(bad.data(), 4, text);
        const Queued queued = Drain(*queue);
        EXPECT_TRUE(queued.messages.empty());
        EXPECT_EQ(queued.events,
                  (std::vector<NETWORK_EVENT>{NETWORK_EVENT::connected, NETWORK_EVENT::disconnected}));
        EXPECT_TRUE(socket.removed());
    }
}

TEST(BrowserSocket, AConnectionThatNeverOpenedReportsNothing) {
    base::Log log;
    auto queue = std::make_shared<CKorvidEventManager>();
    BrowserSocket socket(log, queue);
    socket.Closed(1006);
    const Queued queued = Drain(*queue);
    EXPECT_TRUE(queued.events.empty());
    EXPECT_TRUE(socket.removed());
    EXPECT_FALSE(socket.opened());
}

TEST(BrowserSocket, UrlsBracketIpv6AndFollowThePagesScheme) {
    EXPECT_EQ(BrowserSocket::Url("127.0.0.1", 34202, false), "ws://127.0.0.1:34202/");
    EXPECT_EQ(BrowserSocket::Url("::1", 34202, false), "ws://[::1]:34202/");
    EXPECT_EQ(BrowserSocket::Url("game.example", 443, true), "wss://game.example:443/");
}

}  // namespace
}  // namespace Korvid
