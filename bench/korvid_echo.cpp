// Round trip of a small message through a local echo server, and how many messages per second one
// connection can push, for Korvid (client service and listener) and for a minimal Asio echo written
// here for comparison. Prints both and their ratio.
//
//   bench/bench_korvid_echo [round_trips] [pushed_messages]
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CListener.h"
#include "net/korvid/CNetworkService.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/ClientService.h"
#include "net/korvid/IPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int16_t kPing = 1;       // echoed back
constexpr std::int16_t kPush = 2;       // only counted
constexpr std::size_t kFrameBytes = 8;  // size field, protocol id, one int32

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Figures {
    double round_trip_us = 0;
    double pushed_per_second = 0;
};

// ---- Korvid ----------------------------------------------------------------------------------------

// Server side: echoes pings on the same connection and counts pushes.
class EchoPeer : public Korvid::IPeer {
  public:
    EchoPeer(std::weak_ptr<Korvid::CUserToken> token, std::atomic<std::int64_t>& pushed)
        : token_(std::move(token)), pushed_(pushed) {}
    void on_message(const Korvid::MessageBytes& buffer) override {
        Korvid::CPacket message(buffer.Value, {});
        if (message.pop_protocol_id() == kPush) {
            pushed_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        Korvid::CPacket reply;
        reply.overwrite(buffer.Value, static_cast<std::int32_t>(buffer.Value.size()));
        if (auto token = token_.lock()) token->send(reply);
    }
    void on_removed() override {}
    void send(const Korvid::CPacket& packet) override {
        if (auto token = token_.lock()) token->send(packet);
    }
    void disconnect() override {}
    void process_user_operation(const Korvid::CPacket&) override {}

  private:
    std::weak_ptr<Korvid::CUserToken> token_;
    std::atomic<std::int64_t>& pushed_;
};

Figures RunKorvid(int round_trips, int pushes) {
    base::Log log;
    log.AddSink(std::make_shared<base::StderrSink>());
    Korvid::CNetworkService server_service(log);
    std::atomic<std::int64_t> pushed{0};
    std::mutex sessions_mutex;
    std::vector<std::shared_ptr<EchoPeer>> sessions;
    Korvid::CListener listener(server_service, log);
    if (!listener.start("127.0.0.1", 0, [&](const std::shared_ptr<Korvid::CUserToken>& token) {
            auto peer = std::make_shared<EchoPeer>(token, pushed);
            token->set_peer(peer);
            std::lock_guard lock(sessions_mutex);
            sessions.push_back(peer);
        })) {
        std::exit(1);
    }

    Korvid::ClientService client(log);
    int replies = 0;
    client.add_message_handler([&](Korvid::CPacket&) { ++replies; });
    bool connected = false;
    client.add_status_changed_handler([&](Korvid::NETWORK_EVENT event) {
        connected = connected || event == Korvid::NETWORK_EVENT::connected;
    });
    client.connects("127.0.0.1", listener.port());
    while (!connected)
        client.Poll();

    // The game polls once a frame; here the main thread polls without pause, so only the layer counts.
    const auto ping = [&](int i) {
        auto packet = Korvid::CPacket::create(kPing);
        packet->push(std::int32_t{i});
        client.send(std::move(packet));
        const int wanted = replies + 1;
        while (replies < wanted)
            client.Poll();
    };
    for (int i = 0; i < 1000; ++i)
        ping(i);  // warm up
    auto start = Clock::now();
    for (int i = 0; i < round_trips; ++i)
        ping(i);
    Figures figures;
    figures.round_trip_us = Seconds(Clock::now() - start) * 1e6 / round_trips;

    start = Clock::now();
    for (int i = 0; i < pushes; ++i) {
        auto packet = Korvid::CPacket::create(kPush);
        packet->push(std::int32_t{i});
        client.send(std::move(packet));
    }
    while (pushed.load(std::memory_order_relaxed) < pushes)
        std::this_thread::yield();
    figures.pushed_per_second = pushes / Seconds(Clock::now() - start);
    return figures;
}

// ---- Minimal Asio echo -----------------------------------------------------------------------------

// One connection: reads into a 1024-byte buffer and writes what it read back (echo) or only counts it.
class MinimalSession : public std::enable_shared_from_this<MinimalSession> {
  public:
    MinimalSession(asio::ip::tcp::socket socket, bool echo, std::atomic<std::int64_t>& bytes)
        : socket_(std::move(socket)), echo_(echo), bytes_(bytes) {}
    void Start() { Read(); }

  private:
    void Read() {
        socket_.async_read_some(
            asio::buffer(data_), [self = shared_from_this()](std::error_code error, std::size_t n) {
                if (error) return;
                if (!self->echo_) {
                    self->bytes_.fetch_add(static_cast<std::int64_t>(n), std::memory_order_relaxed);
                    self->Read();
                    return;
                }
                asio::async_write(self->socket_, asio::buffer(self->data_, n),
                                  [self](std::error_code write_error, std::size_t) {
                                      if (!write_error) self->Read();
                                  });
            });
    }
    asio::ip::tcp::socket socket_;
    bool echo_;
    std::atomic<std::int64_t>& bytes_;
    std::array<std::uint8_t, 1024> data_{};
};

class MinimalServer {
  public:
    MinimalServer(asio::io_context& io, bool echo, std::atomic<std::int64_t>& bytes)
        : acceptor_(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
          echo_(echo),
          bytes_(bytes) {
        Accept();
    }
    std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

  private:
    void Accept() {
        acceptor_.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
            if (error) return;
            socket.set_option(asio::ip::tcp::no_delay(true));
            std::make_shared<MinimalSession>(std::move(socket), echo_, bytes_)->Start();
            Accept();
        });
    }
    asio::ip::tcp::acceptor acceptor_;
    bool echo_;
    std::atomic<std::int64_t>& bytes_;
};

Figures RunMinimal(int round_trips, int pushes) {
    asio::io_context server_io;
    std::atomic<std::int64_t> received{0};
    MinimalServer echo(server_io, true, received);
    MinimalServer sink(server_io, false, received);
    auto work = asio::make_work_guard(server_io);
    std::thread server_thread([&] { server_io.run(); });

    asio::io_context client_io;
    const auto connect = [&](std::uint16_t port) {
        asio::ip::tcp::socket socket(client_io);
        socket.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));
        socket.set_option(asio::ip::tcp::no_delay(true));
        return socket;
    };
    std::array<std::uint8_t, kFrameBytes> frame{0x06, 0x00, kPing, 0x00, 0, 0, 0, 0};
    std::array<std::uint8_t, kFrameBytes> reply{};

    Figures figures;
    {
        auto socket = connect(echo.Port());
        const auto ping = [&] {
            asio::write(socket, asio::buffer(frame));
            asio::read(socket, asio::buffer(reply));
        };
        for (int i = 0; i < 1000; ++i)
            ping();
        const auto start = Clock::now();
        for (int i = 0; i < round_trips; ++i)
            ping();
        figures.round_trip_us = Seconds(Clock::now() - start) * 1e6 / round_trips;
    }
    {
        auto socket = connect(sink.Port());
        frame[2] = kPush;
        const auto start = Clock::now();
        for (int i = 0; i < pushes; ++i)
            asio::write(socket, asio::buffer(frame));
        const auto wanted = static_cast<std::int64_t>(pushes) * static_cast<std::int64_t>(kFrameBytes);
        while (received.load(std::memory_order_relaxed) < wanted)
            std::this_thread::yield();
        figures.pushed_per_second = pushes / Seconds(Clock::now() - start);
    }
    work.reset();
    server_io.stop();
    server_thread.join();
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const int round_trips = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int pushes = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (round_trips <= 0 || pushes <= 0) {
        std::fprintf(stderr, "usage: %s [round_trips>0] [pushed_messages>0]\n", argv[0]);
        return 2;
    }
    const Figures minimal = RunMinimal(round_trips, pushes);
    const Figures korvid = RunKorvid(round_trips, pushes);
    std::printf("round trip of an 8-byte message (%d, mean):\n", round_trips);
    std::printf("  minimal asio echo  %8.1f us\n", minimal.round_trip_us);
    std::printf("  korvid             %8.1f us   (%.2fx the minimal echo's time)\n", korvid.round_trip_us,
                korvid.round_trip_us / minimal.round_trip_us);
    std::printf("messages pushed on one connection (%d):\n", pushes);
    std::printf("  minimal asio       %10.0f /s\n", minimal.pushed_per_second);
    std::printf("  korvid             %10.0f /s   (%.2fx the minimal echo's rate)\n",
                korvid.pushed_per_second, korvid.pushed_per_second / minimal.pushed_per_second);
    return 0;
}
