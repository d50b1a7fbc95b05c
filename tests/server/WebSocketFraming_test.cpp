// The WebSocket layer without a network: the handshake's answer, the frames around the packet stream
// both ways, and every way a client's frames can break the framing.
#include "server/ws/WebSocketFraming.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "server/ws/HttpRequest.h"
#include "server/ws/WebSocketHandshake.h"

namespace server {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A client's frame: masked, as a browser sends it.
Bytes ClientFrame(std::uint8_t opcode, const Bytes& payload, bool final = true,
                  std::array<std::uint8_t, 4> mask = {0x12, 0x34, 0x56, 0x78}) {
    // With final false the top bit stays clear, which tells the receiver that more fragments of
    // the message follow.
    Bytes frame{static_cast<std::uint8_t>((final ? 0x80 : 0) | opcode)};
    // Up to 125 the length fits its byte; from 126 on, that byte is a marker and two bytes follow,
    // high byte first: 300 becomes 126, 1, 44. There is no form here for payloads above 65535, so
    // a test of those has to write its header by hand.
    if (payload.size() < 126) {
        frame.push_back(static_cast<std::uint8_t>(0x80 | payload.size()));
    } else {
        frame.push_back(0x80 | 126);
        frame.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
        frame.push_back(static_cast<std::uint8_t>(payload.size() & 0xff));
    }
    frame.insert(frame.end(), mask.begin(), mask.end());
    // The mask repeats every four bytes. A mask of zeros leaves the payload as it is, yet the
    // frame still counts as masked.
    for (std::size_t i = 0; i < payload.size(); ++i)
        frame.push_back(payload[i] ^ mask[i % 4]);
    return frame;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// stream gathers what the framing passes on to the packet stream, reply what it wants sent back to
// the client.
struct Fed {
    Korvid::StreamFraming::Unwrapped result = Korvid::StreamFraming::Unwrapped::ok;
    Bytes stream;
    Bytes reply;
};

// Feeds the bytes `step` at a time, as a network may cut them.
Fed Feed(WebSocketFraming& framing, const Bytes& bytes, std::size_t step) {
    Fed fed;
    // Returning true asks the framing to go on; false would stop it, as the last test shows.
    const auto sink = [&](std::span<const std::uint8_t> part) {
        fed.stream.insert(fed.stream.end(), part.begin(), part.end());
        return true;
    };
    // step must not be 0, or the loop would not advance. The last piece may be shorter than the
    // others.
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::size_t count = std::min(step, bytes.size() - at);
        fed.result = framing.Unwrap(std::span(bytes).subspan(at, count), sink, fed.reply);
        // An ended or broken connection gets no more bytes, so result keeps the outcome that
        // stopped the feeding.
        if (fed.result != Korvid::StreamFraming::Unwrapped::ok) break;
    }
    return fed;
}

TEST(WebSocketHandshake, AcceptKeyIsTheOneOfTheProtocolsOwnExample) {
    EXPECT_EQ(WebSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketHandshake, AnswersAGoodHandshakeAndRefusesBadOnes) {
    // Good on purpose in less tidy ways: the upgrade name is in mixed case and "Upgrade" is the
    // second entry of the Connection list.
    const std::string good =
        "GET /any HTTP/1.1\r\nHost: h\r\nUpgrade: WebSocket\r\nConnection: keep-alive, Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    const auto request = ParseRequestHead(good);
    ASSERT_TRUE(request);
    ASSERT_TRUE(AsksForWebSocket(*request));
    const HandshakeAnswer answer = AnswerHandshake(*request);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.response,
              "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");

    struct Case {
        std::string from, to;
        std::string status;
    };
    // Each case changes one part of the good head. The last key keeps its length of 24 characters
    // but holds a '!', which base64 does not have.
    const Case bad[] = {
        {"GET /any", "POST /any", "400"},
        {"HTTP/1.1\r\nHost", "HTTP/1.0\r\nHost", "400"},
        {"Host: h\r\n", "", "400"},
        {"keep-alive, Upgrade", "keep-alive", "400"},
        {"Version: 13", "Version: 8", "426"},
        {"dGhlIHNhbXBsZSBub25jZQ==", "short==", "400"},
        {"dGhlIHNhbXBsZSBub25jZQ==", "dGhlIHNhbXBsZSBub25jZQ!=", "400"},
    };
    for (const Case& c : bad) {
        std::string text = good;
        // The text in from must occur in the good head: otherwise find gives npos and replace
        // throws.
        text.replace(text.find(c.from), c.from.size(), c.to);
        const auto parsed = ParseRequestHead(text);
        // The changed heads still parse, so the refusal below comes from AnswerHandshake and not
        // from the parser.
        ASSERT_TRUE(parsed) << text;
        const HandshakeAnswer refused = AnswerHandshake(*parsed);
        EXPECT_FALSE(refused.accepted) << c.to;
        EXPECT_TRUE(refused.response.starts_with("HTTP/1.1 " + c.status)) << refused.response;
        EXPECT_FALSE(refused.refusal.empty());
    }
    // A refused version names the one spoken.
    std::string old = good;
    // 11 is the length of "Version: 13".
    old.replace(old.find("Version: 13"), 11, "Version: 8");
    EXPECT_NE(AnswerHandshake(*ParseRequestHead(old)).response.find("Sec-WebSocket-Version: 13\r\n"),
              std::string::npos);
}

TEST(HttpRequestHead, ParsesWellFormedHeadsOnlyAndFindsTheirEnd) {
    const auto request = ParseRequestHead("GET /a?b HTTP/1.1\r\nHost:  h \r\nX-Y: 1\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->target, "/a?b");
    // Looked up in lower case though the head says "Host"; the spaces around the value are trimmed
    // as well.
    ASSERT_NE(request->Header("host"), nullptr);
    EXPECT_EQ(*request->Header("host"), "h");
    EXPECT_TRUE(ParseRequestHead("GET / HTTP/1.0\n\n"));

    const std::string malformed[] = {
        "GET / HTTP/1.1\r\n",                                           // no blank line
        "GET /  HTTP/1.1\r\n\r\n",                                      // two spaces
        "GET / HTTP/2.0\r\n\r\n",                                       // not HTTP/1.x
        "G(T / HTTP/1.1\r\n\r\n",                                       // not a method
        "GET /\x01 HTTP/1.1\r\n\r\n",                                   // a control byte in the path
        "GET / HTTP/1.1\r\nNo colon\r\n\r\n",                           // a header without a colon
        "GET / HTTP/1.1\r\n folded: x\r\n\r\n",                         // a folded line
        "GET / HTTP/1.1\r\nA: b\x01\r\n\r\n",                           // a control byte in a value
        "GET / HTTP/1.1\r\nHost: h\r\n\r\nextra",                       // bytes after the head
        "GET / HTTP/1.1\r\nX: " + std::string(9000, 'a') + "\r\n\r\n",  // too long
    };
    for (const std::string& text : malformed)
        EXPECT_FALSE(ParseRequestHead(text)) << text;
    std::string many = "GET / HTTP/1.1\r\n";
    // The <= adds one header more than kMaxHeaders allows.
    for (std::size_t i = 0; i <= HttpRequest::kMaxHeaders; ++i)
        many += "H" + std::to_string(i) + ": v\r\n";
    EXPECT_FALSE(ParseRequestHead(many + "\r\n"));

    EXPECT_FALSE(HeadEnd("GET / HTTP/1.1\r\nHost: h\r\n"));
    // The offset just past the blank line: 14 characters of request line and 4 of line ends. What
    // follows is left to the caller.
    EXPECT_EQ(HeadEnd("GET / HTTP/1.1\r\n\r\nrest"), std::optional<std::size_t>(18));
}

TEST(WebSocketFramingOut, EachPacketIsOneBinaryFrameWithTheShortestLength) {
    WebSocketFraming framing;
    std::array<std::uint8_t, Korvid::StreamFraming::kMaxPrefix> prefix{};
    // Prefix returns how many bytes it wrote; the rest of the array is not part of the frame head.
    ASSERT_EQ(framing.Prefix(4, prefix), 2u);
    EXPECT_EQ(prefix[0], 0x82);
    EXPECT_EQ(prefix[1], 4);
    ASSERT_EQ(framing.Prefix(125, prefix), 2u);
    EXPECT_EQ(prefix[1], 125);
    // The first length that no longer fits one byte: 126 is now the marker, and the length follows
    // as 0, 126. In the same form 1024 is 4, 0, since 4 * 256 is 1024.
    ASSERT_EQ(framing.Prefix(126, prefix), 4u);
    EXPECT_EQ((Bytes{prefix[1], prefix[2], prefix[3]}), (Bytes{126, 0, 126}));
    ASSERT_EQ(framing.Prefix(1024, prefix), 4u);
    EXPECT_EQ((Bytes{prefix[1], prefix[2], prefix[3]}), (Bytes{126, 4, 0}));
    // Ending the connection from this side says so with a closing frame.
    EXPECT_EQ(framing.Farewell(), (Bytes{0x88, 2, 0x03, 0xe9}));
}

TEST(WebSocketFramingIn, FragmentsPingsAndAnyCutOfTheBytesGiveTheSameStream) {
    const Bytes packets{4, 0, 1, 0, 0x10, 0x20, 2, 0, 7, 0};  // two packets
    // The fragments ignore the packet borders: the first ends inside the first packet, the second
    // spans bytes 3 to 6 and so reaches into the next packet, which starts at byte 6. A ping
    // stands between them, and an empty fragment must neither add bytes nor end the message. The
    // last frame needs the two-byte length.
    const Bytes frames =
        Joined({ClientFrame(2, {packets.begin(), packets.begin() + 3}, false), ClientFrame(9, {'h', 'i'}),
                ClientFrame(0, {packets.begin() + 3, packets.begin() + 7}, false), ClientFrame(0, {}, false),
                ClientFrame(0, {packets.begin() + 7, packets.end()}, true), ClientFrame(10, {'x'}),
                ClientFrame(2, Bytes(300, 9), true, {0, 0, 0, 0})});
    Bytes expected = packets;
    expected.insert(expected.end(), 300, 9);
    // A step of 1 cuts inside every header, length and mask; the last step hands over everything
    // in one call.
    for (std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{7}, frames.size()}) {
        // A new framing for each step, as it keeps its place in a frame from one call to the next.
        WebSocketFraming framing;
        const Fed fed = Feed(framing, frames, step);
        EXPECT_EQ(fed.result, Korvid::StreamFraming::Unwrapped::ok) << step << ": " << framing.fault();
        EXPECT_EQ(fed.stream, expected) << step;
        // The ping is answered with its own payload; the unasked pong needs no answer.
        EXPECT_EQ(fed.reply, (Bytes{0x8a, 2, 'h', 'i'})) << step;
    }
}

TEST(WebSocketFramingIn, ACloseIsAnsweredWithItsCodeAndEndsTheStream) {
    WebSocketFraming framing;
    // The close frame is 11 bytes long, so with steps of 2 its last byte arrives together with the
    // first byte of the next frame. That frame must not reach the stream. The answer repeats the
    // code but not the reason "bye".
    const Fed fed =
        Feed(framing, Joined({ClientFrame(8, {0x03, 0xe8, 'b', 'y', 'e'}), ClientFrame(2, {1})}), 2);
    EXPECT_EQ(fed.result, Korvid::StreamFraming::Unwrapped::ended);
    EXPECT_EQ(fed.reply, (Bytes{0x88, 2, 0x03, 0xe8}));
    EXPECT_EQ(framing.fault(), "WebSocket close 1000");
    EXPECT_TRUE(fed.stream.empty());
    // Nothing more is read or said after the close.
    EXPECT_TRUE(framing.Farewell().empty());
    // A close without a code is valid and is answered with 1000.
    WebSocketFraming bare;
    EXPECT_EQ(Feed(bare, ClientFrame(8, {}), 64).reply, (Bytes{0x88, 2, 0x03, 0xe8}));
}

TEST(WebSocketFramingIn, BrokenFramesEndTheConnectionWithTheRightCode) {
    // The eight length bytes read 65536 + 1. No payload follows, so the framing has to refuse by
    // the announced length instead of waiting for the bytes.
    Bytes long_frame{0x82, 0x80 | 127, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0};  // 65537 bytes
    struct Case {
        std::string what;
        Bytes bytes;
        std::uint16_t code;
    };
    // The frames written by hand are those ClientFrame cannot build: one without a mask, one with
    // a reserved bit, where 0xc2 is 0x82 plus 0x40, and the one that is too long.
    const Case cases[] = {
        {"an unmasked frame", {0x82, 0x01, 0x00}, WebSocketFraming::kProtocolError},
        {"a text frame", ClientFrame(1, {'a'}), WebSocketFraming::kUnsupportedData},
        {"reserved bits set", {0xc2, 0x80, 0, 0, 0, 0}, WebSocketFraming::kProtocolError},
        {"an unknown opcode 3", ClientFrame(3, {}), WebSocketFraming::kProtocolError},
        {"a fragmented control frame", ClientFrame(9, {}, false), WebSocketFraming::kProtocolError},
        {"a control frame too long", ClientFrame(9, Bytes(126, 0)), WebSocketFraming::kProtocolError},
        {"a continuation without a message", ClientFrame(0, {1}), WebSocketFraming::kProtocolError},
        {"a new message inside a fragmented one", Joined({ClientFrame(2, {1}, false), ClientFrame(2, {1})}),
         WebSocketFraming::kProtocolError},
        {"a frame of 65537 bytes", long_frame, WebSocketFraming::kTooBig},
        {"a close frame of one byte", ClientFrame(8, {3}), WebSocketFraming::kProtocolError},
    };
    for (const Case& c : cases) {
        WebSocketFraming framing;
        // Fed byte by byte, so a fault must be found even when a header arrives in pieces.
        const Fed fed = Feed(framing, c.bytes, 1);
        EXPECT_EQ(fed.result, Korvid::StreamFraming::Unwrapped::broken) << c.what;
        EXPECT_NE(framing.fault().find(c.what), std::string::npos) << framing.fault();
        // The reply is the closing frame and nothing else, so the faulty pings get no pong.
        EXPECT_EQ(fed.reply, WebSocketFraming::CloseFrame(c.code)) << c.what;
    }
}

TEST(WebSocketFramingIn, AStreamThatRefusesItsBytesStopsTheUnwrapping) {
    WebSocketFraming framing;
    Bytes reply;
    int calls = 0;
    // Refuses the first call and would accept a second, so an unwrapping that went on to the next
    // frame would show up as two calls.
    const auto refuse = [&](std::span<const std::uint8_t>) { return ++calls > 1 ? true : false; };
    const Bytes two = Joined({ClientFrame(2, {1, 2}), ClientFrame(2, {3})});
    EXPECT_EQ(framing.Unwrap(two, refuse, reply), Korvid::StreamFraming::Unwrapped::stopped);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace server
