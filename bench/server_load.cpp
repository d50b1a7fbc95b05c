// Load generator for ninefold-server: simulated players that connect to the match server, pass the
// version check, search for a random opponent and play whole matches with random legal moves, then
// connect again for the next match. The server runs with --pace so that every wait (play-out, turn
// timer) is shortened; each simulated player waits for the last action to play out, as the game does,
// before it chooses. Every turn list is checked against the player's own copy of the battle.
//
// Prints: connections held, matches per second, the time from a FINGER_MOVE_REQ to its echo (p50,
// p99), the server's memory and CPU, and how long its threads waited for a core (a shared machine's
// other work shows there).
//
// With --peer the same number of connections then drive a paced peer in the same run (bench/PacedPeer.h:
// a minimal Asio server answering each move and purchase to both players of a pair, as the server does,
// on as many threads, at the per-connection rates the server run saw); server and peer take turns --runs
// times, and the p99s (as the clients read the answers, and as the answers reached their sockets) are
// printed side by side with their ratio against the aim.
//
// With --knee it plays ever more matches at once, each step --seconds long, with each number of server
// network threads in --knee-threads, and prints the match count where p99 first passes 5 ms (and
// stays past it at the next step).
//
// With --watchers N (the server's --max-watchers) as many watchers as N per match connect from
// 127.1.0.0 ... (bench/WatcherCrowd.h), each watching a match from the lobby's list to its end and then
// another; --compare-watchers N plays without watchers and with N per match in turns, --runs times each,
// and prints the players' p99 of each run and the least, median and most of each side. It needs the
// server, the players and the watchers' clients each on CPUs of their own (--watcher-cpus).
//
// With --hold N it plays nothing: it opens N connections from 127.0.0.2, 127.0.0.3 ... (60 per
// address), each sending one message the server refuses, holds them, closes them all, twice, and prints
// the server's memory before, with all of them open and after they closed.
//
//   bench/bench_server_load [--players 2000] [--seconds 20] [--pace 20] [--threads 4]
//                           [--network-threads N] [--peer --runs 3] [--knee --knee-threads 1,4]
//                           [--hold 18000] [--server build/bin/ninefold-server]
//                           [--watchers 20 | --compare-watchers 20 --runs 3] [--watch-threads N]
//                           [--server-cpus 0-6 --player-cpus 7-14 --watcher-cpus 12-14]
//
// With --server-cpus, --player-cpus and --watcher-cpus the server (and the paced peer), the simulated
// players and the watchers' clients each keep to their own CPUs, so that none takes another's cores.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "ArrivalRead.h"
#include "CpuList.h"
#include "CpuTime.h"
#include "Outbox.h"
#include "PacedPeer.h"
#include "WatcherCrowd.h"
#include "battle/rules/ActionTiming.h"
#include "heroes/tables/SkillTable.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"
#include "server/match/BattleModel.h"
#include "server/match/MatchPackets.h"

namespace {

using Clock = std::chrono::steady_clock;
using server::BattleModel;
using server::TurnList;

// Connections per source address: the server takes at most 64 from one, so the players spread over
// 127.0.0.2, 127.0.0.3 ...
constexpr uint32_t kPlayersPerAddress = 60;

struct Settings {
    int players = 2000;
    int hold = 0;
    double seconds = 20;
    double pace = 20;
    int threads = 4;
    int network_threads = 0;  // the server's; 0: its default
    int watch_threads = 0;    // the server's threads for watchers; 0: its default
    // Watchers per match (the server's --max-watchers): that many per match of the players watch.
    int watchers = 0;
    std::string server;
    // Where the server (and the paced peer) and the simulated players run; any CPU when not given.
    std::optional<cpu_set_t> server_cpus;
    std::optional<cpu_set_t> player_cpus;
    // Where the watchers' clients run; the players' CPUs when not given.
    std::optional<cpu_set_t> watcher_cpus;
};

// ---- the server process ------------------------------------------------------------------------------

class ServerChild {
  public:
    bool Start(const Settings& settings) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-load-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        folder_ = pattern;
        int err[2];
        if (pipe(err) != 0) return false;
        const std::string pace = std::to_string(settings.pace);
        const std::string db = folder_ + "/load.db";
        const std::string most = std::to_string(std::max(settings.players, settings.hold) +
                                                settings.watchers * settings.players / 2 + 1000);
        std::vector<std::string> args = {settings.server,
                                         "--match-only",
                                         "--match-port",
                                         "0",
                                         "--pace",
                                         pace,
                                         "--db",
                                         db,
                                         "--max-connections",
                                         most};
        if (settings.watchers > 0) {
            args.push_back("--max-watchers");
            args.push_back(std::to_string(settings.watchers));
        }
        if (settings.network_threads > 0) {
            args.push_back("--network-threads");
            args.push_back(std::to_string(settings.network_threads));
        }
        if (settings.watch_threads > 0) {
            args.push_back("--watch-threads");
            args.push_back(std::to_string(settings.watch_threads));
        }
        pid_ = fork();
        if (pid_ == 0) {
            if (settings.server_cpus) PinTo(*settings.server_cpus);
            dup2(err[1], 2);
            close(err[0]);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(args[0].c_str(), argv.data());
            _exit(127);
        }
        close(err[1]);
        // Read the log until the port is known; keep draining it afterwards so the server never blocks.
        FILE* log = fdopen(err[0], "r");
        char line[1024];
        while (fgets(line, sizeof line, log) != nullptr) {
            const std::string text = line;
            const auto at = text.find("match server listening on ");
            if (at != std::string::npos)
                port_ = static_cast<uint16_t>(std::stoi(text.substr(text.rfind(':') + 1)));
            if (text.find("[info] ready") != std::string::npos) break;
            if (text.find("[error]") != std::string::npos) std::fputs(line, stderr);
        }
        drain_ = std::thread([log] {
            char rest[4096];
            while (fgets(rest, sizeof rest, log) != nullptr) {
                if (std::string(rest).find("[error]") != std::string::npos) std::fputs(rest, stderr);
            }
            fclose(log);
        });
        return port_ != 0;
    }

    // VmRSS and VmHWM of the server, in MB.
    std::pair<double, double> Memory() const {
        // Read word by word: the number after each key is in kB, so 51200 becomes 50 MB. If the
        // process is gone, both values stay 0.
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string key;
        double rss = 0, peak = 0;
        while (status >> key) {
            if (key == "VmRSS:") status >> rss;
            if (key == "VmHWM:") status >> peak;
        }
        return {rss / 1024.0, peak / 1024.0};
    }

    // CPU time the server has used so far, in seconds (user + system).
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string field;
        double ticks = 0;
        // Fields 14 and 15 are user and system time in clock ticks; with 100 ticks a second, 150
        // and 50 make 2 s. Counting by words needs field 2, the program name in brackets, to
        // contain no space.
        for (int i = 1; i <= 15 && stat >> field; ++i)
            if (i == 14 || i == 15) ticks += std::stod(field);
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Nanoseconds the server's threads have run and have waited, ready, for a core (from schedstat): on a
    // shared machine the second says whether the server had the cores it wanted.
    std::pair<double, double> RunAndWait() const {
        double run = 0, wait = 0;
        std::error_code error;
        for (const auto& task :
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
            std::ifstream stat(task.path() / "schedstat");
            double task_run = 0, task_wait = 0;
            if (stat >> task_run >> task_wait) {
                run += task_run;
                wait += task_wait;
            }
        }
        return {run, wait};
    }

    // The order matters: the signal makes the server exit, its exit closes the pipe, and only then
    // can the drain thread end and be joined. The folder goes last, when the database is no longer
    // in use. Returns the server's exit code, or -1 if it never started or was ended by a signal.
    int Stop() {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        if (drain_.joinable()) drain_.join();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    uint16_t port() const { return port_; }

  private:
    std::string folder_;
    // Stop checks for this value, since kill with -1 would signal every process the user may
    // reach.
    pid_t pid_ = -1;
    uint16_t port_ = 0;
    std::thread drain_;
};

// ---- simulated players ---------------------------------------------------------------------------------

struct Stats {
    std::atomic<int64_t> connected{0};  // past the version check, not yet closed
    std::atomic<int64_t> matches{0};    // finished, counted once (by user number 1)
    std::atomic<int64_t> problems{0};   // lists or echoes the rules disagree with
    std::atomic<int64_t> refused{0};    // connections the server closed or refused
    std::atomic<int64_t> moves{0};      // sent
    std::atomic<int64_t> buys{0};       // sent, each just before a move
    std::mutex latency_mutex;
    std::vector<uint32_t> latency_us;
};

struct Worker {
    asio::io_context io;
    Stats* stats = nullptr;
    std::atomic<bool>* running = nullptr;
    uint16_t port = 0;
    double pace = 1;
    std::vector<uint32_t> latency_us;  // this thread's samples, merged at the end
    std::vector<uint32_t> arrival_us;  // the same moves, to the echo's arrival at the socket
};

// The size is recorded before the bytes are copied out, so the copy carries it. The packet is then
// handed back and must not be used again; the returned vector is independent and can wait in a
// write queue.
std::vector<uint8_t> Bytes(const std::shared_ptr<Korvid::CPacket>& packet) {
    packet->record_size();
    const auto written = packet->written();
    std::vector<uint8_t> bytes(written.begin(), written.end());
    Korvid::CPacket::destroy(packet);
    return bytes;
}

template <typename Described>
std::vector<uint8_t> Message(const Described& message) {
    return Bytes(protocol::Build(message));
}

class SimPlayer : public std::enable_shared_from_this<SimPlayer> {
  public:
    SimPlayer(Worker& worker, uint32_t slot, uint32_t seed)
        : worker_(worker), slot_(slot), socket_(worker.io), timer_(worker.io), random_(seed) {}

    void Start() {
        asio::error_code error;
        socket_.open(asio::ip::tcp::v4(), error);
        const asio::ip::address_v4 source(0x7F000002u + slot_ / kPlayersPerAddress);
        socket_.bind({source, 0}, error);
        if (error) return Retry();
        socket_.async_connect({asio::ip::make_address_v4("127.0.0.1"), worker_.port},
                              [self = shared_from_this()](const asio::error_code& e) {
                                  if (e) return self->Retry();
                                  self->socket_.set_option(asio::ip::tcp::no_delay(true));
                                  bench::StampArrivals(self->socket_);
                                  protocol::MatchVersionCheck check;
                                  check.name = "sim" + std::to_string(self->slot_);
                                  check.ranking = -1;
                                  check.serial = static_cast<int32_t>(self->slot_ + 1);
                                  self->Write(Message(check));
                                  self->Read();
                              });
    }

  private:
    // Counts a refusal and tries again after 200 ms. Once the run is over it does nothing, so the
    // late errors of shutdown are not counted.
    void Retry() {
        if (!worker_.running->load()) return;
        worker_.stats->refused++;
        timer_.expires_after(std::chrono::milliseconds(200));
        timer_.async_wait([self = shared_from_this()](const asio::error_code&) { self->Again(); });
    }

    // The game connects again for its next match.
    void Again() {
        if (!worker_.running->load()) return;
        // The new seed is drawn from the old generator, so the next match gets other heroes and
        // moves than this one.
        auto next = std::make_shared<SimPlayer>(worker_, slot_, static_cast<uint32_t>(random_()));
        next->Start();
    }

    // Works once: closed_ keeps the connected count from dropping twice. Closing the socket ends
    // the pending read with an error, and closed_ then tells Read that the end came from this
    // side.
    void Close() {
        if (closed_) return;
        closed_ = true;
        if (admitted_) worker_.stats->connected--;
        asio::error_code ignored;
        socket_.close(ignored);
        timer_.cancel();
    }

    void Lost() {
        const bool ours = closed_;
        Close();
        if (!ours) {
            // The server ended the connection before the match did: count it and start over.
            if (!done_) worker_.stats->refused++;
            Again();
        }
    }

    void Read() {
        socket_.async_wait(asio::socket_base::wait_read, [self =
                                                              shared_from_this()](const asio::error_code& e) {
            if (e) return self->Lost();
            for (;;) {
                std::error_code error;
                const std::ptrdiff_t n =
                    bench::ReadWithArrival(self->socket_, self->chunk_, self->arrival_ns_, error);
                if (n < 0 && error == asio::error::would_block) break;
                if (n <= 0) return self->Lost();
                self->buffer_.insert(self->buffer_.end(), self->chunk_.begin(), self->chunk_.begin() + n);
                size_t at = 0;
                while (self->buffer_.size() - at >= 2) {
                    const auto size = static_cast<size_t>(self->buffer_[at] | (self->buffer_[at + 1] << 8));
                    if (self->buffer_.size() - at < size + 2) break;
                    self->OnMessage(std::span<const uint8_t>(self->buffer_.data() + at, size + 2));
                    at += size + 2;
                    if (self->closed_) return;
                }
                self->buffer_.erase(self->buffer_.begin(),
                                    self->buffer_.begin() + static_cast<std::ptrdiff_t>(at));
            }
            self->Read();
        });
    }

    void Write(const std::vector<uint8_t>& bytes) {
        if (!closed_) outbox_.Send(socket_, bytes, shared_from_this());
    }

    void OnMessage(std::span<const uint8_t> bytes) {
        Korvid::CPacket packet(bytes, {});
        const auto protocol = static_cast<PROTOCOL>(packet.pop_protocol_id());
        switch (protocol) {
            case PROTOCOL::PROGRAM_VER_REQ:
                if (const auto answer = protocol::Read<protocol::VersionResult>(packet);
                    !answer || answer->result != 1) {
                    worker_.stats->problems++;
                    return Close();
                }
                admitted_ = true;
                worker_.stats->connected++;
                return Write(SearchMessage());
            case PROTOCOL::ROOM_CONNECTED_REQ:
                return OnConnected(packet);
            case PROTOCOL::TURN_HEROLIST_REG:
                return OnList(packet);
            case PROTOCOL::FINGER_MOVE_REQ:
                return OnMove(packet);
            case PROTOCOL::BUY_ITEM_REG:
                if (const auto buy = protocol::Read<protocol::BuyItem>(packet); buy && replica_)
                    replica_->ApplyBuy(buy->item);
                return;
            case PROTOCOL::EXIT_USER_REQ:
                return EndMatch();
            default:
                return;  // lobby lists and chat
        }
    }

    std::vector<uint8_t> SearchMessage() {
        // Five random heroes on five distinct floors.
        std::array<uint8_t, 9> floors{0, 1, 2, 3, 4, 5, 6, 7, 8};
        std::shuffle(floors.begin(), floors.end(), random_);
        protocol::RoomWaiting waiting;
        roster_.clear();
        for (int i = 0; i < 5; ++i) {
            const auto kind = static_cast<uint8_t>(1 + random_() % 17);
            roster_.emplace_back(FromInt<HEROTYPE>(kind), floors[static_cast<size_t>(i)]);
            waiting.roster.push_back({kind, floors[static_cast<size_t>(i)]});
        }
        return Message(waiting);
    }

    void OnConnected(Korvid::CPacket& packet) {
        const auto connected = protocol::Read<protocol::RoomConnected>(packet);
        if (!connected) {
            worker_.stats->problems++;
            return;
        }
        user_number_ = connected->own_usernum;
        const server::Roster opponent = server::RosterOf(connected->opponent_roster);
        if (user_number_ == 1) {
            replica_.emplace(roster_, opponent);
        } else {
            replica_.emplace(opponent, roster_);
        }
    }

    // User numbers 1 and 2 become the model's players 0 and 1.
    uint8_t me() const { return static_cast<uint8_t>(user_number_ - 1); }

    // Each list has to match what the replica works out. The first gives the opening order, one
    // after a move must equal the outcome OnMove stored, one closed by a time-out is tried as a
    // missed turn and then as a forfeit, and any other must equal the replica's final list. After
    // that the player ends the match, waits, or plans its turn.
    void OnList(Korvid::CPacket& packet) {
        if (!replica_) return;
        const auto list = server::ReadTurnList(packet);
        if (!list) {
            worker_.stats->problems++;
            return;
        }
        if (!opened_) {
            // The opening order is taken from the server: each entry is turned into a hero id by
            // player, floor and kind. Starting the replica in that order must then give the very
            // same list.
            std::vector<size_t> order;
            for (const server::TurnEntry& entry : list->entries)
                for (size_t id : replica_->HeroesAt(entry.player, entry.floor))
                    if (replica_->heroes()[id].kind == entry.kind) order.push_back(id);
            opened_ = true;
            if (replica_->Start(order) != *list) worker_.stats->problems++;
        } else if (expected_) {
            if (*expected_ != *list) worker_.stats->problems++;
            // Cleared so that a later list that follows no move takes one of the branches below.
            expected_.reset();
        } else if (list->closing == server::kClosingTimeOut) {
            // Tried on copies, so the replica moves on only with an outcome that matches the
            // server's list.
            auto copy = *replica_;
            if (copy.TimeOut() == *list) {
                replica_->TimeOut();
            } else {
                for (uint8_t loser = 0; loser < 2; ++loser) {
                    auto forfeit = *replica_;
                    if (forfeit.Forfeit(loser) == *list) replica_->Forfeit(loser);
                }
            }
        } else if (replica_->Final() != *list) {
            worker_.stats->problems++;
        }
        // A list without heroes for one of the sides means that the battle is over.
        bool mine = false;
        bool theirs = false;
        for (const server::TurnEntry& entry : list->entries)
            (entry.player == me() ? mine : theirs) = true;
        if (!mine || !theirs) return EndMatch();
        if (replica_->ActingPlayer() == me()) {
            // Act once the last action has played out here.
            timer_.expires_at(std::max(Clock::now(), action_end_));
            // Setting a new expiry cancels an older wait, whose handler then gets an error and
            // does nothing, so no two turns are planned at once.
            timer_.async_wait([self = shared_from_this()](const asio::error_code& e) {
                if (!e && !self->closed_) self->Act();
            });
        }
    }

    void OnMove(Korvid::CPacket& packet) {
        if (!replica_) return;
        const auto move = protocol::Read<protocol::FingerMove>(packet);
        if (!move) {
            worker_.stats->problems++;
            return;
        }
        const uint8_t skill = move->skill;
        const uint8_t floor = move->floor;
        if (waiting_echo_) {
            waiting_echo_ = false;
            worker_.latency_us.push_back(static_cast<uint32_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - move_sent_).count()));
            worker_.arrival_us.push_back(
                static_cast<uint32_t>(std::max<int64_t>(0, arrival_ns_ - move_sent_ns_) / 1000));
        }
        const auto acting = replica_->ActingPlayer();
        if (!acting || !replica_->CheckMove(*acting, skill, floor).empty()) {
            worker_.stats->problems++;
            return;
        }
        const server::ActionOutcome outcome = replica_->ApplyMove(skill, floor);
        expected_ = outcome.list;
        action_end_ = Clock::now() +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                          rules::ExpectedActionSeconds(outcome.anim, outcome.target_count) / worker_.pace));
        for (size_t hero : outcome.died) {
            const server::ModelHero& fallen = replica_->heroes()[hero];
            Write(Message(protocol::DeathReport{static_cast<uint8_t>(fallen.player == me() ? 0 : 1),
                                                static_cast<uint8_t>(fallen.floor)}));
        }
    }

    void Act() {
        if (!replica_ || replica_->ActingPlayer() != me()) return;
        std::vector<std::pair<uint8_t, uint8_t>> strikes, others;
        for (uint8_t skill = 0; skill < 4; ++skill) {
            const auto floors = replica_->SelectableFloors(me(), skill);
            for (uint8_t floor = 0; floor < 9; ++floor)
                if (floors[floor]) (skill == 1 ? strikes : others).emplace_back(skill, floor);
        }
        const auto& pool = (!strikes.empty() && (others.empty() || random_() % 4 != 0)) ? strikes : others;
        if (pool.empty()) return;
        const auto [skill, floor] = pool[random_() % pool.size()];
        if (random_() % 4 == 0) {
            const auto item = static_cast<uint8_t>(random_() % 30);
            if (replica_->CheckBuy(me(), item).empty()) {
                Write(Message(protocol::BuyItem{item}));
                worker_.stats->buys++;
            }
        }
        const Skilldata data = rules::GetSkillData(replica_->heroes()[*replica_->acting()].kind, skill, {});
        const auto team = static_cast<uint8_t>(data.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR ? 1 : 0);
        const auto move = Message(protocol::FingerMove{skill, team, floor});
        worker_.stats->moves++;
        move_sent_ = Clock::now();
        move_sent_ns_ = bench::RealtimeNs();
        waiting_echo_ = true;
        Write(move);
    }

    // Both a final list and EXIT_USER_REQ lead here, so done_ keeps the match from counting twice.
    // Only user 1 counts it, since the other side may be simulated too. The next player is posted
    // and not started directly, so the running handler finishes first.
    void EndMatch() {
        if (done_) return;
        done_ = true;
        if (user_number_ == 1) worker_.stats->matches++;
        Close();
        asio::post(worker_.io, [self = shared_from_this()] { self->Again(); });
    }

    Worker& worker_;
    uint32_t slot_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    std::mt19937 random_;
    std::array<uint8_t, 4096> chunk_{};
    std::vector<uint8_t> buffer_;
    bench::Outbox outbox_;
    bool closed_ = false;
    bool admitted_ = false;
    bool done_ = false;
    server::Roster roster_;
    uint8_t user_number_ = 3;
    std::optional<BattleModel> replica_;
    bool opened_ = false;
    std::optional<TurnList> expected_;
    Clock::time_point action_end_{};
    Clock::time_point move_sent_{};
    int64_t move_sent_ns_ = 0;  // CLOCK_REALTIME, as the arrival stamps are
    int64_t arrival_ns_ = 0;    // of the bytes being handled
    bool waiting_echo_ = false;
};

// Raises the soft limit to the hard one, since each player takes a descriptor here and another in
// the server. If that fails, the run goes on with the old limit.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The --hold run: the server's memory around `count` connections opened and closed, twice.
int HoldConnections(ServerChild& child, int count) {
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::seconds(3)); };
    settle();
    const double before = child.Memory().first;
    std::printf("server memory before     rss %.1f MB\n", before);
    const auto refused = Message(protocol::TurnSkip{});
    int failures = 0;
    for (int round = 1; round <= 2; ++round) {
        asio::io_context io;
        std::vector<asio::ip::tcp::socket> sockets;
        sockets.reserve(static_cast<size_t>(count));
        const auto opening = Clock::now();
        for (int i = 0; i < count; ++i) {
            asio::ip::tcp::socket socket(io);
            std::error_code error;
            socket.open(asio::ip::tcp::v4(), error);
            const asio::ip::address_v4 source(0x7F000002u + static_cast<uint32_t>(i) / kPlayersPerAddress);
            if (!error) socket.bind({source, 0}, error);
            if (!error) socket.connect({asio::ip::address_v4::loopback(), child.port()}, error);
            if (!error) asio::write(socket, asio::buffer(refused), error);
            if (error) {
                ++failures;
                continue;
            }
            sockets.push_back(std::move(socket));
        }
        settle();
        const double open = child.Memory().first;
        std::printf("round %d                  %zu connections open in %.1f s: rss %.1f MB\n", round,
                    sockets.size(), std::chrono::duration<double>(Clock::now() - opening).count(), open);
        sockets.clear();
        settle();
        std::printf("round %d                  all closed: rss %.1f MB\n", round, child.Memory().first);
    }
    const auto [rss, peak] = child.Memory();
    std::printf("server memory after      rss %.1f MB (%+.1f MB against before), peak %.1f MB\n", rss,
                rss - before, peak);
    std::printf("connections not made     %d\n", failures);
    const int exit_code = child.Stop();
    std::printf("server exit code         %d\n", exit_code);
    return failures == 0 && exit_code == 0 ? 0 : 1;
}

// Takes the sample at the index rounded down: with 1001 samples, 0.5 gives index 500 and 1.0 the
// largest. nth_element reorders the caller's vector, which leaves later calls correct.
// Microseconds come back as milliseconds.
double Percentile(std::vector<uint32_t>& samples, double fraction) {
    if (samples.empty()) return 0;
    const auto at = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at] / 1000.0;
}

struct LoadFigures {
    double warmup = 0;
    int64_t held_min = 0, held_max = 0;
    double held_mean = 0;
    double measured = 0;
    int64_t matches = 0;
    std::vector<uint32_t> latency;
    double p50 = 0, p90 = 0, p99 = 0, p999 = 0, max = 0;
    // From a move to its echo's arrival at the player's socket, before the player's thread read it.
    double arrival_p50 = 0, arrival_p99 = 0;
    double cpu = 0;
    double players_cpu = 0;  // this process's: the simulated players
    double waiting = 0;      // share of the server threads' ready time spent waiting for a core
    double rss = 0, rss_max = 0, peak = 0;
    int64_t problems = 0, refused = 0;
    double buys_per_move = 0;  // purchases the players sent just before a move
    int exit_code = -1;
    double watching_mean = 0;  // watchers watching, sampled like the connections held
    int64_t watcher_steps = 0, watchers_dropped = 0;
    double load_average = 0;  // the machine's, over the last minute, at the end
};

double LoadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    double one_minute = 0;
    loadavg >> one_minute;
    return one_minute;
}

// One run: starts the server, plays for settings.seconds after the warm-up, stops it.
std::optional<LoadFigures> RunLoad(const Settings& settings) {
    ServerChild child;
    if (!child.Start(settings)) {
        std::fprintf(stderr, "bench_server_load: could not start %s\n", settings.server.c_str());
        return std::nullopt;
    }
    Stats stats;
    std::atomic<bool> running{true};
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < settings.threads; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->stats = &stats;
        worker->running = &running;
        worker->port = child.port();
        worker->pace = settings.pace;
        workers.push_back(std::move(worker));
    }
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (auto& worker : workers)
        guards.push_back(asio::make_work_guard(worker->io));
    const auto start = Clock::now();
    for (int slot = 0; slot < settings.players; ++slot) {
        Worker& worker = *workers[static_cast<size_t>(slot % settings.threads)];
        asio::post(worker.io, [&worker, slot] {
            std::make_shared<SimPlayer>(worker, static_cast<uint32_t>(slot),
                                        static_cast<uint32_t>(slot) * 7919u + 1)
                ->Start();
        });
    }
    std::vector<std::thread> threads;
    for (auto& worker : workers)
        threads.emplace_back([&worker] { worker->io.run(); });
    std::optional<bench::WatcherCrowd> crowd;
    if (settings.watchers > 0)
        crowd.emplace(child.port(), settings.watchers * settings.players / 2,
                      std::max(1, settings.threads / 2),
                      settings.watcher_cpus ? &*settings.watcher_cpus : nullptr);

    // Warm up until everyone has connected once, then measure.
    int64_t held_min = INT64_MAX, held_max = 0, held_sum = 0, held_samples = 0;
    double rss_max = 0;
    const auto warm_deadline = start + std::chrono::seconds(60);
    const auto watchers_in = [&] {
        return !crowd || crowd->watching() >= settings.watchers * settings.players / 2 * 80 / 100;
    };
    while ((stats.connected.load() < settings.players * 95 / 100 || !watchers_in()) &&
           Clock::now() < warm_deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto warmed = Clock::now();
    const int64_t matches_at_warm = stats.matches.load();
    const double cpu_at_warm = child.CpuSeconds();
    const double players_cpu_at_warm = CpuSeconds();
    const auto [run_at_warm, wait_at_warm] = child.RunAndWait();
    for (auto& worker : workers)
        asio::post(worker->io, [&worker] {
            worker->latency_us.clear();
            worker->arrival_us.clear();
        });
    const auto end =
        warmed + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    const int64_t steps_at_warm = crowd ? crowd->steps() : 0;
    double watching_sum = 0;
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const int64_t held = stats.connected.load();
        held_min = std::min(held_min, held);
        held_max = std::max(held_max, held);
        held_sum += held;
        ++held_samples;
        if (crowd) watching_sum += static_cast<double>(crowd->watching());
        rss_max = std::max(rss_max, child.Memory().first);
    }
    LoadFigures figures;
    if (crowd) {
        figures.watching_mean = held_samples ? watching_sum / double(held_samples) : 0.0;
        figures.watcher_steps = crowd->steps() - steps_at_warm;
        figures.watchers_dropped = crowd->dropped();
        crowd.reset();
    }
    figures.load_average = LoadAverage();
    const double measured = std::chrono::duration<double>(Clock::now() - warmed).count();
    const int64_t matches = stats.matches.load() - matches_at_warm;
    const double cpu = child.CpuSeconds() - cpu_at_warm;
    const double players_cpu = CpuSeconds() - players_cpu_at_warm;
    const auto [run_at_end, wait_at_end] = child.RunAndWait();
    const double ready = (run_at_end - run_at_warm) + (wait_at_end - wait_at_warm);
    const auto [rss, peak] = child.Memory();

    running = false;
    guards.clear();
    for (auto& worker : workers)
        worker->io.stop();
    for (auto& thread : threads)
        thread.join();
    std::vector<uint32_t> latency, arrival;
    for (auto& worker : workers) {
        latency.insert(latency.end(), worker->latency_us.begin(), worker->latency_us.end());
        arrival.insert(arrival.end(), worker->arrival_us.begin(), worker->arrival_us.end());
    }
    workers.clear();
    figures.exit_code = child.Stop();
    figures.warmup = std::chrono::duration<double>(warmed - start).count();
    figures.held_min = held_min;
    figures.held_max = held_max;
    figures.held_mean = held_samples ? double(held_sum) / double(held_samples) : 0.0;
    figures.measured = measured;
    figures.matches = matches;
    figures.p50 = Percentile(latency, 0.50);
    figures.p90 = Percentile(latency, 0.90);
    figures.p99 = Percentile(latency, 0.99);
    figures.p999 = Percentile(latency, 0.999);
    figures.max = Percentile(latency, 1.0);
    figures.latency = std::move(latency);
    figures.arrival_p50 = Percentile(arrival, 0.50);
    figures.arrival_p99 = Percentile(arrival, 0.99);
    figures.cpu = cpu;
    figures.players_cpu = players_cpu;
    figures.waiting = ready > 0 ? (wait_at_end - wait_at_warm) / ready : 0.0;
    figures.rss = rss;
    figures.rss_max = rss_max;
    figures.peak = peak;
    figures.problems = stats.problems.load();
    figures.refused = stats.refused.load();
    figures.buys_per_move = double(stats.buys.load()) / double(std::max<int64_t>(stats.moves.load(), 1));
    return figures;
}

void PrintLoad(const Settings& settings, const LoadFigures& f) {
    std::printf("simulated players        %d on %d threads, server pace %g\n", settings.players,
                settings.threads, settings.pace);
    std::printf("warm-up                  %.1f s until %d%% had passed the version check\n", f.warmup, 95);
    std::printf("connections held         min %lld, mean %.0f, max %lld over %.1f s\n",
                static_cast<long long>(f.held_min), f.held_mean, static_cast<long long>(f.held_max),
                f.measured);
    std::printf("matches finished         %lld, %.1f per second\n", static_cast<long long>(f.matches),
                double(f.matches) / f.measured);
    std::printf("move to echo             p50 %.3f ms, p99 %.3f ms, max %.3f ms (%zu moves)\n", f.p50, f.p99,
                f.max, f.latency.size());
    std::printf(
        "server cpu               %.0f%% of one core; its threads waited for a core %.0f%% of the time "
        "they were ready\n",
        100.0 * f.cpu / f.measured, 100.0 * f.waiting);
    std::printf("simulated players cpu    %.0f%% of one core on %d threads\n",
                100.0 * f.players_cpu / f.measured, settings.threads);
    std::printf("server memory            rss %.1f MB (highest sampled %.1f MB), peak %.1f MB\n", f.rss,
                f.rss_max, f.peak);
    std::printf("disagreements            %lld with the rules, %lld connections refused or dropped\n",
                static_cast<long long>(f.problems), static_cast<long long>(f.refused));
    if (settings.watchers > 0)
        std::printf(
            "watchers                 %d per match allowed, %.0f watching on average, %lld steps to "
            "them, %lld dropped\n",
            settings.watchers, f.watching_mean, static_cast<long long>(f.watcher_steps),
            static_cast<long long>(f.watchers_dropped));
    std::printf("machine load             %.1f\n", f.load_average);
    std::printf("server exit code         %d\n", f.exit_code);
}

bool Sound(const LoadFigures& f) {
    return f.problems == 0 && f.exit_code == 0;
}

// What the server is measured against: the paced peer's p99 times this, at most.
constexpr double kPeerAim = 1.5;

struct PeerFigures {
    int connections = 0;
    int threads = 0;
    double rate = 0;
    double p50 = 0, p90 = 0, p99 = 0, p999 = 0, max = 0;
    double arrival_p50 = 0, arrival_p99 = 0;
    std::size_t moves = 0;
    double cpu = 0;          // the peer's threads', in cores
    double clients_cpu = 0;  // its clients' threads', in cores
};

// The server's threads for the match server's default: one per core it may run on.
int ServerThreads(const Settings& settings) {
    if (settings.network_threads > 0) return settings.network_threads;
    if (settings.server_cpus) return CPU_COUNT(&*settings.server_cpus);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The same connections against the paced peer, at the move and purchase rates the server run saw, with
// as many threads as the server's network threads, on the server's CPUs.
PeerFigures RunPeer(const Settings& settings, const LoadFigures& server) {
    PeerFigures figures;
    figures.connections = static_cast<int>(std::lround(server.held_mean / 2) * 2);
    figures.rate = double(server.latency.size()) / server.measured / std::max(server.held_mean, 1.0);
    figures.threads = ServerThreads(settings);
    // A move's answer is its echo (7 bytes) and a turn list of ten heroes (46 bytes), a purchase's its
    // echo (5 bytes), to both players.
    bench::PacedPeer peer(53, 5, figures.threads, settings.server_cpus ? &*settings.server_cpus : nullptr);
    bench::PeerTraffic traffic;
    traffic.connections = figures.connections;
    traffic.threads = settings.threads;
    traffic.moves_per_second = figures.rate;
    traffic.buys_per_move = server.buys_per_move;
    traffic.seconds = settings.seconds;
    const auto started = Clock::now();
    bench::PeerSamples samples = bench::DrivePeer(peer.port(), traffic);
    const double ran = std::chrono::duration<double>(Clock::now() - started).count();
    figures.cpu = peer.Stop() / ran;
    figures.clients_cpu = samples.cpu_seconds / ran;
    figures.arrival_p50 = Percentile(samples.arrival_us, 0.50);
    figures.arrival_p99 = Percentile(samples.arrival_us, 0.99);
    std::vector<uint32_t>& latency = samples.latency_us;
    figures.p50 = Percentile(latency, 0.50);
    figures.p90 = Percentile(latency, 0.90);
    figures.p99 = Percentile(latency, 0.99);
    figures.p999 = Percentile(latency, 0.999);
    figures.max = Percentile(latency, 1.0);
    figures.moves = latency.size();
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Spread(std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    char text[128];
    std::snprintf(text, sizeof text, "min %.3f%s, median %.3f%s, max %.3f%s", values.front(), unit,
                  values[values.size() / 2], unit, values.back(), unit);
    return text;
}

// The server and the paced peer in turns, `runs` times each; prints every run, the least, median and
// most of each side and of their ratio, and whether the median ratio meets the aim.
int ComparePeer(const Settings& settings, int runs) {
    // [0]: as the clients read the answers; [1]: as the answers reached the clients' sockets, which
    // leaves out the clients' own queues (the server's simulated players do more work per message than
    // the peer's clients, so their own queue is longer).
    std::vector<double> server_p99[2], peer_p99[2], ratio[2], load;
    bool sound = true;
    for (int run = 1; run <= runs; ++run) {
        const auto server = RunLoad(settings);
        if (!server) return 1;
        sound = sound && Sound(*server);
        if (run == 1) PrintLoad(settings, *server);
        const PeerFigures peer = RunPeer(settings, *server);
        if (run == 1) {
            std::printf(
                "paced peer               %d connections on %d threads, %.2f moves per second each, "
                "%.2f purchases per move\n",
                peer.connections, peer.threads, peer.rate, server->buys_per_move);
            std::printf(
                "paced peer cpu           %.0f%% of one core; its clients %.0f%% of one core on %d threads\n",
                100.0 * peer.cpu, 100.0 * peer.clients_cpu, settings.threads);
        }
        const double server_at[2] = {server->p99, server->arrival_p99};
        const double peer_at[2] = {peer.p99, peer.arrival_p99};
        for (int side = 0; side < 2; ++side) {
            server_p99[side].push_back(server_at[side]);
            peer_p99[side].push_back(peer_at[side]);
            ratio[side].push_back(peer_at[side] > 0 ? server_at[side] / peer_at[side] : 0.0);
        }
        load.push_back(std::max(server->load_average, LoadAverage()));
        std::printf(
            "run %d  held %.0f  read: server p50 %.3f p90 %.3f p99 %.3f p99.9 %.3f ms, peer p50 %.3f p90 "
            "%.3f "
            "p99 %.3f p99.9 %.3f ms, ratio %.2f  at the socket: server p50 %.3f p99 %.3f ms, peer p50 %.3f "
            "p99 %.3f ms, ratio %.2f  server cpu %.0f%%  load %.1f%s\n",
            run, server->held_mean, server->p50, server->p90, server->p99, server->p999, peer.p50, peer.p90,
            peer.p99, peer.p999, ratio[0].back(), server->arrival_p50, server->arrival_p99, peer.arrival_p50,
            peer.arrival_p99, ratio[1].back(), 100.0 * server->cpu / server->measured, load.back(),
            Sound(*server) ? "" : "  (disagreements)");
        std::fflush(stdout);
    }
    std::printf("machine load             %.1f to %.1f over %d runs\n",
                *std::min_element(load.begin(), load.end()), *std::max_element(load.begin(), load.end()),
                runs);
    const char* names[2] = {"as read", "at the socket"};
    for (int side = 0; side < 2; ++side) {
        std::printf("%-13s server p99  %s\n", names[side], Spread(server_p99[side], " ms").c_str());
        std::printf("%-13s peer p99    %s\n", names[side], Spread(peer_p99[side], " ms").c_str());
        std::printf("%-13s ratio       %s\n", names[side], Spread(ratio[side], "").c_str());
        const double median = Median(ratio[side]);
        std::printf(
            "%-13s aim         server p99 at most %.1f x the peer's: %s (median %.2f, %.0f%% of the "
            "allowed)\n",
            names[side], kPeerAim, median <= kPeerAim ? "met" : "NOT met", median, 100.0 * median / kPeerAim);
    }
    return sound ? 0 : 1;
}

// The players' p99 without watchers and with `watchers` per match, in turns, `runs` times each; prints
// every run and the least, median and most of each.
int CompareWatchers(Settings settings, int watchers, int runs) {
    std::printf(
        "server on CPUs %s, simulated players on %s, watchers' clients on %s, the same in every run: the "
        "players' p99 with watchers is the server's and the kernel's cost of the watchers, not their "
        "clients' hold on the players' cores\n",
        CpuListText(*settings.server_cpus).c_str(), CpuListText(*settings.player_cpus).c_str(),
        CpuListText(*settings.watcher_cpus).c_str());
    std::vector<double> p99[2];
    bool sound = true;
    for (int run = 0; run < runs; ++run) {
        for (int with = 0; with < 2; ++with) {
            settings.watchers = with ? watchers : 0;
            const auto figures = RunLoad(settings);
            if (!figures) return 1;
            sound = sound && Sound(*figures);
            p99[with].push_back(figures->p99);
            std::printf(
                "run %d  watchers %2d  watching %6.0f  held %6.0f  p50 %7.3f ms  p99 %7.3f ms  at the socket "
                "p99 "
                "%7.3f ms  moves %zu  steps to watchers %lld  dropped %lld  load %.1f%s\n",
                run + 1, settings.watchers, figures->watching_mean, figures->held_mean, figures->p50,
                figures->p99, figures->arrival_p99, figures->latency.size(),
                static_cast<long long>(figures->watcher_steps),
                static_cast<long long>(figures->watchers_dropped), figures->load_average,
                Sound(*figures) ? "" : "  (disagreements)");
            std::fflush(stdout);
        }
    }
    for (int with = 0; with < 2; ++with) {
        auto& values = p99[with];
        std::sort(values.begin(), values.end());
        std::printf("p99 with %2d watchers per match: min %.3f ms, median %.3f ms, max %.3f ms\n",
                    with ? watchers : 0, values.front(), values[values.size() / 2], values.back());
    }
    if (p99[0][p99[0].size() / 2] > 0)
        std::printf("median p99 with / without watchers: %.2f\n",
                    p99[1][p99[1].size() / 2] / p99[0][p99[0].size() / 2]);
    return sound ? 0 : 1;
}

// Ever more matches at once with each thread count; the knee is the first count whose p99 passes 5 ms
// and stays past it at the next step.
int RunKnee(Settings settings, const std::vector<int>& thread_counts, int step) {
    std::vector<std::pair<int, int>> knees;
    for (int threads : thread_counts) {
        settings.network_threads = threads;
        int knee = 0;
        for (int matches = step; matches * 2 <= 40000; matches += step) {
            settings.players = matches * 2;
            const auto figures = RunLoad(settings);
            if (!figures) return 1;
            std::printf(
                "threads %d  matches %5d  held %6.0f  p50 %7.3f ms  p99 %7.3f ms  moves %zu  cpu %.0f%%  "
                "waited %.0f%%  players' cpu %.0f%%%s\n",
                threads, matches, figures->held_mean, figures->p50, figures->p99, figures->latency.size(),
                100.0 * figures->cpu / figures->measured, 100.0 * figures->waiting,
                100.0 * figures->players_cpu / figures->measured, Sound(*figures) ? "" : "  (disagreements)");
            std::fflush(stdout);
            // One step over 5 ms on a busy machine may be a stall elsewhere: the knee is the first of two
            // in a row (or where the players can no longer all be held).
            const bool past = figures->p99 > 5.0 || figures->held_mean < 0.9 * settings.players;
            if (past && knee != 0) break;
            knee = past ? matches : 0;
        }
        knees.emplace_back(threads, knee);
        std::printf("knee with %d network thread%s: %d matches\n", threads, threads == 1 ? "" : "s", knee);
    }
    if (knees.size() >= 2 && knees.front().second > 0)
        std::printf("knee ratio %d / %d threads: %.2f\n", knees.back().first, knees.front().first,
                    double(knees.back().second) / double(knees.front().second));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    settings.server =
        (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin/ninefold-server")
            .string();
    CLI::App app{"Load generator for ninefold-server (loopback only)", "bench_server_load"};
    app.add_option("--players", settings.players, "Simulated players (two per match)")->capture_default_str();
    app.add_option("--seconds", settings.seconds, "How long to play")->capture_default_str();
    app.add_option("--pace", settings.pace, "The server's --pace")->capture_default_str();
    app.add_option("--threads", settings.threads, "Threads of the simulated players")->capture_default_str();
    app.add_option("--network-threads", settings.network_threads,
                   "The server's --network-threads (0: its default)")
        ->capture_default_str();
    app.add_option("--watch-threads", settings.watch_threads,
                   "The server's threads for watchers' connections (0: its default)")
        ->capture_default_str();
    app.add_option("--server", settings.server, "The server program")->capture_default_str();
    app.add_option("--hold", settings.hold,
                   "Only open this many connections, close them and report the server's memory")
        ->check(CLI::Range(0, 60000));
    bool peer = false;
    app.add_flag("--peer", peer, "Then drive the paced peer with the same connections and compare");
    bool knee = false;
    std::vector<int> knee_threads{1, 4};
    int knee_step = 250;
    app.add_flag("--knee", knee, "Find the match count where p99 passes 5 ms");
    app.add_option("--knee-threads", knee_threads, "Server network threads to find the knee with")
        ->delimiter(',');
    app.add_option("--knee-step", knee_step, "Matches added per step")->check(CLI::PositiveNumber);
    std::string server_cpus, player_cpus, watcher_cpus;
    app.add_option("--server-cpus", server_cpus, "CPUs of the server and the paced peer (as taskset: 0-6)");
    app.add_option("--player-cpus", player_cpus, "CPUs of the simulated players (as taskset: 7-14)");
    app.add_option("--watcher-cpus", watcher_cpus,
                   "CPUs of the watchers' clients (as taskset: 12-14; the players' when not given)");
    app.add_option("--watchers", settings.watchers,
                   "Watchers per match (the server's --max-watchers): that many per match watch")
        ->check(CLI::Range(0, 100));
    int compare_watchers = 0;
    int runs = 3;
    app.add_option("--compare-watchers", compare_watchers,
                   "Runs without watchers and with this many per match in turns, and compares the p99s")
        ->check(CLI::Range(1, 100));
    app.add_option("--runs", runs, "Runs of each side with --compare-watchers and --peer")
        ->check(CLI::Range(1, 20));
    CLI11_PARSE(app, argc, argv);
    for (auto [text, cpus] :
         {std::pair{&server_cpus, &settings.server_cpus}, std::pair{&player_cpus, &settings.player_cpus},
          std::pair{&watcher_cpus, &settings.watcher_cpus}}) {
        if (text->empty()) continue;
        *cpus = ParseCpuList(*text);
        if (!*cpus) {
            std::fprintf(stderr, "bench_server_load: \"%s\" is not a list of CPUs (as in 0-5,8)\n",
                         text->c_str());
            return 2;
        }
    }
    // Every thread started from here on (and the server, until it pins itself) keeps to these.
    if (settings.player_cpus && !PinTo(*settings.player_cpus)) {
        std::fprintf(stderr, "bench_server_load: cannot keep to the CPUs %s\n", player_cpus.c_str());
        return 2;
    }
    settings.players = std::clamp(settings.players, 2, 40000);
    settings.seconds = std::clamp(settings.seconds, 1.0, 600.0);
    settings.threads = std::clamp(settings.threads, 1, 64);

    RaiseOpenFileLimit();  // the server inherits the raised limit
    std::signal(SIGPIPE, SIG_IGN);
    Korvid::CPacketBufferManager::initialize(1024);
    if (settings.hold > 0) {
        ServerChild child;
        if (!child.Start(settings)) {
            std::fprintf(stderr, "bench_server_load: could not start %s\n", settings.server.c_str());
            return 1;
        }
        return HoldConnections(child, settings.hold);
    }
    if (knee) return RunKnee(settings, knee_threads, knee_step);
    if (compare_watchers > 0) {
        // Thousands of watchers' clients on the players' or the server's cores would measure the
        // benchmark itself.
        const bool apart = settings.server_cpus && settings.player_cpus && settings.watcher_cpus &&
                           !CpusOverlap(*settings.server_cpus, *settings.player_cpus) &&
                           !CpusOverlap(*settings.server_cpus, *settings.watcher_cpus) &&
                           !CpusOverlap(*settings.player_cpus, *settings.watcher_cpus);
        if (!apart) {
            std::fprintf(stderr,
                         "bench_server_load: --compare-watchers needs --server-cpus, --player-cpus and "
                         "--watcher-cpus, none sharing a CPU with another\n");
            return 2;
        }
        return CompareWatchers(settings, compare_watchers, runs);
    }
    if (peer) return ComparePeer(settings, runs);
    const auto figures = RunLoad(settings);
    if (!figures) return 1;
    PrintLoad(settings, *figures);
    return Sound(*figures) ? 0 : 1;
}
