/*
 * Runs a crowd of simulated match watchers over several io_contexts, each run by one thread, so a
 * connection's own state needs no lock and only what the crowd shares is atomic. A connection
 * sends its version check, picks a player from a list it receives, asks to watch and counts
 * packets until the match ends or a read fails. It then closes, and a new Watcher with the same
 * index replaces it after 200 ms. Pending handlers hold a shared_ptr to their Watcher, which keeps
 * it alive between events.
 */
#include "WatcherCrowd.h"

#include <array>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "CpuList.h"
#include "protocol/Messages.h"

namespace bench {

class WatcherCrowd::Watcher : public std::enable_shared_from_this<Watcher> {
  public:
    Watcher(WatcherCrowd& crowd, asio::io_context& io, uint32_t index)
        : crowd_(crowd), io_(io), index_(index), socket_(io), timer_(io), random_(index * 104729u + 7) {}

    void Start() {
        // Ends the chain of replacements once the crowd is shutting down.
        if (!crowd_.running_) return;
        std::error_code error;
        socket_.open(asio::ip::tcp::v4(), error);
        if (!error) socket_.bind({asio::ip::address_v4(0x7F010000u + index_ / 60), 0}, error);
        if (error) return Later();
        socket_.async_connect({asio::ip::address_v4::loopback(), crowd_.port_},
                              [self = shared_from_this()](const std::error_code& e) {
                                  if (e) return self->Later();
                                  protocol::MatchVersionCheck check;
                                  check.name = "watcher" + std::to_string(self->index_);
                                  self->Send(protocol::Build(check));
                                  self->Receive();
                              });
    }

  private:
    // Another connection a moment later.
    void Later() {
        // One replacement per Watcher: packets left in the same buffer are still handled after the
        // close, and a second match end must not start another.
        if (done_) return;
        done_ = true;
        Stop();
        timer_.expires_after(std::chrono::milliseconds(200));
        timer_.async_wait([self = shared_from_this()](const std::error_code&) {
            std::make_shared<Watcher>(self->crowd_, self->io_, self->index_)->Start();
        });
    }

    void Stop() {
        if (watching_) crowd_.watching_--;
        watching_ = false;
        std::error_code ignored;
        socket_.close(ignored);
    }

    void Send(std::shared_ptr<Korvid::CPacket> packet) {
        packet->record_size();
        const auto written = packet->written();
        // The queue owns a copy of the bytes because the packet is destroyed before the write
        // completes; appending to a deque leaves the front buffer in place.
        out_.emplace_back(written.begin(), written.end());
        Korvid::CPacket::destroy(std::move(packet));
        // A longer queue means a write is already running, and its handler goes on to the next
        // entry, so two writes never overlap.
        if (out_.size() == 1) WriteFront();
    }

    void WriteFront() {
        asio::async_write(socket_, asio::buffer(out_.front()),
                          [self = shared_from_this()](const std::error_code& e, std::size_t) {
                              self->out_.pop_front();
                              if (!e && !self->out_.empty()) self->WriteFront();
                          });
    }

    void Receive() {
        socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](const std::error_code& e,
                                                                                  std::size_t n) {
            if (e) {
                // Must come before Later(), which clears watching_.
                if (self->watching_ && self->crowd_.running_) self->crowd_.dropped_++;
                return self->Later();
            }
            auto& in = self->in_;
            in.insert(in.end(), self->chunk_.begin(), self->chunk_.begin() + static_cast<std::ptrdiff_t>(n));
            std::size_t used = 0;
            for (;;) {
                if (in.size() - used < 2) break;
                // The two-byte little-endian size leaves itself out: 06 00 means 2 + 6 = 8 bytes.
                // An incomplete packet stays in in_ for the next read.
                const std::size_t length = 2 + (in[used] | (in[used + 1] << 8));
                if (in.size() - used < length) break;
                self->Handle(std::span<const uint8_t>(in.data() + used, length));
                used += length;
            }
            in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(used));
            // Handle() may have closed the socket through Later(); reading stops then.
            if (self->socket_.is_open()) self->Receive();
        });
    }

    void Handle(std::span<const uint8_t> bytes) {
        Korvid::CPacket packet(bytes, {});
        const int16_t id = packet.pop_protocol_id();
        if (id == protocol_ext::kPlayingList) {
            const auto list = protocol::Read<protocol::PlayingList>(packet);
            if (!list || list->players.empty() || asking_ || watching_) return;
            asking_ = true;
            const auto& pick = list->players[random_() % list->players.size()];
            Send(protocol::Build(protocol::WatchRequest{protocol_ext::kWatchRequestVersion, pick.serial}));
        } else if (id == protocol_ext::kWatchResult) {
            // Cleared whatever the answer, so after a refusal the next list leads to another pick.
            asking_ = false;
            const auto answer = protocol::Read<protocol::WatchResult>(packet);
            if (!answer || answer->outcome != static_cast<uint8_t>(protocol_ext::WatchOutcome::Watching))
                return;
            watching_ = true;
            crowd_.watching_++;
        } else if (id == protocol_ext::kWatchEnd) {
            // The match is over: the next one from a new visit of the lobby.
            Later();
        } else if (watching_ && id != protocol_ext::kHistoryPart) {
            crowd_.steps_++;
        }
    }

    WatcherCrowd& crowd_;
    asio::io_context& io_;
    uint32_t index_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    std::mt19937 random_;
    std::array<uint8_t, 4096> chunk_{};
    std::vector<uint8_t> in_;
    std::deque<std::vector<uint8_t>> out_;
    bool asking_ = false;
    bool watching_ = false;
    bool done_ = false;
};

WatcherCrowd::WatcherCrowd(uint16_t port, int count, int threads, const cpu_set_t* cpus) : port_(port) {
    for (int i = 0; i < threads; ++i) {
        contexts_.push_back(std::make_unique<asio::io_context>());
        // Keeps run() from returning while a context has no work pending.
        guards_.push_back(asio::make_work_guard(*contexts_.back()));
    }
    for (int i = 0; i < count; ++i) {
        asio::io_context& io = *contexts_[static_cast<std::size_t>(i % threads)];
        // Queued here, so each Watcher is created and started on the thread that runs its context.
        asio::post(
            io, [this, &io, i] { std::make_shared<Watcher>(*this, io, static_cast<uint32_t>(i))->Start(); });
    }
    // Each thread gets its own copy, as the caller's set may be gone by the time it runs.
    std::optional<cpu_set_t> keep;
    if (cpus != nullptr) keep = *cpus;
    for (auto& io : contexts_)
        threads_.emplace_back([&io, keep] {
            if (keep) PinTo(*keep);
            io->run();
        });
}

WatcherCrowd::~WatcherCrowd() {
    // Cleared first so that closing connections are neither counted as dropped nor replaced. The
    // joins come last because handlers use the counters and contexts until their thread ends.
    running_ = false;
    guards_.clear();
    for (auto& io : contexts_)
        io->stop();
    for (auto& thread : threads_)
        thread.join();
}

}  // namespace bench
