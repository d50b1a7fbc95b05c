// Round trip of a small packet through one server port's two doors: a TCP connection and a
// WebSocket connection to the same ConnectionHub and handler, which answers each packet at once. The
// two clients take turns in rounds within one run, so a busy moment of the machine lands on both;
// prints each side's median and 99th percentile per round and the ratio of the medians.
//
//   bench/bench_web_echo [round_trips_per_round] [rounds]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CPacket.h"
#include "server/common/ConnectionHub.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// Answers every message with a fixed int32 under the same protocol id, without reading the packet,
// so the answer's size never varies and a client can wait for an exact number of bytes.
class Echo : public server::SessionHandler {
  public:
    void OnOpened(server::Session& /*session*/) override {}
    void OnMessage(server::Session& session, int16_t protocol, Korvid::CPacket& /*packet*/) override {
        const auto answer = Korvid::CPacket::create(protocol);
        answer->push(std::int32_t{7});
        session.Send(*answer);
        // The packet from create is handed back by hand, and only after Send has returned.
        Korvid::CPacket::destroy(answer);
    }
    void OnClosed(server::Session& /*session*/) override {}
};

// A ping: size field, protocol id, one int32.
const Bytes kPing{6, 0, 1, 0, 1, 2, 3, 4};

// One client side of the comparison: the request is sent byte for byte as stored, so any framing
// is done beforehand and stays out of the timing. answer_bytes must be the full answer on the
// wire, framing included.
struct Door {
    asio::ip::tcp::socket socket;
    Bytes request;
    std::size_t answer_bytes;
};

// Wraps the payload in a single binary WebSocket frame, masked as the protocol demands of clients.
// The length sits in the low 7 bits of the second byte, so the payload must stay under 126 bytes.
// The 8-byte ping gives 0x82, 0x88, four mask bytes and eight masked bytes, 14 in all; its first
// byte 6 becomes 6 ^ 9 = 15.
Bytes Masked(const Bytes& payload) {
    const std::array<std::uint8_t, 4> mask{9, 8, 7, 6};
    Bytes frame{0x82, static_cast<std::uint8_t>(0x80 | payload.size())};
    frame.insert(frame.end(), mask.begin(), mask.end());
    for (std::size_t i = 0; i < payload.size(); ++i)
        frame.push_back(payload[i] ^ mask[i % 4]);
    return frame;
}

bool OpenWebSocket(asio::ip::tcp::socket& socket) {
    const std::string handshake =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    asio::write(socket, asio::buffer(handshake));
    std::string head;
    std::array<char, 1> one{};
    // Reading one byte at a time stops exactly at the blank line, so nothing after the response
    // head is taken from the socket.
    while (head.find("\r\n\r\n") == std::string::npos && asio::read(socket, asio::buffer(one)) == 1)
        head += one[0];
    return head.starts_with("HTTP/1.1 101 ");
}

// Microseconds of each of `count` round trips.
std::vector<double> RoundTrips(Door& door, int count) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    Bytes answer(door.answer_bytes);
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        asio::write(door.socket, asio::buffer(door.request));
        // Blocks until the buffer is full: a size set too large would wait forever, one too small
        // would leave bytes behind for the next trip.
        asio::read(door.socket, asio::buffer(answer));
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return times;
}

// Takes a copy, so sorting leaves the caller's order alone. The index is rounded down: for 5000
// values, 0.5 picks index 2499 and 0.99 picks 4949. The values must not be empty.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    const int round_trips = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    base::Log log(base::LogLevel::Warning);
    Echo echo;
    server::HubSettings settings;
    settings.name = "bench";
    settings.bind_address = "127.0.0.1";
    settings.web_port = 0;
    settings.messages_per_second = 1000000;
    // Declared after log and echo, so it is destroyed before them.
    server::ConnectionHub hub(settings, log, echo);
    if (!hub.Start()) {
        std::fprintf(stderr, "bench_web_echo: the hub did not start\n");
        return 1;
    }
    asio::io_context io;
    const auto loopback = asio::ip::address_v4::loopback();
    Door tcp{asio::ip::tcp::socket(io), kPing, 8};
    // Server frames carry no mask, so a short answer has just two header bytes before the 8-byte
    // packet.
    Door web{asio::ip::tcp::socket(io), Masked(kPing), 2 + 8};
    tcp.socket.connect({loopback, hub.port()});
    web.socket.connect({loopback, hub.web_port()});
    // Turns off Nagle's algorithm, so a small request is not held back for an earlier
    // acknowledgement.
    for (Door* door : {&tcp, &web})
        door->socket.set_option(asio::ip::tcp::no_delay(true));
    if (!OpenWebSocket(web.socket)) {
        std::fprintf(stderr, "bench_web_echo: the WebSocket handshake failed\n");
        return 1;
    }
    // Warm-up trips on both connections, with their times thrown away.
    RoundTrips(tcp, 200);
    RoundTrips(web, 200);
    std::printf("%d round trips of an 8-byte packet per side and round\n", round_trips);
    std::printf("round   tcp p50 / p99 (us)   websocket p50 / p99 (us)   websocket/tcp p50\n");
    std::vector<double> ratios;
    for (int round = 1; round <= rounds; ++round) {
        const std::vector<double> a = RoundTrips(tcp, round_trips);
        const std::vector<double> b = RoundTrips(web, round_trips);
        // Above 1 means the WebSocket side was slower: medians of 30 and 24 us give 1.25.
        const double ratio = Percentile(b, 0.5) / Percentile(a, 0.5);
        ratios.push_back(ratio);
        std::printf("%5d   %7.1f / %7.1f        %7.1f / %7.1f              %.3f\n", round, Percentile(a, 0.5),
                    Percentile(a, 0.99), Percentile(b, 0.5), Percentile(b, 0.99), ratio);
    }
    std::printf("ratio of medians: min %.3f, median %.3f, max %.3f\n",
                *std::min_element(ratios.begin(), ratios.end()), Percentile(ratios, 0.5),
                *std::max_element(ratios.begin(), ratios.end()));
    hub.Shutdown();
    return 0;
}
