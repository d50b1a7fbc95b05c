// One match refereed by the server, fed any sequence of moves, skips, buys, death reports, exits and
// drops from both players, with the match's timers run between them. Checks what the referee tells the
// players: both get the same messages in the same order, every turn list and echo reads back whole,
// an echo follows only a move the referee took from the player whose hero acts, the hero stats stay
// in range, and the match ends (and is recorded) exactly once.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "battle/rules/TurnOrder.h"
#include "heroes/tables/ItemTable.h"
#include "heroes/tables/SkillTable.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"
#include "server/match/Match.h"
#include "server/match/MatchPackets.h"

namespace {

using Korvid::CPacket;

struct Sent {
    int16_t protocol = 0;
    std::vector<std::uint8_t> bytes;  // framed, as it would leave
};

class FuzzHost : public server::MatchHost {
  public:
    explicit FuzzHost(double pace) : timing_{pace} {}

    void SendToPlayer(uint64_t player_id, std::span<const CPacket* const> packets) override {
        FUZZ_CHECK(player_id == 1 || player_id == 2);
        for (const CPacket* packet : packets) {
            FUZZ_CHECK(!packet->overflowed());
            const auto bytes = packet->written();
            Sent sent{packet->protocol_id(), {bytes.begin(), bytes.end()}};
            const auto size = static_cast<int16_t>(sent.bytes.size() - 2);
            sent.bytes[0] = static_cast<std::uint8_t>(size & 0xFF);
            sent.bytes[1] = static_cast<std::uint8_t>((size >> 8) & 0xFF);
            received[player_id - 1].push_back(std::move(sent));
        }
    }
    void MatchFinished(server::Match& /*match*/) override { ++finished; }
    void Record(server::Match& match, server::MatchRecord record) override {
        FUZZ_CHECK(record.winner >= -1 && record.winner <= 1);
        FUZZ_CHECK(record.rounds >= 0);
        FUZZ_CHECK(match.awaiting_record());
        ++recorded;
        // Stored at the next turn of the timers, as the recorder's completion would come.
        asio::post(io_, [weak = match.weak_from_this()] {
            if (auto held = weak.lock()) held->RecordStored();
        });
    }
    base::Log& log() override { return log_; }
    const server::ServerTiming& timing() const override { return timing_; }
    asio::io_context& io_context() override { return io_; }

    std::array<std::vector<Sent>, 2> received;
    int finished = 0;
    int recorded = 0;

  private:
    base::Log log_;  // no sink
    server::ServerTiming timing_;
    asio::io_context io_;
};

server::Roster RosterFrom(FuzzedDataProvider& provider) {
    server::Roster roster;
    const auto count = provider.ConsumeIntegralInRange<std::size_t>(1, server::kMaxRosterSize);
    std::vector<uint8_t> floors(9);
    std::iota(floors.begin(), floors.end(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto kind = provider.ConsumeIntegralInRange<int>(1, 17);
        const auto pick = provider.ConsumeIntegralInRange<std::size_t>(0, floors.size() - 1);
        roster.emplace_back(static_cast<HEROTYPE>(kind), floors[pick]);
        floors.erase(floors.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    FUZZ_CHECK(server::CheckRoster(roster).empty());
    return roster;
}

// Reads one message a player received and checks its fields.
void CheckMessage(const Sent& sent) {
    CPacket packet(sent.bytes, {});
    const int16_t protocol = packet.pop_protocol_id();
    FUZZ_CHECK(protocol == sent.protocol);
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::TURN_HEROLIST_REG: {
            const auto list = server::ReadTurnList(packet);
            FUZZ_CHECK(list.has_value());
            FUZZ_CHECK(list->entries.size() <= 2 * server::kMaxRosterSize);
            for (const server::TurnEntry& entry : list->entries) {
                FUZZ_CHECK(entry.player <= 1);
                FUZZ_CHECK(entry.floor <= 8);
            }
            FUZZ_CHECK(list->closing == server::kClosingNormal || list->closing == server::kClosingTimeOut);
            break;
        }
        case PROTOCOL::FINGER_MOVE_REQ: {
            const auto move = protocol::Read<protocol::FingerMove>(packet);
            FUZZ_CHECK(move.has_value());
            FUZZ_CHECK(move->skill < rules::kSkillSlotCount && move->team <= 1 && move->floor <= 8);
            break;
        }
        case PROTOCOL::BUY_ITEM_REG: {
            const auto buy = protocol::Read<protocol::BuyItem>(packet);
            FUZZ_CHECK(buy.has_value());
            FUZZ_CHECK(buy->item <= rules::kLastItem);
            break;
        }
        case PROTOCOL::ROOM_CONNECTED_REQ: {
            const auto connected = protocol::Read<protocol::RoomConnected>(packet);
            FUZZ_CHECK(connected.has_value());
            FUZZ_CHECK(connected->own_usernum == 1 || connected->own_usernum == 2);
            FUZZ_CHECK(server::CheckRoster(server::RosterOf(connected->opponent_roster)).empty());
            break;
        }
        case PROTOCOL::EXIT_USER_REQ:
            FUZZ_CHECK(protocol::Read<protocol::ExitUser>(packet).has_value());
            break;
        default:
            FUZZ_CHECK(false && "a message a match never sends");
    }
}

void CheckModel(const server::BattleModel& model) {
    for (const server::ModelHero& hero : model.heroes()) {
        FUZZ_CHECK(std::isfinite(hero.hp) && std::isfinite(hero.max_hp));
        FUZZ_CHECK(hero.max_hp > 0);
        FUZZ_CHECK(hero.hp <= hero.max_hp + 0.5f);
        // The referee brings the best of the living to exactly 100 SP; nobody living passes it.
        if (hero.alive) FUZZ_CHECK(hero.hp > 0 && hero.sp <= rules::kActionSpPoints);
        FUZZ_CHECK(hero.floor >= 0 && hero.floor <= 8);
    }
    FUZZ_CHECK(model.gold(0) >= 0 && model.gold(1) >= 0);
    if (const auto acting = model.acting()) FUZZ_CHECK(model.heroes()[*acting].alive);
}

enum class Step : uint8_t { Move, Skip, Buy, DeathReport, Exit, Drop, RunTimers, Count };

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Korvid::CPacketBufferManager::initialize(Korvid::CPacketBufferManager::kDefaultCapacity);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // Real time, or waits so short that every timer is due by the next step.
    const double pace = provider.PickValueInArray({1.0, 1e3, 1e7});
    FuzzHost host(pace);
    std::array<server::MatchSeat, 2> seats;
    for (uint8_t seat = 0; seat < 2; ++seat) {
        seats[seat].player_id = seat + 1u;
        seats[seat].name = seat == 0 ? "first" : "second";
        seats[seat].serial = 100 + seat;
        seats[seat].roster = RosterFrom(provider);
    }
    std::vector<size_t> order(seats[0].roster.size() + seats[1].roster.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[provider.ConsumeIntegralInRange<std::size_t>(0, i - 1)]);

    auto match = std::make_shared<server::Match>(host, 1, seats, provider.ConsumeBool(), order);
    match->Begin();
    std::size_t accepted_moves = 0;
    bool gone[2] = {false, false};
    while (provider.remaining_bytes() > 0) {
        const auto step =
            static_cast<Step>(provider.ConsumeIntegralInRange<uint8_t>(0, uint8_t(Step::Count) - 1));
        const auto seat = static_cast<uint8_t>(provider.ConsumeBool() ? 1 : 0);
        const bool was_over = match->over();
        switch (step) {
            case Step::Move: {
                const auto skill = provider.ConsumeIntegral<uint8_t>() % 6;
                const auto team = provider.ConsumeIntegral<uint8_t>() % 3;
                const auto floor = provider.ConsumeIntegral<uint8_t>() % 11;
                const auto acting_before = match->model().acting();
                const auto sp_before = acting_before ? match->model().heroes()[*acting_before].sp : 0;
                if (match->OnMove(seat, skill, team, floor).empty()) {
                    // Taken only from the owner of the hero whose turn it was, for a real slot and floor.
                    FUZZ_CHECK(!was_over);
                    FUZZ_CHECK(acting_before.has_value());
                    FUZZ_CHECK(match->model().heroes()[*acting_before].player == seat);
                    FUZZ_CHECK(sp_before >= rules::kActionSpPoints);
                    FUZZ_CHECK(skill < rules::kSkillSlotCount && floor <= 8);
                    ++accepted_moves;
                }
                break;
            }
            case Step::Skip:
                if (match->OnSkip(seat).empty()) FUZZ_CHECK(!was_over);
                break;
            case Step::Buy: {
                const auto item = provider.ConsumeIntegral<uint8_t>() % 34;
                if (match->OnBuy(seat, item).empty()) FUZZ_CHECK(item <= rules::kLastItem && !was_over);
                break;
            }
            case Step::DeathReport: {
                const auto team = provider.ConsumeIntegral<uint8_t>() % 3;
                const auto floor = provider.ConsumeIntegral<uint8_t>() % 10;
                match->OnDeathReport(seat, team, floor);
                break;
            }
            case Step::Exit:
                match->OnExit(seat);
                gone[seat] = true;
                break;
            case Step::Drop:
                match->OnDisconnected(seat);
                gone[seat] = true;
                break;
            case Step::RunTimers:
            case Step::Count:
                host.io_context().poll();
                host.io_context().restart();
                break;
        }
        CheckModel(match->model());
        FUZZ_CHECK(host.finished == (match->over() ? 1 : 0));
        FUZZ_CHECK(host.recorded == host.finished);
        if (!gone[0] && !gone[1]) {
            // While both are seated they hear exactly the same story.
            FUZZ_CHECK(host.received[0].size() == host.received[1].size());
        }
    }
    match->Abort();
    host.io_context().poll();
    FUZZ_CHECK(match->over());
    FUZZ_CHECK(host.finished == 1 && host.recorded == 1);

    // Both players' messages, in the same order (the shorter one, of a player who left, is a prefix).
    const auto& first = host.received[0];
    const auto& second = host.received[1];
    const std::size_t common = std::min(first.size(), second.size());
    std::size_t echoes = 0;
    for (std::size_t i = 0; i < common; ++i) {
        FUZZ_CHECK(first[i].protocol == second[i].protocol);
        // Only the board byte of an echo and the profile of the opponent differ between the two.
        if (first[i].protocol == ToProtocolId(PROTOCOL::TURN_HEROLIST_REG) ||
            first[i].protocol == ToProtocolId(PROTOCOL::BUY_ITEM_REG))
            FUZZ_CHECK(first[i].bytes == second[i].bytes);
    }
    for (const auto& player : host.received) {
        std::size_t own_echoes = 0;
        for (const Sent& sent : player) {
            CheckMessage(sent);
            if (sent.protocol == ToProtocolId(PROTOCOL::FINGER_MOVE_REQ)) ++own_echoes;
        }
        echoes = std::max(echoes, own_echoes);
    }
    FUZZ_CHECK(echoes <= accepted_moves);
    match.reset();
    return 0;
}
