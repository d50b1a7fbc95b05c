// The lobby at scale: fills a temporary database with many players through the storage layer, starts
// the lobby server in this process on loopback, and measures over the real wire
//   - MY_RANK_REQ and RANK_LIST_REQ (p50/p99) for players anywhere in the ranking, and the same
//     questions handled on the storage directly (the server's own work, without the wire),
//   - normal clients' lobby visits (the version check and the own position) alone, during a ranking
//     flood from one address, during a harder one from many addresses and during a flood of result
//     reports, each compared with the visits alone measured in the same run,
//   - how long a stop takes in the middle of the result flood, and whether every report was stored.
// Every phase is bounded in time; everything stays on 127.0.0.0/8.
//
//   build/bench/bench_lobby_rank [--players 1000000] [--seconds 5]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RankFill.h"
#include "base/log.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "protocol/PROTOCOL.h"
#include "server/lobby/LobbyServer.h"
#include "server/lobby/LobbyService.h"
#include "server/storage/SqliteStatement.h"
#include "server/storage/SqliteStorage.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr double kRankAimMs = 2.0;

struct Settings {
    int players = 1000000;
    double seconds = 5;
    double rank_budget = 20;
};

template <typename... Fields>
std::vector<uint8_t> Message(PROTOCOL protocol, Fields... fields) {
    auto packet = Korvid::CPacket::create(ToProtocolId(protocol));
    (packet->push(fields), ...);
    packet->record_size();
    const auto written = packet->written();
    std::vector<uint8_t> bytes(written.begin(), written.end());
    Korvid::CPacket::destroy(packet);
    return bytes;
}

std::vector<uint8_t> VersionCheck() {
    return Message(PROTOCOL::PROGRAM_VER_REQ, int16_t{4096});
}

// One blocking loopback connection from a chosen source address.
class WireClient {
  public:
    WireClient() = default;
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;
    ~WireClient() { Close(); }

    bool Connect(uint32_t source, uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        const int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(source);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) return false;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(0x7F000001u);
        return connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    bool Send(const std::vector<uint8_t>& bytes) const {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The protocol id of the next whole message, or -1 when none came in time or the connection ended.
    int Next(Clock::duration timeout) {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            if (inbox_.size() >= 4) {
                const std::size_t size = static_cast<std::size_t>(inbox_[0] | (inbox_[1] << 8)) + 2;
                if (inbox_.size() >= size) {
                    const int id = static_cast<int16_t>(inbox_[2] | (inbox_[3] << 8));
                    inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(size));
                    return id;
                }
            }
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            if (left < 0) return -1;
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left)) <= 0) return -1;
            uint8_t chunk[8192];
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return -1;
            inbox_.insert(inbox_.end(), chunk, chunk + n);
        }
    }
    // Counts the whole messages that arrived, without waiting.
    int Drain() {
        int messages = 0;
        while (Next(Clock::duration::zero()) >= 0)
            ++messages;
        return messages;
    }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::vector<uint8_t> inbox_;
};

struct Percentiles {
    double p50 = 0, p99 = 0, max = 0;
    std::size_t samples = 0;
};

Percentiles Summarise(std::vector<double> ms) {
    Percentiles p;
    p.samples = ms.size();
    if (ms.empty()) return p;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    p.p50 = at(0.50);
    p.p99 = at(0.99);
    p.max = ms.back();
    return p;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Print(const char* what, const Percentiles& p, const std::string& against) {
    std::printf("%-48s p50 %7.3f ms  p99 %7.3f ms  max %7.2f ms  (%zu samples)  %s\n", what, p.p50, p.p99,
                p.max, p.samples, against.c_str());
}

// ---- the database ----

bool Fill(const std::string& path, int players, std::string& error) {
    auto storage = server::SqliteStorage::Open(path, error);
    return storage && bench::FillRanking(*storage, players, error);
}

int64_t TotalPlayed(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    server::SqliteStatement sum;
    int64_t total = -1;
    if (sum.Prepare(db, "SELECT SUM(played) FROM players") && sum.Step() == SQLITE_ROW)
        total = sum.ColumnInt(0);
    sum = {};
    sqlite3_close(db);
    return total;
}

// The position query the lobby used before it had an index: count every row ranked above.
Percentiles CountingEveryRow(const std::string& path, int players) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    server::SqliteStatement count;
    count.Prepare(db,
                  "SELECT (SELECT COUNT(*) FROM players AS q WHERE q.listed = 1 AND (q.points > p.points OR "
                  "(q.points = p.points AND q.id < p.id))) FROM players AS p WHERE p.serial = ?1");
    std::mt19937 random(3);
    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
        count.Reset();
        count.Bind(1, std::uniform_int_distribution<int>(1, players)(random));
        const auto start = Clock::now();
        count.Step();
        ms.push_back(Ms(Clock::now() - start));
    }
    count = {};
    sqlite3_close(db);
    return Summarise(ms);
}

// The same questions handled by the lobby's rules on the storage directly: the work the server does
// for each, without the wire and the thread hand-offs (whose delays on a busy machine the round trip
// alone shows).
void MeasureDirect(const std::string& path, int players, std::vector<double>& my_rank,
                   std::vector<double>& rank_list) {
    std::string error;
    auto storage = server::SqliteStorage::Open(path, error);
    if (!storage) return;
    base::Log quiet(base::LogLevel::Error);
    server::LobbyService service(*storage, quiet);
    server::LobbyConnectionState state;
    const auto handle = [&](const std::vector<uint8_t>& bytes) {
        Korvid::CPacket packet(bytes, {});
        const int16_t protocol = packet.pop_protocol_id();
        server::LobbyReply reply = service.Handle(state, protocol, packet);
        for (auto& out : reply.packets)
            Korvid::CPacket::destroy(std::move(out));
    };
    handle(VersionCheck());
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i) {
        const int32_t serial = std::uniform_int_distribution<int32_t>(1, players)(random);
        const bool list = i % 2 == 1;
        const auto bytes = list ? Message(PROTOCOL::RANK_LIST_REQ, serial, int32_t{0})
                                : Message(PROTOCOL::MY_RANK_REQ, serial);
        const auto start = Clock::now();
        handle(bytes);
        (list ? rank_list : my_rank).push_back(Ms(Clock::now() - start));
    }
}

// ---- load ----

uint32_t Address(int a, int b, int c) {
    return 0x7F000000u | (static_cast<uint32_t>(a) << 16) | (static_cast<uint32_t>(b) << 8) |
           static_cast<uint32_t>(c);
}

// A request per ranking reply, spread over many source addresses so that the per-address budget
// (which the floods below meet) does not limit the measurement itself.
void MeasureRanking(uint16_t port, int players, int addresses, int per_address, std::vector<double>& my_rank,
                    std::vector<double>& rank_list, int& failures) {
    std::mt19937 random(5);
    for (int a = 0; a < addresses; ++a) {
        WireClient client;
        if (!client.Connect(Address(1, a / 250, 1 + a % 250), port) || !client.Send(VersionCheck()) ||
            client.Next(std::chrono::seconds(5)) < 0) {
            ++failures;
            continue;
        }
        for (int i = 0; i < per_address; ++i) {
            const int32_t serial = std::uniform_int_distribution<int32_t>(1, players)(random);
            const bool list = i % 2 == 1;
            const auto start = Clock::now();
            client.Send(list ? Message(PROTOCOL::RANK_LIST_REQ, serial, int32_t{0})
                             : Message(PROTOCOL::MY_RANK_REQ, serial));
            if (client.Next(std::chrono::seconds(5)) < 0) {
                ++failures;
                break;
            }
            (list ? rank_list : my_rank).push_back(Ms(Clock::now() - start));
        }
    }
}

// What normal clients saw: the version check that opens a visit, and the own-position question that
// follows it on the same connection.
struct VisitTimes {
    std::vector<double> version;
    std::vector<double> my_rank;
};

// Normal clients: a fresh lobby visit every `interval` (each from its own address, as players are),
// until `stop`.
VisitTimes NormalVisits(uint16_t port, int players, const std::atomic<bool>& stop, Clock::duration interval,
                        int& failures) {
    VisitTimes times;
    std::mt19937 random(11);
    auto next = Clock::now();
    for (int visit = 0; !stop.load(); ++visit) {
        WireClient client;
        const int32_t serial = std::uniform_int_distribution<int32_t>(1, players)(random);
        bool ok = client.Connect(Address(3, (visit / 250) % 200, 1 + visit % 250), port);
        auto start = Clock::now();
        ok = ok && client.Send(VersionCheck()) && client.Next(std::chrono::seconds(5)) >= 0;
        if (ok) times.version.push_back(Ms(Clock::now() - start));
        start = Clock::now();
        ok = ok && client.Send(Message(PROTOCOL::MY_RANK_REQ, serial)) &&
             client.Next(std::chrono::seconds(5)) >= 0;
        if (ok) times.my_rank.push_back(Ms(Clock::now() - start));
        if (!ok) ++failures;
        next += interval;
        std::this_thread::sleep_until(next);
    }
    return times;
}

struct FloodCounts {
    std::atomic<int64_t> sent{0};
    std::atomic<int64_t> answered{0};
    std::atomic<int64_t> broken{0};
};

// `connections` connections from `addresses` source addresses, each sending `make()` `per_second`
// times a second until `stop`, reading whatever comes back.
class Flood {
  public:
    Flood(uint16_t port, int connections, int addresses, int first_address, double per_second,
          std::function<std::vector<uint8_t>(std::mt19937&)> make)
        : make_(std::move(make)) {
        for (int c = 0; c < connections; ++c) {
            threads_.emplace_back([this, port, c, addresses, first_address, per_second] {
                WireClient client;
                std::mt19937 random(static_cast<uint32_t>(c + 1));
                if (!client.Connect(Address(2, first_address + c % addresses, 1), port) ||
                    !client.Send(VersionCheck()) || client.Next(std::chrono::seconds(5)) < 0) {
                    counts_.broken++;
                    return;
                }
                const auto interval = std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(1.0 / per_second));
                auto next = Clock::now() + interval * (c % 10) / 10;  // spread the connections' sends
                while (!stop_.load()) {
                    std::this_thread::sleep_until(next);
                    next += interval;
                    if (!client.Send(make_(random))) {
                        counts_.broken++;
                        return;
                    }
                    counts_.sent++;
                    counts_.answered += client.Drain();
                }
                // Late answers of the last requests.
                for (int id = client.Next(milliseconds(300)); id >= 0; id = client.Next(milliseconds(300)))
                    counts_.answered++;
            });
        }
    }
    ~Flood() { Stop(); }
    void Stop() {
        stop_ = true;
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
    }
    // Stops sending at once, without waiting for the threads.
    void Halt() { stop_ = true; }
    const FloodCounts& counts() const { return counts_; }

  private:
    std::function<std::vector<uint8_t>(std::mt19937&)> make_;
    FloodCounts counts_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

std::string Versus(const Percentiles& p, const Percentiles& alone) {
    char text[128];
    std::snprintf(text, sizeof text, "(alone: p50 %.3f, p99 %.3f; p99 x%.1f)", alone.p50, alone.p99,
                  alone.p99 > 0 ? p.p99 / alone.p99 : 0.0);
    return text;
}

struct VisitPercentiles {
    Percentiles version;
    Percentiles my_rank;
};

VisitPercentiles VisitsDuring(uint16_t port, int players, double seconds, int& failures) {
    std::atomic<bool> stop{false};
    VisitTimes times;
    std::thread visits([&] { times = NormalVisits(port, players, stop, milliseconds(5), failures); });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    visits.join();
    return {Summarise(times.version), Summarise(times.my_rank)};
}

void PrintVisits(const std::string& when, const VisitPercentiles& during, const VisitPercentiles* alone) {
    Print(("visit's version check, " + when).c_str(), during.version,
          alone ? Versus(during.version, alone->version) : "");
    Print(("visit's MY_RANK_REQ, " + when).c_str(), during.my_rank,
          alone ? Versus(during.my_rank, alone->my_rank) : "");
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app{"The lobby's ranking queries and round trips at scale, over loopback", "bench_lobby_rank"};
    app.add_option("--players", settings.players, "Players in the database")->check(CLI::Range(100, 2000000));
    app.add_option("--seconds", settings.seconds, "Length of each flood phase")->check(CLI::Range(1.0, 60.0));
    app.add_option("--rank-budget", settings.rank_budget,
                   "The lobby's ranking requests per second and address");
    CLI11_PARSE(app, argc, argv);

    std::string folder = (std::filesystem::temp_directory_path() / "ninefold-lobby-rank-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 1;
    const std::string path = folder + "/lobby.db";
    const auto cleanup = [&] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    };

    std::string error;
    const auto fill_start = Clock::now();
    if (!Fill(path, settings.players, error)) {
        std::fprintf(stderr, "fill failed: %s\n", error.c_str());
        cleanup();
        return 1;
    }
    std::printf("filled %d players in %.1f s\n", settings.players, Ms(Clock::now() - fill_start) / 1000);
    const Percentiles old_way = CountingEveryRow(path, settings.players);
    Print("position by counting every row (reference)", old_way, "the query before the index");

    Korvid::CPacketBufferManager::initialize(Korvid::CPacketBufferManager::kDefaultCapacity);
    {
        std::vector<double> my_rank, rank_list;
        MeasureDirect(path, settings.players, my_rank, rank_list);
        Print("MY_RANK_REQ handled on the storage (no wire)", Summarise(my_rank), "the server's own work");
        Print("RANK_LIST_REQ handled on the storage (no wire)", Summarise(rank_list),
              "the server's own work");
    }
    base::Log log(base::LogLevel::Warning);
    log.AddSink(std::make_shared<base::StderrSink>());
    auto storage = server::SqliteStorage::Open(path, error);
    if (!storage) {
        std::fprintf(stderr, "open failed: %s\n", error.c_str());
        cleanup();
        return 1;
    }
    server::HubSettings hub;
    hub.name = "lobby";
    hub.bind_address = "127.0.0.1";
    server::LobbyLimits limits;
    limits.ranking_per_second = settings.rank_budget;
    limits.ranking_burst = 2 * settings.rank_budget;
    // The result flood measures the storage, not the rule on how often one player can have finished a
    // match: every report counts.
    limits.rules.pacing = {0, 0};
    std::vector<std::unique_ptr<server::Storage>> readers;
    readers.reserve(2);
    for (int i = 0; i < 2; ++i)
        readers.push_back(server::SqliteStorage::Open(path, error));
    auto lobby =
        std::make_unique<server::LobbyServer>(hub, std::move(storage), log, limits, std::move(readers));
    if (!lobby->Start()) {
        cleanup();
        return 1;
    }
    const uint16_t port = lobby->port();
    int failures = 0;
    char aim[64];
    std::snprintf(aim, sizeof aim, "aim: p99 <= %.1f ms", kRankAimMs);

    std::vector<double> my_rank, rank_list;
    MeasureRanking(port, settings.players, 200, 20, my_rank, rank_list, failures);
    const Percentiles my_rank_p = Summarise(my_rank);
    const Percentiles rank_list_p = Summarise(rank_list);
    Print("MY_RANK_REQ over the wire", my_rank_p,
          std::string(aim) + (my_rank_p.p99 <= kRankAimMs ? " met" : " MISSED"));
    Print("RANK_LIST_REQ over the wire", rank_list_p,
          std::string(aim) + (rank_list_p.p99 <= kRankAimMs ? " met" : " MISSED"));

    const VisitPercentiles alone = VisitsDuring(port, settings.players, settings.seconds, failures);
    PrintVisits("alone", alone, nullptr);

    const auto rank_request = [&](std::mt19937& random) {
        const int32_t serial = std::uniform_int_distribution<int32_t>(1, settings.players)(random);
        return random() % 2 == 0 ? Message(PROTOCOL::MY_RANK_REQ, serial)
                                 : Message(PROTOCOL::RANK_LIST_REQ, serial, int32_t{0});
    };
    const auto flood_line = [](const char* what, const Flood& flood) {
        const auto& c = flood.counts();
        std::printf("  %s: %lld sent, %lld answered, %lld dropped over the budget, %lld connections broken\n",
                    what, static_cast<long long>(c.sent.load()), static_cast<long long>(c.answered.load()),
                    static_cast<long long>(c.sent.load() - c.answered.load()),
                    static_cast<long long>(c.broken.load()));
    };
    {
        Flood flood(port, 8, 1, 1, 10, rank_request);
        const VisitPercentiles during = VisitsDuring(port, settings.players, settings.seconds, failures);
        flood.Stop();
        PrintVisits("ranking flood 8 x 10/s", during, &alone);
        flood_line("flood from one address", flood);
    }
    {
        Flood flood(port, 64, 64, 10, 45, rank_request);
        const VisitPercentiles during = VisitsDuring(port, settings.players, settings.seconds, failures);
        flood.Stop();
        PrintVisits("ranking flood 64 x 45/s", during, &alone);
        flood_line("flood from 64 addresses", flood);
    }
    const auto report = [&](std::mt19937& random) {
        const int32_t serial = std::uniform_int_distribution<int32_t>(1, settings.players)(random);
        const bool won = random() % 2 == 0;
        return Message(PROTOCOL::END_GAME_REQ, serial, std::string("flooder"),
                       won ? int32_t{25} : int32_t{-10});
    };
    const int64_t played_before = TotalPlayed(path);
    {
        Flood flood(port, 64, 1, 200, 45, report);
        const VisitPercentiles during = VisitsDuring(port, settings.players, settings.seconds, failures);
        flood.Stop();
        PrintVisits("result flood 64 x 45/s", during, &alone);
        std::this_thread::sleep_for(milliseconds(500));
        const int64_t stored = TotalPlayed(path) - played_before;
        std::printf("  reports: %lld sent, %lld stored\n", static_cast<long long>(flood.counts().sent.load()),
                    static_cast<long long>(stored));
    }
    {
        // A stop in the middle of the result flood: how long it takes, and whether every report that
        // reached the server is stored.
        const int64_t before = TotalPlayed(path);
        Flood flood(port, 64, 1, 201, 45, report);
        std::this_thread::sleep_for(std::chrono::duration<double>(settings.seconds / 2));
        const int64_t sent_before_stop = flood.counts().sent.load();
        const auto start = Clock::now();
        lobby->Shutdown();
        const double stop_ms = Ms(Clock::now() - start);
        flood.Halt();
        flood.Stop();
        lobby.reset();
        const int64_t stored = TotalPlayed(path) - before;
        // A report sent after the server closed its end is accepted by the local socket all the same:
        // "sent in all" counts those, "sent before the stop" does not.
        std::printf(
            "stop during the result flood: %.0f ms (aim: <= 2000 ms); reports sent before the stop %lld, "
            "stored %lld, sent in all %lld\n",
            stop_ms, static_cast<long long>(sent_before_stop), static_cast<long long>(stored),
            static_cast<long long>(flood.counts().sent.load()));
    }
    if (failures > 0) std::printf("failed requests or visits: %d\n", failures);
    cleanup();
    return 0;
}
