#include "PacedPeer.h"

#include "CpuList.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <random>
#include <span>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A move as the game sends it: size field, protocol id, three bytes.
constexpr std::array<uint8_t, 7> kMove{5, 0, 40, 0, 0, 0, 0};
// The answer's byte after the protocol id: 1 for the sender, 0 for its partner.
constexpr std::size_t kFlagAt = 4;

// Appends a received chunk and hands each complete message (size field included) to `each`.
template <typename Each>
void TakeMessages(std::vector<uint8_t>& received, std::span<const uint8_t> chunk, Each&& each) {
    received.insert(received.end(), chunk.begin(), chunk.end());
    std::size_t at = 0;
    while (received.size() - at >= 2) {
        const std::size_t size = received[at] | (received[at + 1] << 8);
        if (received.size() - at < size + 2) break;
        each(std::span<const uint8_t>(received.data() + at, size + 2));
        at += size + 2;
    }
    received.erase(received.begin(), received.begin() + static_cast<long>(at));
}

}  // namespace

class PacedPeer::Session : public std::enable_shared_from_this<Session> {
  public:
    Session(asio::ip::tcp::socket socket, PacedPeer& peer, std::size_t index)
        : socket_(std::move(socket)), peer_(peer), index_(index) {}

    void Start() { Read(); }

    void Queue(bool to_sender) {
        const std::size_t at = pending_.size();
        pending_.resize(at + peer_.reply_bytes_, 0);
        const auto size = static_cast<uint16_t>(peer_.reply_bytes_ - 2);
        pending_[at] = static_cast<uint8_t>(size);
        pending_[at + 1] = static_cast<uint8_t>(size >> 8);
        pending_[at + kFlagAt] = to_sender ? 1 : 0;
        if (!writing_) Write();
    }

  private:
    void Read() {
        socket_.async_read_some(
            asio::buffer(chunk_), [self = shared_from_this()](std::error_code error, std::size_t n) {
                if (error) return;
                TakeMessages(self->received_, std::span<const uint8_t>(self->chunk_.data(), n),
                             [&](std::span<const uint8_t>) {
                                 self->Queue(true);
                                 const std::size_t partner = self->index_ ^ 1;
                                 if (partner < self->peer_.sessions_.size())
                                     self->peer_.sessions_[partner]->Queue(false);
                             });
                self->Read();
            });
    }

    // Everything queued goes in one write.
    void Write() {
        writing_ = true;
        in_flight_.swap(pending_);
        pending_.clear();
        asio::async_write(socket_, asio::buffer(in_flight_),
                          [self = shared_from_this()](std::error_code error, std::size_t) {
                              self->writing_ = false;
                              if (!error && !self->pending_.empty()) self->Write();
                          });
    }

    asio::ip::tcp::socket socket_;
    PacedPeer& peer_;
    std::size_t index_;
    std::array<uint8_t, 4096> chunk_{};
    std::vector<uint8_t> received_;
    std::vector<uint8_t> pending_;
    std::vector<uint8_t> in_flight_;
    bool writing_ = false;
};

PacedPeer::PacedPeer(std::size_t reply_bytes, const cpu_set_t* cpus)
    : reply_bytes_(reply_bytes),
      acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    port_ = acceptor_.local_endpoint().port();
    Accept();
    std::optional<cpu_set_t> pinned;
    if (cpus != nullptr) pinned = *cpus;
    thread_ = std::thread([this, pinned] {
        if (pinned) PinTo(*pinned);
        io_.run();
    });
}

PacedPeer::~PacedPeer() {
    io_.stop();
    thread_.join();
}

void PacedPeer::Accept() {
    acceptor_.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error) return;
        socket.set_option(asio::ip::tcp::no_delay(true));
        sessions_.push_back(std::make_shared<Session>(std::move(socket), *this, sessions_.size()));
        sessions_.back()->Start();
        Accept();
    });
}

namespace {

struct Driver {
    asio::io_context io;
    std::vector<uint32_t> latency_us;
    std::atomic<bool> measuring{false};
};

class PacedClient : public std::enable_shared_from_this<PacedClient> {
  public:
    PacedClient(Driver& driver, double interval_s, uint32_t seed, std::atomic<int>& connected)
        : driver_(driver),
          socket_(driver.io),
          timer_(driver.io),
          interval_s_(interval_s),
          random_(seed),
          connected_(connected) {}

    void Start(uint16_t port) {
        socket_.async_connect({asio::ip::address_v4::loopback(), port},
                              [self = shared_from_this()](std::error_code error) {
                                  if (error) return;
                                  self->socket_.set_option(asio::ip::tcp::no_delay(true));
                                  self->connected_++;
                                  self->Read();
                                  self->Arm(std::uniform_real_distribution<double>(0, 1)(self->random_));
                              });
    }

  private:
    void Arm(double fraction) {
        timer_.expires_after(std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(interval_s_ * fraction)));
        timer_.async_wait([self = shared_from_this()](std::error_code error) {
            if (error) return;
            if (!self->waiting_) {
                self->waiting_ = true;
                self->sent_ = Clock::now();
                asio::async_write(self->socket_, asio::buffer(kMove), [](std::error_code, std::size_t) {});
            }
            self->Arm(std::uniform_real_distribution<double>(0.5, 1.5)(self->random_));
        });
    }

    void Read() {
        socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](std::error_code error,
                                                                                  std::size_t n) {
            if (error) return;
            TakeMessages(
                self->received_, std::span<const uint8_t>(self->chunk_.data(), n),
                [&](std::span<const uint8_t> message) {
                    if (message[kFlagAt] != 1 || !self->waiting_) return;
                    self->waiting_ = false;
                    if (self->driver_.measuring.load(std::memory_order_relaxed))
                        self->driver_.latency_us.push_back(static_cast<uint32_t>(
                            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - self->sent_)
                                .count()));
                });
            self->Read();
        });
    }

    Driver& driver_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    double interval_s_;
    std::mt19937 random_;
    std::atomic<int>& connected_;
    std::array<uint8_t, 4096> chunk_{};
    std::vector<uint8_t> received_;
    Clock::time_point sent_{};
    bool waiting_ = false;
};

}  // namespace

std::vector<uint32_t> DrivePeer(uint16_t port, int connections, int threads, double per_connection_rate,
                                double seconds) {
    std::vector<std::unique_ptr<Driver>> drivers;
    for (int i = 0; i < threads; ++i)
        drivers.push_back(std::make_unique<Driver>());
    std::atomic<int> connected{0};
    const double interval = 1.0 / std::max(per_connection_rate, 1e-3);
    for (int i = 0; i < connections; ++i) {
        Driver& driver = *drivers[static_cast<std::size_t>(i % threads)];
        std::make_shared<PacedClient>(driver, interval, static_cast<uint32_t>(i) * 7919u + 3, connected)
            ->Start(port);
    }
    std::vector<std::thread> running;
    for (auto& driver : drivers)
        running.emplace_back([&driver] { driver->io.run(); });
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (connected.load() < connections && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One interval to settle into the pace, then measure.
    std::this_thread::sleep_for(std::chrono::duration<double>(interval));
    for (auto& driver : drivers)
        driver->measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    for (auto& driver : drivers)
        driver->io.stop();
    for (auto& thread : running)
        thread.join();
    std::vector<uint32_t> all;
    for (auto& driver : drivers)
        all.insert(all.end(), driver->latency_us.begin(), driver->latency_us.end());
    return all;
}

}  // namespace bench
