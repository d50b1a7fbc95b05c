// A real ninefold-server's match server through both of its doors: a browser's WebSocket and a desktop
// game's TCP connection enter one matchmaking lobby, each listed for the other, and a chat line from
// the browser reaches the desktop game; the WebSocket closes with the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/RawConnection.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using Bytes = std::vector<uint8_t>;

// The WebSocket port the log gives for "lobby" or "match".
uint16_t WebSocketPort(const std::string& log, const std::string& server) {
    // The name and the [^\n]* keep the match inside one log line, so asking for "lobby" cannot
    // pick up the port printed for "match". Without such a line the result is 0, which the test
    // treats as not listening.
    const std::regex line(server + R"( server listening on [^\n]*, WebSocket on 127\.0\.0\.1:(\d+))");
    std::smatch found;
    return std::regex_search(log, found, line) ? static_cast<uint16_t>(std::stoi(found[1].str())) : 0;
}

// A client as a browser speaks to the WebSocket port: masked binary frames out, the server's frames
// in, their payloads one stream of packets.
class BrowserClient {
  public:
    // Does the whole upgrade before returning. Every failure on the way returns early with opened_
    // still false, so check opened() before sending anything.
    explicit BrowserClient(uint16_t port) : connection_(port) {
        const std::string handshake =
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        if (!connection_.Write(Bytes(handshake.begin(), handshake.end()))) return;
        const std::string end = "\r\n\r\n";
        // The reply may arrive in pieces. Each pass searches from the start again, so a blank line
        // split between two reads is still found.
        while (std::search(received_.begin(), received_.end(), end.begin(), end.end()) == received_.end()) {
            const Bytes more = connection_.Read(5s);
            if (more.empty()) return;
            received_.insert(received_.end(), more.begin(), more.end());
        }
        const auto head_end = std::search(received_.begin(), received_.end(), end.begin(), end.end()) + 4;
        opened_ = std::string(received_.begin(), head_end).starts_with("HTTP/1.1 101 ");
        // Only the HTTP head goes. Frames that came in the same read stay, leaving received_ at
        // the start of a frame as Unframe() needs.
        received_.erase(received_.begin(), head_end);
    }

    bool opened() const { return opened_; }

    template <typename Described>
    bool Send(const Described& message) {
        const auto packet = protocol::Build(message);
        packet->record_size();
        const auto bytes = packet->written();
        const std::array<uint8_t, 4> mask{0x5a, 0x17, 0xc3, 0x88};
        // 0x82 is a final fragment (0x80) with the binary opcode (2), so each packet travels as
        // one unfragmented frame.
        Bytes frame{0x82};
        // A length below 126 fits in the second byte beside the mask bit. A longer one puts 126
        // there and the length in two bytes, high byte first: 300 bytes give 0xFE 0x01 0x2C. Two
        // bytes reach no further than 65535.
        if (bytes.size() < 126) {
            frame.push_back(static_cast<uint8_t>(0x80 | bytes.size()));
        } else {
            frame.insert(frame.end(), {0x80 | 126, static_cast<uint8_t>(bytes.size() >> 8),
                                       static_cast<uint8_t>(bytes.size() & 0xff)});
        }
        // The mask goes out in clear before the payload, and payload byte i is XORed with mask
        // byte i % 4, so byte 5 uses mask[1]. The protocol requires this of clients.
        frame.insert(frame.end(), mask.begin(), mask.end());
        for (size_t i = 0; i < bytes.size(); ++i)
            frame.push_back(bytes[i] ^ mask[i % 4]);
        Korvid::CPacket::destroy(packet);
        return connection_.Write(frame);
    }

    // The next message of that id (others are skipped), within the timeout.
    std::optional<Message> Next(PROTOCOL id, std::chrono::milliseconds timeout = 5s) {
        // The deadline is fixed once, so a steady flow of skipped messages cannot prolong the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // One read can bring several packets, so those already buffered are used up before the
            // socket is read again. Skipped messages are gone for good: ask for ids in the order
            // they are expected.
            while (std::optional<Message> message = Take()) {
                if (message->Is(id)) return message;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            const Bytes more = connection_.Read(left);
            if (more.empty()) return std::nullopt;
            received_.insert(received_.end(), more.begin(), more.end());
        }
    }

    // The server's closing frame, then the end of the connection.
    bool ClosedWithFrame(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            const Bytes more = connection_.Read(left);
            if (more.empty()) break;
            received_.insert(received_.end(), more.begin(), more.end());
        }
        // Take() is called for its side effect: it unframes what was read, and that sets
        // close_seen_. The packets themselves are dropped.
        while (Take()) {
        }
        // Both are required: a connection that ends without a close frame fails, and so does a
        // close frame on a connection left open.
        return close_seen_ && connection_.ClosedWithin(10ms);
    }

  private:
    // One whole packet from the frames received so far.
    std::optional<Message> Take() {
        Unframe();
        if (stream_.size() < 4) return std::nullopt;
        // The size is low byte first and leaves out its own two bytes: 0x06 0x00 announces a
        // packet of 8 bytes in all. The id follows in the next two, hence the minimum of 4 above.
        const size_t size = 2 + static_cast<size_t>(stream_[0] | (stream_[1] << 8));
        if (stream_.size() < size) return std::nullopt;
        Message message;
        message.protocol = static_cast<int16_t>(stream_[2] | (stream_[3] << 8));
        // The message keeps the size and id at its front, not just the body.
        message.bytes.assign(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(size));
        stream_.erase(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(size));
        return message;
    }

    // Moves the payloads of the whole frames received into the stream.
    void Unframe() {
        for (;;) {
            if (received_.size() < 2) return;
            EXPECT_EQ(received_[1] & 0x80, 0) << "a server's frame is never masked";
            size_t length = received_[1] & 0x7f;
            size_t header = 2;
            // A 7-bit length of 126 means the real one follows in two bytes, high byte first: 0x01
            // 0x2C is 300, and the payload then starts at offset 4.
            if (length == 126) {
                if (received_.size() < 4) return;
                length = static_cast<size_t>((received_[2] << 8) | received_[3]);
                header = 4;
            }
            // An incomplete frame stays untouched in received_ until a later read brings the rest.
            if (received_.size() < header + length) return;
            const uint8_t opcode = received_[0] & 0x0f;
            // Payloads are joined without regard to frame borders, so a packet split over two
            // frames, or two packets in one frame, come out of Take() alike.
            if (opcode == 2) {
                stream_.insert(stream_.end(), received_.begin() + static_cast<std::ptrdiff_t>(header),
                               received_.begin() + static_cast<std::ptrdiff_t>(header + length));
            } else if (opcode == 8) {
                close_seen_ = true;
            }
            received_.erase(received_.begin(),
                            received_.begin() + static_cast<std::ptrdiff_t>(header + length));
        }
    }

    RawConnection connection_;
    // Bytes from the socket not yet unframed; after the handshake it begins at a frame header.
    Bytes received_;
    // Payload bytes not yet taken as messages; it begins at a packet's size field.
    Bytes stream_;
    bool opened_ = false;
    bool close_seen_ = false;
};

// False for no message, for one that does not decode as a user list, or when a name is missing.
// Other users in the list do no harm.
bool Lists(const std::optional<Message>& message, const std::vector<std::string>& names) {
    const auto list = message ? message->As<protocol::LobbyUserList>() : std::nullopt;
    if (!list) return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::any_of(list->users.begin(), list->users.end(),
                           [&](const protocol::LobbyUser& user) { return user.name == name; });
    });
}

TEST(ServerWebSocketLobby, ABrowserAndADesktopGameMeetInOneMatchmakingLobby) {
    // The ports are given as 0 and the real ones read back from the log, so no fixed port has to
    // be free.
    ServerProcess server({"--lobby-ws-port", "0", "--match-ws-port", "0"});
    ASSERT_TRUE(server.started()) << server.Log();
    const uint16_t web_port = WebSocketPort(server.Log(), "match");
    ASSERT_NE(web_port, 0) << server.Log();
    EXPECT_NE(WebSocketPort(server.Log(), "lobby"), 0) << server.Log();

    BrowserClient browser(web_port);
    ASSERT_TRUE(browser.opened()) << server.Log();
    protocol::MatchVersionCheck check;
    check.name = "Webby";
    check.ranking = -1;
    ASSERT_TRUE(browser.Send(check));
    const auto version = browser.Next(PROTOCOL::PROGRAM_VER_REQ);
    const auto accepted = version ? version->As<protocol::VersionResult>() : std::nullopt;
    ASSERT_TRUE(accepted && accepted->result == 1) << server.Log();

    ScriptedClient desktop;
    ASSERT_TRUE(desktop.EnterMatchServer(server.match_port(), "Desk", 0)) << server.Log();
    // Each is listed for the other (the lists go out again as players come).
    std::optional<Message> desktop_list;
    // An early list may lack one of the players, so lists are read until one holds both. If none
    // comes in time, Next() gives nothing, the loop ends and the check below fails.
    do {
        desktop_list = desktop.Next(PROTOCOL::LOBBY_USER_LIST);
    } while (desktop_list && !Lists(desktop_list, {"Webby", "Desk"}));
    EXPECT_TRUE(Lists(desktop_list, {"Webby", "Desk"}));
    std::optional<Message> browser_list;
    do {
        browser_list = browser.Next(PROTOCOL::LOBBY_USER_LIST);
    } while (browser_list && !Lists(browser_list, {"Webby", "Desk"}));
    EXPECT_TRUE(Lists(browser_list, {"Webby", "Desk"}));

    // The message carries only text, so the sender checked below must come from the name the
    // server kept from the version check.
    ASSERT_TRUE(browser.Send(protocol::ChatSay{"hello from the page"}));
    const auto line = desktop.Next(PROTOCOL::LOBBY_USER_CHAT);
    const auto chat = line ? line->As<protocol::ChatLine>() : std::nullopt;
    ASSERT_TRUE(chat) << server.Log();
    EXPECT_EQ(chat->sender, "Webby");
    EXPECT_EQ(chat->text, "hello from the page");

    EXPECT_EQ(server.CountInLog("opened (WebSocket)"), 1) << server.Log();
    // Both clients are still connected here, so the closes checked next come from the server's
    // side.
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_TRUE(browser.ClosedWithFrame(2s));
    EXPECT_TRUE(desktop.WaitClosed(2s));
}

}  // namespace
}  // namespace testing_support
