// A server port's WebSocket twin over loopback: browsers' connections carry the same packets as the
// TCP ones, meet the same handler and limits, and the same port serves the web build's files without
// ever leaving its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/korvid/CPacket.h"
#include "server/common/ConnectionHub.h"
#include "server/ws/WebSite.h"
#include "support/TempDir.h"

namespace server {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Answers every message with a packet of protocol 7 holding the protocol it got.
class EchoHandler : public SessionHandler {
  public:
    // Counted in an atomic, so a test can poll it through WaitFor without taking the mutex.
    void OnOpened(Session& /*session*/) override { ++opened; }
    void OnMessage(Session& session, int16_t protocol, Korvid::CPacket& /*packet*/) override {
        {
            // The lock covers the list alone and is released before Send. Recording comes before
            // answering, so a client that has read its answer can rely on the protocol being in
            // the list already.
            std::lock_guard lock(mutex);
            protocols.push_back(protocol);
        }
        // create and destroy are paired by hand here; a return added between them would skip the
        // destroy.
        const auto answer = Korvid::CPacket::create(7);
        answer->push(protocol);
        session.Send(*answer);
        Korvid::CPacket::destroy(answer);
    }
    void OnClosed(Session& /*session*/) override { ++closed; }
    // Hands out a copy made under the lock, so a test can sort or count it while messages still
    // arrive.
    std::vector<int16_t> Protocols() {
        std::lock_guard lock(mutex);
        return protocols;
    }
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::mutex mutex;
    std::vector<int16_t> protocols;
};

// Polls every 2 ms for up to 5 s. The condition is tried before the clock, so one that already
// holds returns at once. The clock is read between tries, so a condition that itself blocks, such
// as one calling Get, can run past the deadline.
bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A packet on the wire: size field, protocol id, one int16.
Bytes WirePacket(int16_t protocol, int16_t value) {
    // The low byte goes first, and the size field counts the four bytes after it, not itself:
    // WirePacket(11, 1) is 4 0 11 0 1 0.
    auto low = [](int16_t v) { return static_cast<std::uint8_t>(v & 0xff); };
    auto high = [](int16_t v) { return static_cast<std::uint8_t>((v >> 8) & 0xff); };
    return {4, 0, low(protocol), high(protocol), low(value), high(value)};
}

// Writes the one-byte length form, so the payload must stay below 126 bytes: 126 and 127 in that
// place announce a longer length field. The 0x80 of the first byte marks a final frame, that of
// the second a masked one.
Bytes MaskedFrame(std::uint8_t opcode, const Bytes& payload) {
    const std::array<std::uint8_t, 4> mask{0xa1, 0xb2, 0xc3, 0xd4};
    Bytes frame{static_cast<std::uint8_t>(0x80 | opcode), static_cast<std::uint8_t>(0x80 | payload.size())};
    frame.insert(frame.end(), mask.begin(), mask.end());
    for (std::size_t i = 0; i < payload.size(); ++i)
        frame.push_back(payload[i] ^ mask[i % 4]);
    return frame;
}

// A blocking loopback client of the test.
struct Client {
    explicit Client(uint16_t port) : socket(io) { socket.connect({asio::ip::address_v4::loopback(), port}); }

    void Write(const std::string& text) { asio::write(socket, asio::buffer(text)); }
    void Write(const Bytes& bytes) { asio::write(socket, asio::buffer(bytes)); }

    // Everything until the server closes (or 5 s pass).
    std::string ReadAll() {
        std::string all;
        std::array<char, 4096> buffer{};
        std::error_code error;
        // Without blocking, read_some comes back with would_block when nothing has arrived, which
        // lets WaitFor apply its time limit. The socket stays in this mode, so ReadAll has to be
        // the last read of a client.
        socket.non_blocking(true, error);
        WaitFor([&] {
            const std::size_t count = socket.read_some(asio::buffer(buffer), error);
            if (!error) all.append(buffer.data(), count);
            // Any error but would_block counts as the end, a reset as well as an orderly close.
            // The result of WaitFor is not used: after a timeout the caller gets whatever came so
            // far.
            return error && error != asio::error::would_block;
        });
        return all;
    }
    // Exactly `count` bytes.
    Bytes Read(std::size_t count) {
        Bytes bytes(count);
        // Blocks without a time limit until the buffer is full, and throws if the connection ends
        // first.
        asio::read(socket, asio::buffer(bytes));
        return bytes;
    }
    // The response head to a WebSocket handshake.
    std::string Handshake(const std::string& version = "13") {
        // The key is the sample of the WebSocket standard, so the accept value a test expects is a
        // known constant. The version is a parameter so that a test can ask for one the server
        // does not speak.
        Write(
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: " +
            version + "\r\n\r\n");
        std::string head;
        std::array<char, 1> one{};
        // One byte at a time, so that nothing past the blank line is consumed: frames that follow
        // the head stay in the socket for Read.
        while (head.find("\r\n\r\n") == std::string::npos && asio::read(socket, asio::buffer(one)) == 1)
            head += one[0];
        return head;
    }

    // Must stay declared before the socket: the socket is built on this context and has to be
    // destroyed before it.
    asio::io_context io;
    asio::ip::tcp::socket socket;
};

// Depends on the server closing the connection after its response, since ReadAll waits for the
// end; a connection left open costs its full 5 s. A connection closed without a response gives an
// empty string.
std::string Get(uint16_t port, const std::string& target, const std::string& method = "GET") {
    Client client(port);
    client.Write(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    return client.ReadAll();
}

// Without a line end, find gives npos and the whole text comes back, so an empty response has an
// empty status line. The test of the request limit recognizes a turned-away connection by that.
std::string StatusLine(const std::string& response) {
    return response.substr(0, response.find("\r\n"));
}

struct WebHub {
    explicit WebHub(const std::filesystem::path& root = {}, HubSettings settings = {})
        : hub(With(std::move(settings), root), log, handler) {
        // Added after the hub is built, so lines logged from Start on are captured, but not those
        // of the hub's constructor.
        log.AddSink(sink);
    }
    static HubSettings With(HubSettings settings, const std::filesystem::path& root) {
        settings.name = "test";
        settings.bind_address = "127.0.0.1";
        // Port 0 lets the system pick a free one; web_port() tells which after Start.
        settings.web_port = 0;
        // Without a root no site is set, and a plain GET of "/" is then answered with 404.
        if (!root.empty()) settings.web_site = std::make_shared<WebSite>(root);
        return settings;
    }
    // The order of the members matters: the hub is built from the log and the handler, so they
    // come before it and are destroyed after it.
    base::Log log;
    std::shared_ptr<base::CaptureSink> sink = std::make_shared<base::CaptureSink>();
    EchoHandler handler;
    ConnectionHub hub;
};

TEST(WebPort, WebSocketAndTcpClientsMeetOneHandlerWithTheSamePackets) {
    WebHub test;
    ASSERT_TRUE(test.hub.Start());
    ASSERT_NE(test.hub.web_port(), 0);
    ASSERT_NE(test.hub.web_port(), test.hub.port());

    Client browser(test.hub.web_port());
    EXPECT_EQ(browser.Handshake(),
              "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");
    Client desktop(test.hub.port());
    // Both connections show up in the one handler, the browser's once its handshake is done.
    ASSERT_TRUE(WaitFor([&] { return test.handler.opened.load() == 2; }));
    EXPECT_EQ(test.sink->Count("opened (WebSocket)"), 1);

    // Two packets in one binary message, as the stream they are on TCP.
    Bytes two = WirePacket(11, 1);
    const Bytes second = WirePacket(12, 2);
    two.insert(two.end(), second.begin(), second.end());
    browser.Write(MaskedFrame(2, two));
    // This travels on another connection, so its message may reach the handler before, between or
    // after the browser's two. That is why the protocols are sorted before they are compared.
    desktop.Write(WirePacket(13, 3));
    ASSERT_TRUE(WaitFor([&] { return test.handler.Protocols().size() == 3; }));
    std::vector<int16_t> seen = test.handler.Protocols();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int16_t>{11, 12, 13}));

    // Each answer leaves as one binary frame holding exactly the bytes the TCP client gets.
    const Bytes frame_head{0x82, 6};
    // Not sorted here: the answers of one connection must come in the order of its messages. Each
    // is a two-byte frame head and the six bytes of the packet.
    for (int16_t protocol : {11, 12}) {
        EXPECT_EQ(browser.Read(2), frame_head);
        EXPECT_EQ(browser.Read(6), WirePacket(7, protocol));
    }
    EXPECT_EQ(desktop.Read(6), WirePacket(7, 13));

    // A ping is answered between the packets; a close is answered and ends the connection.
    browser.Write(MaskedFrame(9, {'p'}));
    // 0x8a is a final pong frame, and it carries the ping's payload back.
    EXPECT_EQ(browser.Read(3), (Bytes{0x8a, 1, 'p'}));
    // 0x03 0xe8 is close code 1000 with the high byte first, unlike the integers inside the
    // packets.
    browser.Write(MaskedFrame(8, {0x03, 0xe8}));
    EXPECT_EQ(browser.ReadAll(), std::string("\x88\x02\x03\xe8", 4));
    // One and not two: the desktop client is still connected.
    ASSERT_TRUE(WaitFor([&] { return test.handler.closed.load() == 1; }));
    EXPECT_EQ(test.sink->Count("closed by the other side (WebSocket close 1000)"), 1);
    test.hub.Shutdown();
}

TEST(WebPort, BadFramesAndBadHandshakesAreRefused) {
    WebHub test;
    ASSERT_TRUE(test.hub.Start());
    {
        // An unmasked frame: a close with 1002, then the end.
        Client browser(test.hub.web_port());
        browser.Handshake();
        // The length byte is 0x06 without the 0x80 that marks a mask; the packet inside would be
        // well formed, so the refusal is due to the framing.
        browser.Write(Bytes{0x82, 0x06, 4, 0, 1, 0, 0, 0});
        EXPECT_EQ(browser.ReadAll(), std::string("\x88\x02\x03\xea", 4));
        EXPECT_TRUE(WaitFor([&] { return test.sink->Count("an unmasked frame") >= 1; }));
    }
    {
        // A size field the packet stream cannot hold ends it as on TCP.
        Client browser(test.hub.web_port());
        browser.Handshake();
        // The frame itself is valid; the fault lies in the packet stream it carries. 0xff 0x7f,
        // low byte first, is a size of 32767.
        browser.Write(MaskedFrame(2, {0xff, 0x7f, 0, 0}));
        browser.ReadAll();
        EXPECT_TRUE(WaitFor([&] { return test.sink->Count("sent a message size of 32767") >= 1; }));
    }
    {
        Client old(test.hub.web_port());
        const std::string head = old.Handshake("8");
        EXPECT_EQ(StatusLine(head), "HTTP/1.1 426 Upgrade Required");
        EXPECT_NE(head.find("Sec-WebSocket-Version: 13"), std::string::npos);
    }
    {
        // Frames sent before the handshake's answer.
        Client eager(test.hub.web_port());
        std::string text =
            "GET / HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        // The first two bytes of a masked binary frame, sent in one write with the head so that
        // the server finds them right behind the blank line.
        text += "\x82\x80";
        eager.Write(text);
        EXPECT_EQ(StatusLine(eager.ReadAll()), "HTTP/1.1 400 Bad Request");
    }
    {
        Client big(test.hub.web_port());
        // No blank line follows, so the server has to refuse by the length so far and not wait for
        // the end of the head.
        big.Write("GET / HTTP/1.1\r\nX: " + std::string(9000, 'a'));
        EXPECT_EQ(StatusLine(big.ReadAll()), "HTTP/1.1 431 Request Header Fields Too Large");
    }
    EXPECT_EQ(StatusLine(Get(test.hub.web_port(), "/")), "HTTP/1.1 404 Not Found");
    // The unmasked frame and the bad size came after good handshakes and had sessions. The 426,
    // 400, 431 and 404 answers went out without the handler hearing of a session.
    EXPECT_EQ(test.handler.opened.load(), 2);
    test.hub.Shutdown();
}

TEST(WebPort, RequestsUnderWayAreLimitedPerAddressAndFreedWhenTheirConnectionsGo) {
    WebHub test;
    ASSERT_TRUE(test.hub.Start());
    const uint16_t port = test.hub.web_port();
    {
        // Sixteen connections that send nothing hold every place of their address.
        std::vector<std::unique_ptr<Client>> silent;
        for (int i = 0; i < 16; ++i)
            silent.push_back(std::make_unique<Client>(port));
        // An empty status line means the connection ended without an answer. Until the server has
        // taken in all sixteen, a Get may still find a place and receive its 404, hence the
        // repeated tries.
        ASSERT_TRUE(WaitFor([&] { return StatusLine(Get(port, "/")).empty(); }));
        EXPECT_GE(test.sink->Count("too many requests under way"), 1);
    }
    // Gone, they give their places back at once, not when their 10 s for a request are up.
    for (int i = 0; i < 20; ++i)
        Client gone(port);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitFor([&] { return StatusLine(Get(port, "/")) == "HTTP/1.1 404 Not Found"; }));
    // Half of the 10 s a silent request is given, so places that came back through that timeout
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    test.hub.Shutdown();
}

TEST(WebPort, AWebSocketMeetsTheFloodLimitOfTheTcpPort) {
    HubSettings settings;
    settings.messages_per_second = 5;
    WebHub test({}, settings);
    ASSERT_TRUE(test.hub.Start());
    Client browser(test.hub.web_port());
    browser.Handshake();
    Bytes flood;
    for (int i = 0; i < 8; ++i) {
        const Bytes frame = MaskedFrame(2, WirePacket(20, static_cast<int16_t>(i)));
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    // One write keeps the eight messages close together; spread over several seconds they could
    // stay under the limit.
    browser.Write(flood);
    // Five answers, then the closing frame the server ends a WebSocket with (1001, going away).
    const std::string received = browser.ReadAll();
    EXPECT_TRUE(received.ends_with(std::string("\x88\x02\x03\xe9", 4))) << received.size();
    // An answer takes 8 bytes, 2 of frame head and 6 of packet, and the closing frame 4: 44 in
    // all. A sixth answer would make it 52.
    EXPECT_EQ(received.size(), 5 * 8 + 4u);
    EXPECT_TRUE(WaitFor([&] { return test.sink->Count("more than 5 messages in one second") == 1; }));
    // No wait is needed: the handler records a message before it answers, and the five answers
    // have been read.
    EXPECT_EQ(test.handler.Protocols().size(), 5u);
    test.hub.Shutdown();
}

TEST(WebPort, ServesTheFilesOfItsFolderAndNothingOutsideIt) {
    server_test::TempDir dir;
    const std::filesystem::path root = dir.path() / "site";
    std::filesystem::create_directories(root / "sub");
    std::ofstream(root / "index.html") << "<p>page</p>";
    std::ofstream(root / "ninefold.wasm") << "wasm";
    std::ofstream(root / "sub" / "index.html") << "sub";
    std::ofstream(root / ".secret") << "hidden";
    std::ofstream(dir.path() / "outside.txt") << "outside";
    // One link leads out of the root and is refused with 403; the other stays inside and is served
    // like the file it points to.
    std::filesystem::create_symlink(dir.path() / "outside.txt", root / "leak.txt");
    std::filesystem::create_symlink(root / "ninefold.wasm", root / "alias.wasm");
    WebHub test(root);
    ASSERT_TRUE(test.hub.Start());
    const uint16_t port = test.hub.web_port();

    struct Case {
        std::string target;
        std::string status;
        std::string type;
        std::string body;
    };
    // Escapes are judged by what they decode to: %2e%2e is "..", %2f a slash, %5c a backslash and
    // %00 a NUL. A query or fragment is cut off and doubled slashes count as one. A folder gives
    // its index page when the target ends in a slash, so "/sub" is not found. servers.json is not
    // among the files written above; the server makes it.
    const Case cases[] = {
        {"/", "200 OK", "text/html; charset=utf-8", "<p>page</p>"},
        {"/index.html?v=3#top", "200 OK", "text/html; charset=utf-8", "<p>page</p>"},
        {"/ninefold.wasm", "200 OK", "application/wasm", "wasm"},
        {"/alias.wasm", "200 OK", "application/wasm", "wasm"},
        {"/sub/", "200 OK", "text/html; charset=utf-8", "sub"},
        {"//sub//index.html", "200 OK", "text/html; charset=utf-8", "sub"},
        {"/servers.json", "200 OK", "application/json", "{\"lobby\": 0, \"match\": 0}\n"},
        {"/../outside.txt", "400 Bad Request", "", ""},
        {"/sub/../../outside.txt", "400 Bad Request", "", ""},
        {"/%2e%2e/outside.txt", "400 Bad Request", "", ""},
        {"/sub%2f..%2f..%2foutside.txt", "400 Bad Request", "", ""},
        {"/a%5c..", "400 Bad Request", "", ""},
        {"/index.html%00.png", "400 Bad Request", "", ""},
        {"/bad%zz", "400 Bad Request", "", ""},
        {"http://elsewhere/", "400 Bad Request", "", ""},
        {"/leak.txt", "403 Forbidden", "", ""},
        {"/.secret", "404 Not Found", "", ""},
        {"/sub", "404 Not Found", "", ""},
        {"/missing.js", "404 Not Found", "", ""},
    };
    for (const Case& c : cases) {
        const std::string response = Get(port, c.target);
        EXPECT_EQ(StatusLine(response), "HTTP/1.1 " + c.status) << c.target;
        // Refused targets are checked by their status line alone.
        if (c.type.empty()) continue;
        EXPECT_NE(response.find("\r\nContent-Type: " + c.type + "\r\n"), std::string::npos) << response;
        EXPECT_EQ(response.substr(response.find("\r\n\r\n") + 4), c.body) << c.target;
    }
    // The eight targets answered with 400 and the link answered with 403. The three 404s are not
    // logged as refusals.
    EXPECT_EQ(test.sink->Count("test: refused GET"), 9);
    EXPECT_EQ(test.sink->Count("test: refused GET /leak.txt from 127.0.0.1:"), 1);

    // HEAD gives the head alone; other methods are refused.
    const std::string head = Get(port, "/ninefold.wasm", "HEAD");
    // The length is that of the file, "wasm", although no body follows.
    EXPECT_NE(head.find("Content-Length: 4\r\n"), std::string::npos);
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << head;
    const std::string post = Get(port, "/", "POST");
    EXPECT_EQ(StatusLine(post), "HTTP/1.1 405 Method Not Allowed");
    EXPECT_NE(post.find("Allow: GET, HEAD\r\n"), std::string::npos);
    test.hub.Shutdown();
}

TEST(WebPort, AFileLargerThanOneWriteArrivesWhole) {
    server_test::TempDir dir;
    std::string content(300 * 1024, 'x');
    // The alphabet repeats every 26 bytes, which divides no power of two, so a block of such a
    // size lost, doubled or swapped shows up in the comparison. Byte 65536 is a 'q', for example,
    // as 65536 % 26 is 16.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 26);
    std::ofstream(dir.path() / "ninefold.js") << content;
    WebHub test(dir.path());
    ASSERT_TRUE(test.hub.Start());
    // The whole transfer has to fit into the 5 s of ReadAll, or the body comes back short.
    const std::string response = Get(test.hub.web_port(), "/ninefold.js");
    EXPECT_NE(response.find("Content-Type: text/javascript; charset=utf-8\r\n"), std::string::npos);
    EXPECT_EQ(response.substr(response.find("\r\n\r\n") + 4), content);
    test.hub.Shutdown();
}

}  // namespace
}  // namespace server
