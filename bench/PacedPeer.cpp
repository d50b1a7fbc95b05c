/*
 * Measures the bare cost of passing small game messages over loopback TCP, with a minimal
 * answering server and the paced clients that load it. On the server side, accepted sockets are
 * posted to a lane, where a session cuts the byte stream into messages and sends zero-filled
 * answers to itself and its partner. On the client side, a timer sends moves, and the answer
 * marked for the sender ends the timing. State of a lane or driver belongs to its one thread, so
 * there are no locks; results are read after the threads are joined.
 */
#include "PacedPeer.h"

#include <pthread.h>

#include "ArrivalRead.h"
#include "CpuList.h"
#include "CpuTime.h"
#include "Outbox.h"

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <span>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A move as the game sends it: size field, protocol id, three bytes; a purchase: one byte.
constexpr std::array<uint8_t, 7> kMove{5, 0, 40, 0, 0, 0, 0};
// The size field counts the bytes after itself: 3 here makes 5 in all, and 5 in a move makes 7.
// The peer tells the two apart by total length alone, so they must stay different in length.
constexpr std::array<uint8_t, 5> kBuy{3, 0, 41, 0, 0};
// The answer's byte after the protocol id: 1 for the sender of a move, 0 for its partner, 2 for the
// echo of a purchase.
constexpr std::size_t kFlagAt = 4;

// Appends a received chunk and hands each complete message (size field included) to `each`.
template <typename Each>
void TakeMessages(std::vector<uint8_t>& received, std::span<const uint8_t> chunk, Each&& each) {
    // TCP keeps no message borders: a chunk may end inside a message or hold several, so the rest
    // of the last chunk is kept in front of the new one.
    received.insert(received.end(), chunk.begin(), chunk.end());
    std::size_t at = 0;
    while (received.size() - at >= 2) {
        // The size is little-endian, low byte first: 5, 0 gives 5, and the whole message is 7
        // bytes.
        const std::size_t size = received[at] | (received[at + 1] << 8);
        if (received.size() - at < size + 2) break;
        // The span points into the buffer, so the callback must not keep it or change the buffer.
        each(std::span<const uint8_t>(received.data() + at, size + 2));
        at += size + 2;
    }
    // Erased once, after the loop, so that the remaining bytes move only one time. With 10 bytes
    // that begin with a move, 7 are dropped and 3 wait for the next chunk.
    received.erase(received.begin(), received.begin() + static_cast<long>(at));
}

}  // namespace

// One thread of the peer and the pairs it serves.
struct PacedPeer::Lane {
    // Declared first so that it is destroyed last: the sessions' sockets below belong to it.
    asio::io_context io;
    // Keeps run() from returning while the lane has no connection yet; only Stop ends it.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    // Owns the sessions until the lane goes, even after a connection has closed, which keeps the
    // partner pointers valid.
    std::vector<std::shared_ptr<Session>> sessions;
    // The first of a pair, until its partner connects.
    std::shared_ptr<Session> waiting;
    std::thread thread;
    double cpu_seconds = 0;  // the thread's, once it has stopped
};

// One connection of the peer. Both sessions of a pair run on the same lane's thread, so one may
// fill and write the other's buffer directly.
class PacedPeer::Session : public std::enable_shared_from_this<Session> {
  public:
    Session(asio::ip::tcp::socket socket, PacedPeer& peer) : socket_(std::move(socket)), peer_(peer) {}

    // Separate from the constructor because reading calls shared_from_this, which needs a
    // shared_ptr to own the session already.
    void Start() { Read(); }
    void Pair(Session& partner) {
        partner_ = &partner;
        partner.partner_ = this;
    }

    // Queues one answer; what one message brings goes out in one write.
    void Queue(std::size_t bytes, uint8_t flag) {
        // The byte count includes the size field. It must be at least 5, so that the flag at index
        // 4 fits, and at most 65537, so that the rest fits in 16 bits. A 20-byte answer starts
        // with 18, 0.
        const std::size_t at = pending_.size();
        pending_.resize(at + bytes, 0);
        const auto size = static_cast<uint16_t>(bytes - 2);
        pending_[at] = static_cast<uint8_t>(size);
        pending_[at + 1] = static_cast<uint8_t>(size >> 8);
        pending_[at + kFlagAt] = flag;
    }
    void Write() {
        if (pending_.empty()) return;
        // The outbox copies whatever the socket does not take at once, so the buffer can be
        // cleared right after.
        outbox_.Send(socket_, pending_, shared_from_this());
        pending_.clear();
    }

  private:
    void Read() {
        socket_.async_read_some(
            asio::buffer(chunk_), [self = shared_from_this()](std::error_code error, std::size_t n) {
                // An error or a closed connection ends the chain of reads; the session itself
                // stays in the lane's list.
                if (error) return;
                TakeMessages(
                    self->received_, std::span<const uint8_t>(self->chunk_.data(), n),
                    [&](std::span<const uint8_t> message) { self->Answer(message.size() == kBuy.size()); });
                self->Read();
            });
    }

    // Each message is answered at once, to the sender and its partner, as the server answers it.
    void Answer(bool buy) {
        const std::size_t bytes = buy ? peer_.buy_reply_bytes_ : peer_.reply_bytes_;
        Queue(bytes, buy ? 2 : 1);
        Write();
        // The first of a pair may send before its partner has connected; then only the sender is
        // answered.
        if (partner_ == nullptr) return;
        partner_->Queue(bytes, buy ? 2 : 0);
        partner_->Write();
    }

    asio::ip::tcp::socket socket_;
    PacedPeer& peer_;
    Session* partner_ = nullptr;  // both live as long as the peer
    std::array<uint8_t, 4096> chunk_{};
    std::vector<uint8_t> received_;
    std::vector<uint8_t> pending_;
    Outbox outbox_;
};

// The acceptor uses the first lane's io, so the header must declare lanes_ before acceptor_. Port
// 0 lets the system choose a free port, which is read back for the clients.
PacedPeer::PacedPeer(std::size_t reply_bytes, std::size_t buy_reply_bytes, int threads, const cpu_set_t* cpus)
    : reply_bytes_(reply_bytes),
      buy_reply_bytes_(buy_reply_bytes),
      lanes_([threads] {
          std::vector<std::unique_ptr<Lane>> lanes;
          for (int i = 0; i < std::max(threads, 1); ++i)
              lanes.push_back(std::make_unique<Lane>());
          return lanes;
      }()),
      acceptor_(lanes_.front()->io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    port_ = acceptor_.local_endpoint().port();
    // The first accept is queued before any thread runs, so nothing else can touch the acceptor or
    // the counter meanwhile.
    Accept();
    // Copied, because the threads may read the set after the constructor has returned and the
    // caller's set is gone.
    std::optional<cpu_set_t> pinned;
    if (cpus != nullptr) pinned = *cpus;
    for (auto& lane : lanes_)
        lane->thread = std::thread([&lane = *lane, pinned] {
            if (pinned) PinTo(*pinned);
            pthread_setname_np(pthread_self(), "paced peer");
            lane.io.run();
            lane.cpu_seconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        });
}

PacedPeer::~PacedPeer() {
    Stop();
}

// All lanes are told to stop before the first join, so they wind down together. The CPU time is
// read only after the join, when its thread has written it. A second call, as from the destructor,
// finds nothing to join and returns the same sum.
double PacedPeer::Stop() {
    double cpu = 0;
    for (auto& lane : lanes_)
        lane->io.stop();
    for (auto& lane : lanes_) {
        if (lane->thread.joinable()) lane->thread.join();
        cpu += lane->cpu_seconds;
    }
    return cpu;
}

void PacedPeer::Accept() {
    // Both connections of a pair go to one lane, the pairs to the lanes in turn.
    Lane& lane = *lanes_[(accepted_ / 2) % lanes_.size()];
    // The new socket is tied to the chosen lane, while this handler runs on the first lane, where
    // the acceptor lives. With two lanes, connections 0 and 1 go to the first, 2 and 3 to the
    // second, 4 and 5 to the first again.
    acceptor_.async_accept(lane.io, [this, &lane](std::error_code error, asio::ip::tcp::socket socket) {
        if (error) return;
        ++accepted_;
        socket.set_option(asio::ip::tcp::no_delay(true));
        // Posted so that only the lane's own thread touches its waiting session and its list.
        asio::post(lane.io, [this, &lane, socket = std::move(socket)]() mutable {
            auto session = std::make_shared<Session>(std::move(socket), *this);
            if (lane.waiting) {
                session->Pair(*lane.waiting);
                lane.waiting.reset();
            } else {
                lane.waiting = session;
            }
            lane.sessions.push_back(session);
            session->Start();
        });
        // Called after the counter has gone up, since the next lane is worked out from it.
        Accept();
    });
}

namespace {

// One client thread's loop and samples. Only that thread appends to the vectors; the flag is
// atomic because the main thread sets it while the loop runs.
struct Driver {
    asio::io_context io;
    double cpu_seconds = 0;
    std::vector<uint32_t> latency_us;
    std::vector<uint32_t> arrival_us;
    std::atomic<bool> measuring{false};
};

class PacedClient : public std::enable_shared_from_this<PacedClient> {
  public:
    // The floor on the rate avoids a division by zero: 4 moves per second give 0.25 s, and a rate
    // of 0 gives 1000 s.
    PacedClient(Driver& driver, const PeerTraffic& traffic, uint32_t seed, std::atomic<int>& connected)
        : driver_(driver),
          socket_(driver.io),
          timer_(driver.io),
          interval_s_(1.0 / std::max(traffic.moves_per_second, 1e-3)),
          buys_per_move_(traffic.buys_per_move),
          random_(seed),
          connected_(connected) {}

    void Start(uint16_t port) {
        socket_.async_connect({asio::ip::address_v4::loopback(), port},
                              [self = shared_from_this()](std::error_code error) {
                                  // A client that fails to connect is not counted and simply ends.
                                  if (error) return;
                                  self->socket_.set_option(asio::ip::tcp::no_delay(true));
                                  StampArrivals(self->socket_);
                                  self->connected_++;
                                  self->Read();
                                  // A random first wait within one interval keeps the clients from
                                  // sending in step.
                                  self->Arm(std::uniform_real_distribution<double>(0, 1)(self->random_));
                              });
    }

  private:
    // Waits a share of the mean interval. At 0.25 s, the later shares of 0.5 to 1.5 give 0.125 to
    // 0.375 s.
    void Arm(double fraction) {
        timer_.expires_after(std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(interval_s_ * fraction)));
        timer_.async_wait([self = shared_from_this()](std::error_code error) {
            if (error) return;
            // With a move still unanswered this turn is skipped, so one move at most is under way
            // and its answer needs no number to match it.
            if (!self->waiting_) {
                // A purchase goes just before its move, and the move's time starts after it, as the
                // load generator's players do it.
                if (std::uniform_real_distribution<double>(0, 1)(self->random_) < self->buys_per_move_)
                    self->outbox_.Send(self->socket_, kBuy, self);
                self->waiting_ = true;
                self->sent_ = Clock::now();
                self->sent_ns_ = RealtimeNs();
                self->outbox_.Send(self->socket_, kMove, self);
            }
            self->Arm(std::uniform_real_distribution<double>(0.5, 1.5)(self->random_));
        });
    }

    // Read as the load generator's players read: a wait, then what is there with its arrival time.
    void Read() {
        socket_.async_wait(asio::socket_base::wait_read, [self = shared_from_this()](std::error_code error) {
            if (error) return;
            // Reads until the socket is empty, then waits again. All messages completed by one
            // read share its arrival time.
            for (;;) {
                int64_t arrival_ns = 0;
                const std::ptrdiff_t n = ReadWithArrival(self->socket_, self->chunk_, arrival_ns, error);
                if (n < 0 && error == asio::error::would_block) break;
                if (n <= 0) return;
                TakeMessages(self->received_,
                             std::span<const uint8_t>(self->chunk_.data(), static_cast<std::size_t>(n)),
                             [&](std::span<const uint8_t> message) { self->Answered(message, arrival_ns); });
            }
            self->Read();
        });
    }

    void Answered(std::span<const uint8_t> message, int64_t arrival_ns) {
        // Purchase echoes and the partner's moves carry other flags and must not end the timing.
        if (message[kFlagAt] != 1 || !waiting_) return;
        waiting_ = false;
        if (!driver_.measuring.load(std::memory_order_relaxed)) return;
        driver_.latency_us.push_back(static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent_).count()));
        // The real-time clock can be set back between sending and arrival, so a negative
        // difference counts as 0. Nanoseconds are cut to whole microseconds: 1,234,567 becomes
        // 1234.
        driver_.arrival_us.push_back(
            static_cast<uint32_t>(std::max<int64_t>(0, arrival_ns - sent_ns_) / 1000));
    }

    Driver& driver_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    double interval_s_;
    double buys_per_move_;
    std::mt19937 random_;
    std::atomic<int>& connected_;
    std::array<uint8_t, 4096> chunk_{};
    std::vector<uint8_t> received_;
    Outbox outbox_;
    Clock::time_point sent_{};
    int64_t sent_ns_ = 0;  // CLOCK_REALTIME, as the arrival stamps are
    bool waiting_ = false;
};

}  // namespace

// Connects the clients, lets them settle, measures for the given time, then stops and gathers the
// samples.
PeerSamples DrivePeer(uint16_t port, const PeerTraffic& traffic) {
    std::vector<std::unique_ptr<Driver>> drivers;
    for (int i = 0; i < std::max(traffic.threads, 1); ++i)
        drivers.push_back(std::make_unique<Driver>());
    std::atomic<int> connected{0};
    for (int i = 0; i < traffic.connections; ++i) {
        Driver& driver = *drivers[static_cast<std::size_t>(i) % drivers.size()];
        // Nothing here keeps the client: its pending handlers own it. The seed depends only on the
        // index, so each run draws the same numbers.
        std::make_shared<PacedClient>(driver, traffic, static_cast<uint32_t>(i) * 7919u + 3, connected)
            ->Start(port);
    }
    // Started after the connects are queued, because run() returns at once when a loop has no
    // work.
    std::vector<std::thread> running;
    for (auto& driver : drivers)
        running.emplace_back([&driver] {
            driver->io.run();
            driver->cpu_seconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        });
    // If some clients never connect, measuring starts after 30 seconds with those that did.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (connected.load() < traffic.connections && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One interval to settle into the pace, then measure.
    std::this_thread::sleep_for(
        std::chrono::duration<double>(1.0 / std::max(traffic.moves_per_second, 1e-3)));
    for (auto& driver : drivers)
        driver->measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(traffic.seconds));
    for (auto& driver : drivers)
        driver->io.stop();
    for (auto& thread : running)
        thread.join();
    PeerSamples samples;
    for (auto& driver : drivers) {
        samples.latency_us.insert(samples.latency_us.end(), driver->latency_us.begin(),
                                  driver->latency_us.end());
        samples.arrival_us.insert(samples.arrival_us.end(), driver->arrival_us.begin(),
                                  driver->arrival_us.end());
        // Covers the thread's whole life, connecting and settling included, not just the measured
        // seconds.
        samples.cpu_seconds += driver->cpu_seconds;
    }
    return samples;
}

}  // namespace bench
