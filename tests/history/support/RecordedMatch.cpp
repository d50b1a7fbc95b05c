/*
 * Runs a server match inside the test process and returns its history. LocalHost takes the
 * server's place: it drops outgoing packets, keeps the finished match's records and drives the
 * timers through its own io_context. RecordMatch alternates short runs of that context with random
 * actions for the acting seat, until the match finishes or enough moves have been accepted.
 */
#include "support/RecordedMatch.h"

#include <chrono>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>

#include "server/match/Match.h"

namespace history_support {
namespace {

class LocalHost : public server::MatchHost {
  public:
    LocalHost() : timing_{1000.0} {}
    void SendToPlayer(uint64_t, std::span<const Korvid::CPacket* const>) override {}
    void MatchFinished(server::Match&) override { finished = true; }
    void Record(server::Match&, server::MatchRecord record) override { records.push_back(std::move(record)); }
    base::Log& log() override { return log_; }
    const server::ServerTiming& timing() const override { return timing_; }
    asio::io_context& io_context() override { return io_; }

    void Run(std::chrono::milliseconds how_long) {
        // A run that ends for lack of work leaves the io_context stopped, and without the restart
        // the next run would return at once.
        io_.restart();
        io_.run_for(how_long);
    }

    bool finished = false;
    std::vector<server::MatchRecord> records;

  private:
    base::Log log_;
    server::ServerTiming timing_;
    asio::io_context io_;
};

}  // namespace

history::MatchHistory RecordMatch(const server::Roster& first, const server::Roster& second, uint64_t seed,
                                  int max_moves) {
    LocalHost host;
    // One generator serves both the hero order and the later choices. With two heroes a side, the
    // order is a shuffle of 0, 1, 2 and 3.
    std::mt19937_64 draw(seed);
    std::vector<size_t> order(first.size() + second.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::shuffle(order.begin(), order.end(), draw);
    std::array<server::MatchSeat, 2> seats{server::MatchSeat{1, "Ari", 101, 4, first, ""},
                                           server::MatchSeat{2, "Bo", 202, 7, second, ""}};
    auto match = std::make_shared<server::Match>(host, 1, std::move(seats), false, order);
    match->Begin();
    int moves = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!host.finished && (max_moves == 0 || moves < max_moves)) {
        if (std::chrono::steady_clock::now() > give_up)
            throw std::runtime_error("the recorded match never ended");
        host.Run(std::chrono::milliseconds(1));
        const auto seat = match->model().ActingPlayer();
        if (host.finished || !seat) continue;
        const auto roll = draw() % 100;
        // Rolls 0 to 5 try to skip, 6 to 24 try a purchase before moving, and the rest go straight
        // to a move. A skip does not count towards max_moves.
        if (roll < 6) {
            match->OnSkip(*seat);  // refused until the turn has begun on the devices
            continue;
        }
        if (roll < 25) match->OnBuy(*seat, static_cast<uint8_t>(draw() % 31));
        // An empty answer from OnMove means the move was accepted. If all 60 random pairs of skill
        // and floor are refused, the outer loop starts over with a new roll.
        for (int attempt = 0; attempt < 60; ++attempt) {
            const auto skill = static_cast<uint8_t>(draw() % 4);
            const auto floor = static_cast<uint8_t>(draw() % 9);
            if (match->OnMove(*seat, skill, 0, floor).empty()) {
                ++moves;
                break;
            }
        }
    }
    history::MatchHistory h;
    // A finished match is read back from its encoded record, which also exercises decoding; one
    // stopped early gives its history directly.
    if (host.finished) {
        std::string error;
        if (host.records.empty() || !history::Decode(host.records[0].history, h, error))
            throw std::runtime_error("the match left no readable history: " + error);
        match->RecordStored();
    } else {
        // Lets what the last moves started go out.
        for (int i = 0; i < 100; ++i)
            host.Run(std::chrono::milliseconds(1));
        h = match->history();
    }
    match->Abort();
    host.Run(std::chrono::milliseconds(1));  // the cancelled timers let go of the match
    match.reset();
    return h;
}

}  // namespace history_support
