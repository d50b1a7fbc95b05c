/*
 * Runs matches on one network thread and routes traffic between them and their connections. Two
 * tables carry the work: players_ maps a connection id to its seat and match, matches_ holds each
 * match from Start until its record is stored or the lane aborts. Messages come in through
 * OnMatchMessage, and a match answers through the host calls such as SendToPlayer and
 * SendToWatchers. Neither table has a lock, so calls from other threads are first brought over by
 * Run or by the post gate. A finished match lingers in matches_, which is why lookups also ask
 * over().
 */
#include "server/match/MatchLane.h"

#include <future>

#include "net/korvid/CNetworkService.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"
#include "server/common/MessageReader.h"

namespace server {

using Korvid::CPacket;

std::string PlayerText(const Session& session, std::string_view name, int32_t serial) {
    return "connection " + std::to_string(session.id()) + " (" + std::string(name) + ", " +
           std::to_string(serial) + ")";
}

void RefusePlayer(Session& session, const std::string& who, int16_t protocol, const std::string& reason) {
    session.Refused("match: refused " + ProtocolName(protocol) + " from " + who + " (" + session.peer_text() +
                    "): " + reason);
}

// A protocol added here also needs its own case in ReadMatchMessage and OnMatchMessage, whose
// default branches treat whatever is left as the player leaving.
bool IsMatchMessage(int16_t protocol) {
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::FINGER_MOVE_REQ:
        case PROTOCOL::TURN_SKIP_REG:
        case PROTOCOL::BUY_ITEM_REG:
        case PROTOCOL::TURN_HEROLIST_REG:
        case PROTOCOL::EXIT_USER_REQ:
            return true;
        default:
            return false;
    }
}

// `message` is written only when the read succeeds, and fields a message lacks keep their zeros.
// Skip and exit fill nothing in, yet they are still read so that a wrongly formed one is refused.
bool ReadMatchMessage(int16_t protocol, CPacket& packet, MatchMessage& message) {
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::FINGER_MOVE_REQ: {
            const auto move = protocol::Read<protocol::FingerMove>(packet);
            if (move) message = {move->skill, move->team, move->floor};
            return move.has_value();
        }
        case PROTOCOL::BUY_ITEM_REG: {
            const auto buy = protocol::Read<protocol::BuyItem>(packet);
            if (buy) message.first = buy->item;
            return buy.has_value();
        }
        case PROTOCOL::TURN_HEROLIST_REG: {
            const auto death = protocol::Read<protocol::DeathReport>(packet);
            if (death) message = {death->team, death->position, 0};
            return death.has_value();
        }
        case PROTOCOL::TURN_SKIP_REG:
            return protocol::Read<protocol::TurnSkip>(packet).has_value();
        default:  // EXIT_USER_REQ
            return protocol::Read<protocol::ExitUser>(packet).has_value();
    }
}

MatchLane::MatchLane(int index, Korvid::CNetworkService& service, ServerTiming timing,
                     MatchRecorder& recorder, base::Log& log, SeatTokens& tokens, RunningMatches& running,
                     std::size_t max_watchers, const std::vector<std::unique_ptr<WatchLane>>& watch_lanes)
    : index_(index),
      service_(service),
      timing_(timing),
      recorder_(recorder),
      log_(log),
      tokens_(tokens),
      running_(running),
      max_watchers_(max_watchers),
      watch_lanes_(watch_lanes),
      post_gate_(std::make_shared<PostGate>()),
      gate_timer_(service.io_context()) {
    // Posted, not called directly, so the timer is first armed on the lane's thread and not on the
    // constructing one.
    asio::post(service_.io_context(), [this] { ArmGate(); });
}

// Each wait sets up the next after the gate's work is done, so two runs never overlap. A cancelled
// wait arrives with an error and ends the chain before any member is touched.
void MatchLane::ArmGate() {
    gate_timer_.expires_after(kGatePeriod);
    gate_timer_.async_wait([this](const std::error_code& error) {
        if (error) return;
        post_gate_->RunWaiting();
        ArmGate();
    });
}

// Callbacks given to the recorder and the watch lanes share ownership of the gate and can outlive
// the lane, whose pointer they carry. Closing the gate keeps their later notes from reaching a
// lane that is gone.
MatchLane::~MatchLane() {
    post_gate_->Close();
}

asio::io_context& MatchLane::io_context() {
    return service_.io_context();
}

bool MatchLane::on_its_thread() {
    return service_.io_context().get_executor().running_in_this_thread();
}

// On the lane's thread the work has finished when this returns; from another thread it is merely
// queued, so a caller must not count on its effects yet.
void MatchLane::Run(std::function<void()> work) {
    if (on_its_thread()) {
        work();
        return;
    }
    asio::post(service_.io_context(), std::move(work));
}

void MatchLane::Start(uint64_t match_id, std::array<std::shared_ptr<Session>, 2> sessions,
                      std::array<MatchSeat, 2> seats, bool friendly, std::vector<size_t> opening_order) {
    // Counted before the work is queued, so load() includes the match as soon as it is handed
    // over. OnRecordStored takes it off again.
    load_.fetch_add(1, std::memory_order_relaxed);
    Run([this, match_id, sessions = std::move(sessions), seats = std::move(seats), friendly,
         order = std::move(opening_order)]() mutable {
        // Both players are entered before the match begins, since SendToPlayer drops packets for
        // an id it can't find. The tokens and names are also read here because `seats` is moved
        // into the match further down.
        for (std::size_t side = 0; side < 2; ++side) {
            // Right after the opening list, in its write: what lets a dropped player take the seat back.
            auto token =
                protocol::Build(protocol::SeatToken{protocol_ext::kSeatTokenVersion, seats[side].token});
            players_[sessions[side]->id()] =
                Player{sessions[side], PlayerText(*sessions[side], seats[side].name, seats[side].serial),
                       nullptr,        static_cast<uint8_t>(side),
                       false,          std::move(token)};
        }
        log_.Debug("match " + std::to_string(match_id) + " runs on network thread " + std::to_string(index_));
        auto match = std::make_shared<Match>(*this, match_id, std::move(seats), friendly, std::move(order));
        matches_.emplace(match_id, match);
        for (const auto& session : sessions)
            players_.at(session->id()).match = match;
        // By now the match is in matches_ and both players point to it, so the host calls it makes
        // while beginning find everything in place.
        match->Begin();
        // A token the opening write did not take (its player was not written to) goes on its own.
        for (const auto& session : sessions) {
            Player& player = players_.at(session->id());
            if (!player.seat_token) continue;
            session->Send(*player.seat_token);
            CPacket::destroy(std::move(player.seat_token));
        }
    });
}

// Succeeds only if the match is held here, is not over and has that seat empty. A missing or
// finished match answers UnknownToken, an occupied seat SeatTaken; both end with the connection
// closed.
void MatchLane::Rejoin(std::shared_ptr<Session> session, std::string who, SeatTokens::Seat seat) {
    Run([this, session = std::move(session), who = std::move(who), seat] {
        const auto found = matches_.find(seat.match_id);
        const bool running = found != matches_.end() && !found->second->over();
        if (!running || !found->second->seat_empty(seat.seat)) {
            const auto outcome =
                running ? protocol_ext::RejoinOutcome::SeatTaken : protocol_ext::RejoinOutcome::UnknownToken;
            auto answer = protocol::Build(
                protocol::RejoinResult{protocol_ext::kRejoinResultVersion, static_cast<uint8_t>(outcome), 0});
            session->Send(*answer);
            CPacket::destroy(std::move(answer));
            // It has left the lobby for this seat: it comes back through a new connection.
            session->Close(running ? "rejoin refused: the seat's player is still connected"
                                   : "rejoin refused: the match is over");
            return;
        }
        // Entered before the match hears of the return, so what it then sends to this id finds the
        // player. The token packet stays null, as it belongs to the opening write alone.
        players_[session->id()] = Player{session, who, found->second, seat.seat, false, nullptr};
        found->second->Rejoin(seat.seat, session->id());
    });
}

// The request waits at the gate for its next run, so the match may end or fill up in between; the
// overload below therefore checks both again.
void MatchLane::Watch(std::vector<NewWatcher> watchers) {
    post_gate_->Post([this, watchers = std::move(watchers)]() mutable {
        for (NewWatcher& watcher : watchers)
            Watch(std::move(watcher.session), std::move(watcher.who), watcher.match_id);
    });
}

void MatchLane::Watch(std::shared_ptr<Session> session, std::string who, uint64_t match_id) {
    // The match id alone picks the watch lane, here and in the send, welcome and release calls, so
    // they all reach the lane that holds the watcher.
    WatchLane& watch_lane = WatchLaneOf(watch_lanes_, match_id);
    const auto found = matches_.find(match_id);
    const bool running = found != matches_.end() && !found->second->over();
    // The limit is the largest count allowed: with a maximum of 100, the 100th watcher gets in and
    // the next is told Full.
    if (!running || found->second->watchers() >= max_watchers_) {
        const auto outcome =
            running ? protocol_ext::WatchOutcome::Full : protocol_ext::WatchOutcome::Finished;
        std::vector<std::shared_ptr<CPacket>> answer;
        answer.push_back(protocol::Build(
            protocol::WatchResult{protocol_ext::kWatchResultVersion, static_cast<uint8_t>(outcome)}));
        watch_lane.Refuse(session, std::make_shared<const WatcherPackets>(std::move(answer)),
                          running ? "watch refused: the match has filled up meanwhile"
                                  : "watch refused: the match ended meanwhile");
        return;
    }
    // Read now, because the session is moved away in the next call and the id is needed after it.
    const uint64_t watcher_id = session->id();
    // Its leaving reaches the match here, by a note, so the count stays right.
    watch_lane.Add(std::move(session), std::move(who), match_id,
                   [this, gate = post_gate_](uint64_t match, uint64_t watcher) {
                       // Carries ids instead of a match pointer: the match may have left the map
                       // before the note runs, and then there is no count to correct.
                       gate->Post([this, match, watcher] {
                           if (const auto running = matches_.find(match); running != matches_.end())
                               running->second->StopWatching(watcher);
                       });
                   });
    // Comes after Add, so that whatever the match sends this watcher follows it to the watch lane.
    found->second->Watch(watcher_id);
}

// The ids are copied because the span belongs to the caller and the watch lane works later on its
// own thread. The returned list is always empty; a watcher's departure is reported through the
// note set up in Watch.
std::vector<uint64_t> MatchLane::SendToWatchers(Match& match, std::span<const uint64_t> watchers,
                                                std::vector<std::shared_ptr<CPacket>> packets) {
    WatchLaneOf(watch_lanes_, match.id())
        .Send(std::vector<uint64_t>(watchers.begin(), watchers.end()),
              std::make_shared<const WatcherPackets>(std::move(packets)));
    return {};
}

// True means the bytes were handed over, not that the watcher has received them.
bool MatchLane::WelcomeWatcher(Match& match, uint64_t watcher_id, std::string history) {
    WatchLaneOf(watch_lanes_, match.id()).Welcome(watcher_id, std::move(history));
    return true;
}

void MatchLane::ReleaseWatchers(Match& match, std::span<const uint64_t> watchers) {
    WatchLaneOf(watch_lanes_, match.id()).Release(std::vector<uint64_t>(watchers.begin(), watchers.end()));
}

void MatchLane::WatchersChanged(Match& match) {
    running_.SetWatchers(match.id(), match.watchers());
}

// The same test Rejoin applies, so a seat reported as waiting can still be refused if its state
// changes before Rejoin runs.
bool MatchLane::SeatWaiting(const SeatTokens::Seat& seat) const {
    const auto found = matches_.find(seat.match_id);
    return found != matches_.end() && !found->second->over() && found->second->seat_empty(seat.seat);
}

// A connection without an entry is ignored silently, while a known one has its refusals logged.
// The fields are read before the match's state is checked, so a malformed message is reported as
// such even after the end. The seat passed on comes from players_, never from the message.
void MatchLane::OnMatchMessage(Session& session, int16_t protocol, CPacket& packet) {
    const auto found = players_.find(session.id());
    if (found == players_.end()) return;
    Player& player = found->second;
    MatchMessage message;
    if (!ReadMatchMessage(protocol, packet, message))
        return RefusePlayer(session, player.who, protocol,
                            "malformed: wrong fields for " + ProtocolName(protocol));
    if (player.done || !player.match) return RefusePlayer(session, player.who, protocol, "the match is over");
    // Stays valid even if the call below ends the match: MatchFinished only marks the players done
    // and posts the release of their pointers.
    Match& match = *player.match;
    std::string refused;
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::FINGER_MOVE_REQ:
            refused = match.OnMove(player.seat, message.first, message.second, message.third);
            break;
        case PROTOCOL::BUY_ITEM_REG:
            refused = match.OnBuy(player.seat, message.first);
            break;
        case PROTOCOL::TURN_HEROLIST_REG:
            refused = match.OnDeathReport(player.seat, message.first, message.second);
            break;
        case PROTOCOL::TURN_SKIP_REG:
            refused = match.OnSkip(player.seat);
            break;
        default:
            refused = match.OnExit(player.seat);
            break;
    }
    // The match answers with the reason for a refusal; an empty string means it accepted the
    // message.
    if (!refused.empty()) RefusePlayer(session, player.who, protocol, refused);
}

void MatchLane::OnClosed(Session& session) {
    const auto found = players_.find(session.id());
    if (found == players_.end()) return;
    Player& player = found->second;
    // A player already marked done leaves without the match being told. The entry is erased only
    // afterwards, since `player` refers to it.
    if (!player.done && player.match) player.match->OnDisconnected(player.seat);
    players_.erase(found);
}

// The first write to a player at match start also carries the seat token, placed last: an opening
// list goes out as list, token. Later writes go out as given, and an unknown id is skipped.
void MatchLane::SendToPlayer(uint64_t player_id, std::span<const CPacket* const> packets) {
    const auto found = players_.find(player_id);
    if (found == players_.end()) return;
    Player& player = found->second;
    if (!player.seat_token) return player.session->SendAll(packets);
    std::vector<const CPacket*> with_token(packets.begin(), packets.end());
    with_token.push_back(player.seat_token.get());
    player.session->SendAll(with_token);
    // Given up after its first write, so that neither a later send nor the loop at the end of
    // Start repeats it.
    CPacket::destroy(std::move(player.seat_token));
}

void MatchLane::MatchFinished(Match& match) {
    running_.Finished(match.id());
    for (const MatchSeat& seat : match.seats()) {
        // Removed at once, while the match itself is still held, so the token stops naming a seat
        // as soon as the match is over.
        tokens_.Remove(seat.token);
        const auto found = players_.find(seat.player_id);
        // A seat's player may have disconnected, or its entry may point to a different match;
        // neither must be marked.
        if (found == players_.end() || found->second.match.get() != &match) continue;
        // From here on OnMatchMessage refuses this player's messages and OnClosed no longer
        // reports a disconnect.
        found->second.done = true;
    }
    // The match is still running the call that ended it; its players let go of it afterwards. The lane
    // keeps it until its record is stored, since what ends it on the devices waits for that.
    asio::post(service_.io_context(), [this, id = match.id()] {
        const auto found = matches_.find(id);
        if (found == matches_.end()) return;
        for (const MatchSeat& seat : found->second->seats()) {
            const auto player = players_.find(seat.player_id);
            if (player != players_.end() && player->second.match == found->second)
                player->second.match.reset();
        }
    });
}

void MatchLane::Record(Match& match, MatchRecord record) {
    // The completion does no match work itself; it passes the id through the gate, so the maps are
    // touched on the lane's thread only. Nothing is posted unless the record was stored.
    recorder_.Record(std::move(record), [gate = post_gate_, this, id = match.id()](bool stored) {
        if (stored) gate->Post([this, id] { OnRecordStored(id); });
    });
}

void MatchLane::OnRecordStored(uint64_t match_id) {
    const auto found = matches_.find(match_id);
    if (found == matches_.end()) return;
    // This copy keeps the match alive through RecordStored, after the map has let go of it.
    const std::shared_ptr<Match> match = found->second;
    matches_.erase(found);
    load_.fetch_sub(1, std::memory_order_relaxed);
    match->RecordStored();
}

// The order matters: waiting notes first, then the aborts, and only then are the references
// dropped, because finishing a match still looks up its players.
void MatchLane::Abort() {
    // Watchers handed over just now are taken first, so they too learn the match stopped.
    post_gate_->RunWaiting();
    // Copy first: each abort finishes its match, which changes the map.
    std::vector<std::shared_ptr<Match>> running;
    running.reserve(matches_.size());
    for (const auto& [id, match] : matches_)
        running.push_back(match);
    for (const auto& match : running)
        match->Abort();
    // Matches hold timers of the lane's io_context: none may outlive it. Their records are queued.
    for (auto& [id, player] : players_)
        player.match.reset();
    // The copies in `running` are released when this function returns, still on the lane's thread.
    matches_.clear();
    // Records stored later find no match in OnRecordStored and subtract nothing, so with 3 matches
    // held all 3 have to come off here.
    load_.store(0, std::memory_order_relaxed);
}

void MatchLane::AbortAll() {
    // Waiting on the lane's own thread would block the very thread that has to run the posted
    // work.
    if (on_its_thread()) return Abort();
    std::promise<void> done;
    auto finished = done.get_future();
    asio::post(service_.io_context(), [this, &done] {
        Abort();
        done.set_value();
    });
    // The wait also keeps `done` alive for the posted work, which holds it by reference. It ends
    // only if the lane's io_context is still running.
    finished.wait();
}

}  // namespace server
