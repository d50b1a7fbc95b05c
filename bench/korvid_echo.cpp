// Round trip of a small message through a local echo server, and how many messages per second one
// connection can push, for Korvid (client service and listener) and for a minimal Asio echo written
// here for comparison. The two take turns in rounds within one run; prints both and the ratio per round.
//
//   bench/bench_korvid_echo [round_trips] [pushed_messages] [rounds] [minimal|waiting|yielding]
//
// With a last argument only that client makes its round trips (for perf and strace; no ratio).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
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
// The client's round trip against the minimal echo's, at most.
constexpr double kAimRatio = 1.2;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// ---- Korvid ----------------------------------------------------------------------------------------

// Server side: echoes pings on the same connection and counts pushes.
class EchoPeer : public Korvid::IPeer {
  public:
    EchoPeer(std::weak_ptr<Korvid::CUserToken> token, std::atomic<std::int64_t>& pushed)
        : token_(std::move(token)), pushed_(pushed) {}
    // A push is counted and gets no answer; any other id is echoed. The reply is a copy of the
    // whole incoming buffer, header included, so nothing is encoded again. If the connection is
    // already gone, the reply is dropped.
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
    // Weak, so a peer kept in the sessions list does not keep its connection alive.
    std::weak_ptr<Korvid::CUserToken> token_;
    // Refers to the counter in RunKorvid, which therefore has to outlive every peer.
    std::atomic<std::int64_t>& pushed_;
};

// The client service against a Korvid echo server, both set up once and measured in rounds.
class KorvidRig {
  public:
    KorvidRig() : server_service_(log_), listener_(server_service_, log_), client_(log_) {
        log_.AddSink(std::make_shared<base::StderrSink>());
        if (!listener_.start("127.0.0.1", 0, [this](const std::shared_ptr<Korvid::CUserToken>& token) {
                auto peer = std::make_shared<EchoPeer>(token, pushed_);
                token->set_peer(peer);
                std::lock_guard lock(sessions_mutex_);
                sessions_.push_back(peer);
            })) {
            std::exit(1);
        }
        client_.add_message_handler([this](Korvid::CPacket&) { ++replies_; });
        client_.add_status_changed_handler([this](Korvid::NETWORK_EVENT event) {
            connected_ = connected_ || event == Korvid::NETWORK_EVENT::connected;
        });
        client_.connects("127.0.0.1", listener_.port());
        while (!connected_)
            client_.Poll();
    }

    // Mean round trip of `count` pings, in µs. The game polls once a frame; here the main thread has
    // nothing else to do, so between polls it waits for input as a game does between frames
    // (WaitForInput), the way the minimal client blocks in its read: only the layer counts.
    // With `yielding` it gives its core up between polls instead, as a frame's other work would.
    double RoundTrips(int count, bool yielding = false) {
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            auto packet = Korvid::CPacket::create(kPing);
            packet->push(std::int32_t{i});
            client_.send(std::move(packet));
            const int wanted = replies_ + 1;
            client_.Poll();
            while (replies_ < wanted) {
                if (yielding) {
                    std::this_thread::yield();
                } else {
                    client_.WaitForInput(std::chrono::milliseconds(20));
                }
                client_.Poll();
            }
        }
        return Seconds(Clock::now() - start) * 1e6 / count;
    }

    double PushesPerSecond(int pushes) {
        const auto start = Clock::now();
        for (int i = 0; i < pushes; ++i) {
            auto packet = Korvid::CPacket::create(kPush);
            packet->push(std::int32_t{i});
            client_.send(std::move(packet));
        }
        while (pushed_.load(std::memory_order_relaxed) < pushes)
            std::this_thread::yield();
        return pushes / Seconds(Clock::now() - start);
    }

  private:
    base::Log log_;
    Korvid::CNetworkService server_service_;
    std::atomic<std::int64_t> pushed_{0};
    std::mutex sessions_mutex_;
    std::vector<std::shared_ptr<EchoPeer>> sessions_;
    Korvid::CListener listener_;
    Korvid::ClientService client_;
    int replies_ = 0;
    bool connected_ = false;
};

// ---- Minimal Asio echo -----------------------------------------------------------------------------

// One connection: reads into a 1024-byte buffer and writes what it read back (echo) or only counts it.
class MinimalSession : public std::enable_shared_from_this<MinimalSession> {
  public:
    MinimalSession(asio::ip::tcp::socket socket, bool echo, std::atomic<std::int64_t>& bytes)
        : socket_(std::move(socket)), echo_(echo), bytes_(bytes) {}
    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // object.
    void Start() { Read(); }

  private:
    void Read() {
        // Each pending handler holds self, and nothing else keeps the session. After an error no
        // new operation starts, so the session is freed with its last handler.
        socket_.async_read_some(
            asio::buffer(data_), [self = shared_from_this()](std::error_code error, std::size_t n) {
                if (error) return;
                if (!self->echo_) {
                    // Counts bytes, not messages: one read may bring up to 128 frames of 8 bytes,
                    // or end in the middle of one.
                    self->bytes_.fetch_add(static_cast<std::int64_t>(n), std::memory_order_relaxed);
                    self->Read();
                    return;
                }
                // The next read waits for this write to finish, because both use data_ and an
                // earlier read could overwrite bytes still being sent.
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
    // Listens on loopback at a port the system picks. The pending accept keeps this pointer, so
    // the server must not be moved and must outlive the run of its io_context.
    MinimalServer(asio::io_context& io, bool echo, std::atomic<std::int64_t>& bytes)
        : acceptor_(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
          echo_(echo),
          bytes_(bytes) {
        Accept();
    }
    std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

  private:
    // Takes one connection, then arms itself again; an error ends the chain.
    void Accept() {
        acceptor_.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
            if (error) return;
            // Without Nagle's algorithm small frames leave at once, so its delay does not enter
            // the round-trip time.
            socket.set_option(asio::ip::tcp::no_delay(true));
            std::make_shared<MinimalSession>(std::move(socket), echo_, bytes_)->Start();
            Accept();
        });
    }
    asio::ip::tcp::acceptor acceptor_;
    bool echo_;
    std::atomic<std::int64_t>& bytes_;
};

// A blocking Asio client against the minimal echo, set up once and measured in rounds.
class MinimalRig {
  public:
    MinimalRig()
        : work_(asio::make_work_guard(server_io_)),
          echo_(server_io_, true, received_),
          sink_(server_io_, false, received_),
          server_thread_([this] { server_io_.run(); }),
          echo_socket_(Connect(echo_.Port())) {}
    ~MinimalRig() {
        work_.reset();
        server_io_.stop();
        server_thread_.join();
    }

    double RoundTrips(int count) {
        std::array<std::uint8_t, kFrameBytes> frame{0x06, 0x00, kPing, 0x00, 0, 0, 0, 0};
        std::array<std::uint8_t, kFrameBytes> reply{};
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            asio::write(echo_socket_, asio::buffer(frame));
            asio::read(echo_socket_, asio::buffer(reply));
        }
        return Seconds(Clock::now() - start) * 1e6 / count;
    }

    double PushesPerSecond(int pushes) {
        auto socket = Connect(sink_.Port());
        std::array<std::uint8_t, kFrameBytes> frame{0x06, 0x00, kPush, 0x00, 0, 0, 0, 0};
        const auto start = Clock::now();
        for (int i = 0; i < pushes; ++i)
            asio::write(socket, asio::buffer(frame));
        const auto wanted = static_cast<std::int64_t>(pushes) * static_cast<std::int64_t>(kFrameBytes);
        while (received_.load(std::memory_order_relaxed) < wanted)
            std::this_thread::yield();
        return pushes / Seconds(Clock::now() - start);
    }

  private:
    asio::ip::tcp::socket Connect(std::uint16_t port) {
        asio::ip::tcp::socket socket(client_io_);
        socket.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));
        socket.set_option(asio::ip::tcp::no_delay(true));
        return socket;
    }

    asio::io_context server_io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::atomic<std::int64_t> received_{0};
    MinimalServer echo_;
    MinimalServer sink_;
    std::thread server_thread_;
    asio::io_context client_io_;
    asio::ip::tcp::socket echo_socket_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int round_trips = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int pushes = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 10;
    if (round_trips <= 0 || pushes <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [round_trips>0] [pushed_messages>0] [rounds>0]\n", argv[0]);
        return 2;
    }
    MinimalRig minimal;
    KorvidRig korvid;
    // A connection of its own for the yielding client: a client that waits for input has its network
    // thread stand aside for as long as it goes on polling, which one that only polls never gets.
    KorvidRig yielding;
    if (argc > 4) {
        // One client alone, so that a profiler or a syscall count sees only its round trips.
        const std::string only = argv[4];
        double us = 0;
        if (only == "minimal") {
            us = minimal.RoundTrips(round_trips);
        } else if (only == "waiting" || only == "yielding") {
            us = only == "yielding" ? yielding.RoundTrips(round_trips, true) : korvid.RoundTrips(round_trips);
        } else {
            std::fprintf(stderr, "%s: the client is minimal, waiting or yielding, not \"%s\"\n", argv[0],
                         argv[4]);
            return 2;
        }
        std::printf("%s: round trip %.2f us (%d)\n", argv[4], us, round_trips);
        return 0;
    }
    minimal.RoundTrips(1000);  // warm up
    korvid.RoundTrips(1000);
    yielding.RoundTrips(1000, true);
    // The two take turns, round by round, so both see the same machine: a busy moment lands on both.
    std::vector<double> minimal_us, korvid_us, yielding_us, ratios, yielding_ratios;
    const int per_round = std::max(1, round_trips / rounds);
    for (int round = 0; round < rounds; ++round) {
        minimal_us.push_back(minimal.RoundTrips(per_round));
        korvid_us.push_back(korvid.RoundTrips(per_round));
        yielding_us.push_back(yielding.RoundTrips(per_round, true));
        ratios.push_back(korvid_us.back() / minimal_us.back());
        yielding_ratios.push_back(yielding_us.back() / minimal_us.back());
    }
    // The aim is on the median round: a round the shared machine happens to slow on one side alone
    // shows in min and max.
    const auto spread = [](const std::vector<double>& values) {
        const double median = Median(values);
        std::printf("min %.2fx, median %.2fx, max %.2fx of the rounds (aim <= %.1fx: %s)\n",
                    *std::min_element(values.begin(), values.end()), median,
                    *std::max_element(values.begin(), values.end()), kAimRatio,
                    median <= kAimRatio ? "met" : "not met");
    };
    std::printf("round trip of an 8-byte message (%d rounds of %d, each side's median round mean):\n", rounds,
                per_round);
    std::printf("  minimal asio echo  %8.1f us\n", Median(minimal_us));
    std::printf("  korvid             %8.1f us   (waiting for input between polls)\n", Median(korvid_us));
    std::printf("  korvid, yielding   %8.1f us   (giving the core up between polls)\n", Median(yielding_us));
    std::printf("  korvid / minimal   ");
    spread(ratios);
    std::printf("  yielding / minimal ");
    spread(yielding_ratios);
    const double minimal_pushed = minimal.PushesPerSecond(pushes);
    const double korvid_pushed = korvid.PushesPerSecond(pushes);
    std::printf("messages pushed on one connection (%d):\n", pushes);
    std::printf("  minimal asio       %10.0f /s\n", minimal_pushed);
    std::printf("  korvid             %10.0f /s   (%.2fx the minimal echo's rate)\n", korvid_pushed,
                korvid_pushed / minimal_pushed);
    return 0;
}
