/*
 * Takes each connection from its version check into the lobby and then hands it to the match or
 * watch lane that serves it. A session's lane() decides the route: negative means the lobby, an
 * index below lanes_.size() a match lane, and from there up a watch lane. Lobby state such as
 * players_, rooms_ and random_queue_ has no lock, because its handlers run on the hub's thread and
 * messages read elsewhere are posted there. Pairing, rejoining and watching share one order: leave
 * the lobby, set the stage and lane, give or queue the lane's work, then move the connection.
 */
#include "server/match/MatchServer.h"

#include <algorithm>

#include "base/numbers.h"
#include "net/korvid/CNetworkService.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"
#include "server/common/MessageReader.h"
#include "server/common/RandomNumbers.h"
#include "server/common/TextRules.h"
#include "server/common/ThreadRole.h"
#include "server/common/VersionNote.h"
#include "server/match/MatchPackets.h"

namespace server {
namespace {

using Korvid::CPacket;

// Entries that always fit one PLAYING_LIST: the version and the int32 count, then entries laid out like
// the user list's.
constexpr std::size_t kPlayingListCapacity = (1020 - 2 - 4) / (2 + 32 + 1 + 4);

// Sends a packet from the pool and gives it back.
void SendAndRelease(Session& session, std::shared_ptr<CPacket> packet) {
    session.Send(*packet);
    CPacket::destroy(std::move(packet));
}

}  // namespace

// Fills the watch lanes before the match lanes that are handed them. Lane 0 shares the hub's
// service, so network_threads = 4 gives lanes 0 to 3 but only three services here, and a value of
// 1 or less leaves lane 0 alone.
MatchServer::MatchServer(HubSettings settings, ServerTiming timing, MatchRecorder& recorder, base::Log& log,
                         int network_threads, std::size_t max_watchers, int watch_threads)
    : log_(log),
      timing_(timing),
      recorder_(recorder),
      max_watchers_(max_watchers),
      channels_(kLobbyListCapacity),
      hub_(std::move(settings), log, *this),
      list_timer_(hub_.io_context()),
      playing_timer_(hub_.io_context()),
      watch_timer_(hub_.io_context()) {
    // Zero or a negative count still makes one watch lane, so Watch has one to choose.
    for (int i = 0; i < std::max(1, watch_threads); ++i) {
        watch_services_.push_back(std::make_unique<Korvid::CNetworkService>(log_, 1));
        watch_lanes_.push_back(std::make_unique<WatchLane>(*watch_services_.back(), log_));
    }
    lanes_.push_back(std::make_unique<MatchLane>(0, hub_.service(), timing_, recorder_, log_, seat_tokens_,
                                                 running_, max_watchers_, watch_lanes_));
    for (int i = 1; i < network_threads; ++i) {
        // Lane i sits on lane_services_[i - 1], because lane 0 has no entry there. The two vectors
        // must not be indexed alike.
        lane_services_.push_back(std::make_unique<Korvid::CNetworkService>(log_, 1));
        lanes_.push_back(std::make_unique<MatchLane>(i, *lane_services_.back(), timing_, recorder_, log_,
                                                     seat_tokens_, running_, max_watchers_, watch_lanes_));
    }
    // One list per match lane, so that HandOverWatchers can use the same index for both vectors.
    new_watchers_.resize(lanes_.size());
    for (const auto& lane : lanes_)
        lane->Run([index = lane->index()] {
            // A thread can only be named by code running on it, hence the trip through the lane.
            // The index is copied into the closure, which may run after the loop has moved on.
            NameThisThread("lane " + std::to_string(index));
            ScheduleForLatency();
        });
    for (std::size_t i = 0; i < watch_lanes_.size(); ++i)
        asio::post(watch_services_[i]->io_context(), [i] { NameThisThread("watch " + std::to_string(i)); });
}

MatchServer::~MatchServer() {
    Shutdown();
    for (const auto& lane : lanes_)
        lane->CloseGate();
    // The lanes' threads call into the lanes: they stop first.
    for (const auto& service : watch_services_)
        service->stop();
    // Lane 0's service is not among these: it belongs to hub_, which Shutdown has dealt with.
    for (const auto& service : lane_services_)
        service->stop();
    // Match lanes go before watch lanes, because they were given a reference to watch_lanes_ (a
    // vector of unique_ptr cannot be copied).
    lanes_.clear();
    watch_lanes_.clear();
}

void MatchServer::Shutdown() {
    hub_.Shutdown([this] {
        list_timer_.cancel();
        playing_timer_.cancel();
        // Those on their way are answered, and then told the match stopped.
        watch_timer_.cancel();
        // Called directly because the cancelled timer's handler gets an error and hands over
        // nothing. It has to come before AbortAll, or the gathered requests would reach their
        // lanes after the matches had ended.
        HandOverWatchers();
        // A cancelled wait reports an error and leaves its room alone. A handler already queued as
        // a success does no harm either, since ExpireRoom looks the code up again and finds
        // nothing.
        for (auto& [code, room] : rooms_)
            room.expiry->cancel();
        rooms_.clear();
        // No match starts any more: nothing reaches the lobby once the hub has stopped.
        for (const auto& lane : lanes_)
            lane->AbortAll();
        // The watchers' WATCH_END leaves before their connections close.
        for (const auto& lane : watch_lanes_)
            lane->Drain();
    });
}

std::string MatchServer::Who(const Player& player) const {
    // Name and serial are filled in by Version, so until then only the connection's number can
    // identify the player.
    if (player.stage == Stage::Connected) return "connection " + std::to_string(player.session->id());
    return PlayerText(*player.session, player.name, player.serial);
}

void MatchServer::Refuse(Player& player, int16_t protocol, const std::string& reason) {
    RefusePlayer(*player.session, Who(player), protocol, reason);
}

// The entry shares ownership of the session, so the session lives at least as long as its entry.
// It starts as Connected, a stage in which chat, invitations and searches are refused.
void MatchServer::OnOpened(Session& session) {
    players_.emplace(session.id(), Player(session.shared_from_this(), timing_.ChatInterval()));
}

WatchLane* MatchServer::WatchLaneAt(int lane) const {
    // With 3 match lanes and 2 watch lanes, 0 to 2 are match lanes, 3 is watch_lanes_[0] and 4 is
    // watch_lanes_[1]. The size is cast to int so that a negative lane compares as negative; it
    // also yields null, so callers must tell the lobby from a match lane themselves.
    if (lane < static_cast<int>(lanes_.size())) return nullptr;
    return watch_lanes_[static_cast<std::size_t>(lane) - lanes_.size()].get();
}

void MatchServer::OnMessage(Session& session, int16_t protocol, CPacket& packet) {
    const int lane = session.lane();
    // For a watcher, just the protocol number travels on; the packet's fields are not passed to
    // the watch lane.
    if (WatchLane* watch = WatchLaneAt(lane); watch != nullptr && IsMatchMessage(protocol)) {
        return watch->Run(
            [watch, keep = session.shared_from_this(), protocol] { watch->OnMatchMessage(*keep, protocol); });
    }
    if (lane >= 0 && WatchLaneAt(lane) == nullptr && IsMatchMessage(protocol)) {
        MatchLane& target = *lanes_[static_cast<std::size_t>(lane)];
        // On the match's own thread the packet is handled in place, without a copy. The posted
        // path below needs its own packet and a shared session pointer, because it runs after this
        // call has returned.
        if (target.on_its_thread()) return target.OnMatchMessage(session, protocol, packet);
        // Read on the hub's thread before the connection moved: it follows the match there, in order.
        return target.Run([&target, keep = session.shared_from_this(), protocol, copy = packet]() mutable {
            target.OnMatchMessage(*keep, protocol, copy);
        });
    }
    // Reached by everything from a connection without a lane and by messages from a lane that are
    // not match messages. Posting the latter keeps players_ and the rest of the lobby state on one
    // thread; a session found closing by then gets no answer.
    if (hub_.on_network_thread()) return OnLobbyMessage(session, protocol, packet);
    // A player in a match sent something for the lobby: the lobby's thread answers it.
    asio::post(hub_.io_context(),
               [this, keep = session.shared_from_this(), protocol, copy = packet]() mutable {
                   if (!keep->closing()) OnLobbyMessage(*keep, protocol, copy);
               });
}

void MatchServer::OnLobbyMessage(Session& session, int16_t protocol, CPacket& packet) {
    const auto found = players_.find(session.id());
    // A posted message can arrive after OnClosed has erased the player, so a missing entry is
    // dropped silently.
    if (found == players_.end()) return;
    Player& player = found->second;
    if (protocol == protocol_ext::kRejoinRequest) return Rejoin(player, packet);
    if (protocol == protocol_ext::kWatchRequest) return Watch(player, packet);
    if (protocol == protocol_ext::kSeatQuery) return SeatQuery(player, packet);
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::PROGRAM_VER_REQ:
            return Version(player, packet);
        case PROTOCOL::LOBBY_USER_CHAT:
            return Chat(player, packet);
        case PROTOCOL::FIREND_FIND_REG:
            return Invite(player, packet);
        case PROTOCOL::ROOM_WAITING_REG:
            return Wait(player, packet);
        case PROTOCOL::FINGER_MOVE_REQ:
        case PROTOCOL::TURN_SKIP_REG:
        case PROTOCOL::BUY_ITEM_REG:
        case PROTOCOL::TURN_HEROLIST_REG:
        case PROTOCOL::EXIT_USER_REQ:
            return OutsideMatch(player, protocol, packet);
        default:
            return Refuse(player, protocol, "the match server does not serve it");
    }
}

// A connection with a lane has already left the lobby through StartMatch, Rejoin or Watch, so its
// lane is told and its entry erased, with no lobby cleanup. One without a lane may still be in the
// lobby and is taken out of it first.
void MatchServer::OnClosed(Session& session) {
    const int lane = session.lane();
    if (lane >= 0) {
        // Keeps the session alive until the lane has run its OnClosed, even when the players_
        // entry goes first.
        const std::shared_ptr<Session> keep = session.shared_from_this();
        if (WatchLane* watch = WatchLaneAt(lane); watch != nullptr) {
            watch->Run([watch, keep] { watch->OnClosed(*keep); });
        } else {
            MatchLane& target = *lanes_[static_cast<std::size_t>(lane)];
            target.Run([&target, keep] { target.OnClosed(*keep); });
        }
        if (hub_.on_network_thread()) {
            players_.erase(session.id());
        } else {
            // Only the hub's thread may change players_. The id is captured, not the session,
            // since the erase needs nothing else.
            asio::post(hub_.io_context(), [this, id = session.id()] { players_.erase(id); });
        }
        return;
    }
    const auto found = players_.find(session.id());
    if (found == players_.end()) return;
    Player& player = found->second;
    // Must precede the erase: LeaveLobby works on this Player and still needs its session, channel
    // and visit id.
    if (player.stage == Stage::Lobby) LeaveLobby(player);
    players_.erase(found);
}

void MatchServer::Version(Player& player, CPacket& packet) {
    const auto protocol = ToProtocolId(PROTOCOL::PROGRAM_VER_REQ);
    const auto check = protocol::Read<protocol::MatchVersionCheck>(packet);
    if (!check) return Refuse(player, protocol, "malformed: expected the version and the player's profile");
    // The stage leaves Connected on both outcomes below, so a connection gets one well-formed
    // check. A malformed one or a negative serial leaves it in Connected, free to try again.
    if (player.stage != Stage::Connected) return Refuse(player, protocol, "a second version check");
    if (check->serial < 0) return Refuse(player, protocol, "serial number " + std::to_string(check->serial));
    player.name = CleanPlayerName(check->name);
    player.rank_image = check->rank_image;
    player.serial = check->serial;
    if (check->version != protocol::kVersion) {
        // Set before the log line, so that Who gives the player's name and serial instead of the
        // connection number.
        player.stage = Stage::VersionRefused;
        log_.Info("match: " + Who(player) + " has version " + std::to_string(check->version) + ", not " +
                  std::to_string(protocol::kVersion));
        SendAndRelease(*player.session, VersionReply(false));
        // The refused game learns which version this server speaks.
        return SendAndRelease(*player.session, ServerVersionNote(protocol::kVersion));
    }
    SendAndRelease(*player.session, VersionReply(true));
    JoinLobby(player);
}

void MatchServer::JoinLobby(Player& player) {
    player.stage = Stage::Lobby;
    player.search = Search::None;
    player.channel = channels_.Join(player.session->id());
    // A new id for every visit: one seen in a list means nothing once that visit is over.
    do {
        // Redrawn until no current visit has it, since lobby_by_visit_ must lead to one player.
        // Invite rejects ids of zero or less, and LeaveLobby uses 0 for "no visit", so a visit id
        // has to be positive.
        player.visit_id = RandomPositive31();
    } while (lobby_by_visit_.count(player.visit_id) != 0);
    lobby_by_visit_.emplace(player.visit_id, player.session->id());
    ListChanged(player.channel);
    // The refresh stops once it finds the lobby empty; a newcomer is what sets it going again.
    ArmPlayingRefresh();
}

// Undoes JoinLobby and closes the player's invitations, but leaves the stage to the caller. It
// also leaves the roster alone, because StartMatch may still hold a reference to it.
void MatchServer::LeaveLobby(Player& player) {
    const uint64_t id = player.session->id();
    channels_.Leave(player.channel, id);
    const auto visit = lobby_by_visit_.find(player.visit_id);
    // The owner is compared as well, so that an entry belonging to another session under this id
    // would stay.
    if (visit != lobby_by_visit_.end() && visit->second == id) lobby_by_visit_.erase(visit);
    player.visit_id = 0;
    // The random queue forgets it lazily: entries that no longer search are skipped.
    player.search = Search::None;
    CloseRoomsOf(id);
    ListChanged(player.channel);
}

// The first change starts the wait and later ones just add their channel, without extending it.
// With a 50 ms delay, changes at 0, 10 and 40 ms go out together at 50 ms, and one at 60 ms starts
// a new wait. The set sends a channel once however often it changed.
void MatchServer::ListChanged(std::size_t channel) {
    changed_channels_.insert(channel);
    if (list_timer_armed_) return;
    list_timer_armed_ = true;
    list_timer_.expires_after(kListDelay);
    list_timer_.async_wait([this](const std::error_code& error) {
        list_timer_armed_ = false;
        if (error) return;
        // Taken out as a whole, so that a change noted from here on belongs to the next round. The
        // clear() that follows makes sure the moved-from set is empty.
        const auto channels = std::move(changed_channels_);
        changed_channels_.clear();
        for (std::size_t changed : channels)
            SendUserList(changed);
    });
}

// Every id in a channel must have an entry in players_, or at() throws; that is why OnClosed
// leaves the lobby before erasing.
void MatchServer::SendUserList(std::size_t channel) {
    const auto& members = channels_.Members(channel);
    if (members.empty()) return;
    std::vector<LobbyMember> list;
    list.reserve(members.size());
    for (uint64_t id : members) {
        const Player& member = players_.at(id);
        list.push_back({member.name, member.rank_image, member.visit_id});
    }
    // Each member gets the list with its own entry under its own serial, which is how the game tells
    // its own entry apart (and does not invite itself). The players it could watch follow.
    auto playing = PlayingListPacket();
    // One entry is swapped for each send and put back afterwards. If A has serial 100 and visit id
    // 7, and B has serial 200 and visit id 9, A receives 100 and 9 while B receives 7 and 200.
    // Without putting it back, B would be sent A's serial. The playing list is the same for
    // everyone, so one packet serves all.
    for (std::size_t i = 0; i < members.size(); ++i) {
        Player& member = players_.at(members[i]);
        list[i].id = member.serial;
        SendAndRelease(*member.session, LobbyUserList(list));
        list[i].id = member.visit_id;
        member.session->Send(*playing);
    }
    CPacket::destroy(std::move(playing));
}

std::shared_ptr<CPacket> MatchServer::PlayingListPacket() const {
    protocol::PlayingList list;
    // Each match takes two entries, one per player, both with the same watch id. The capacity is
    // 1014 / 39 = 26 entries, so at most the 13 newest matches are listed.
    for (const RunningMatches::Listed& match : running_.Newest(kPlayingListCapacity / 2))
        for (std::size_t side = 0; side < 2; ++side)
            list.players.push_back({match.names[side], match.rank_images[side], match.watch_id});
    return protocol::Build(list);
}

// Starts a single wait, and the flag keeps further joins from starting a second one.
// RefreshPlayingList calls this again, which makes it periodic.
void MatchServer::ArmPlayingRefresh() {
    if (playing_timer_armed_) return;
    playing_timer_armed_ = true;
    playing_timer_.expires_after(kPlayingListInterval);
    playing_timer_.async_wait([this](const std::error_code& error) {
        playing_timer_armed_ = false;
        if (!error) RefreshPlayingList();
    });
}

void MatchServer::RefreshPlayingList() {
    if (lobby_by_visit_.empty()) return;
    // Armed before the comparison below, since an unchanged list returns early and would otherwise
    // end the refresh.
    ArmPlayingRefresh();
    // The counter is read before the list is built. A lane that changes running_ in between raises
    // it again, so the next round sends the list once more instead of missing that change.
    const uint64_t changes = running_.changes();
    if (changes == playing_list_sent_at_) return;
    playing_list_sent_at_ = changes;
    auto playing = PlayingListPacket();
    for (const auto& [visit, id] : lobby_by_visit_)
        players_.at(id).session->Send(*playing);
    CPacket::destroy(std::move(playing));
}

void MatchServer::Chat(Player& player, CPacket& packet) {
    const auto protocol = ToProtocolId(PROTOCOL::LOBBY_USER_CHAT);
    const auto said = protocol::Read<protocol::ChatSay>(packet);
    if (!said) return Refuse(player, protocol, "malformed: expected one line of text");
    const std::string& text = said->text;
    if (player.stage != Stage::Lobby) return Refuse(player, protocol, "the player is not in the lobby");
    // Counts bytes, not characters; a line of exactly kMaxChatBytes passes. An overlong line is
    // refused before it reaches the pacer.
    if (text.size() > kMaxChatBytes)
        return Refuse(player, protocol,
                      "a line of " + std::to_string(text.size()) + " bytes (at most " +
                          std::to_string(kMaxChatBytes) + ")");
    if (!player.chat.Allow(Clock::now()))
        return Refuse(player, protocol,
                      "more than one line per " +
                          base::ShortestFloat(std::chrono::duration<float>(timing_.ChatInterval()).count()) +
                          " s (paced)");
    // Filtered once and built once for the whole channel. The sender is a member too, so it gets
    // its own line back in filtered form.
    auto line = LobbyChat(player.name, FilterChatLine(text), player.rank_image);
    for (uint64_t id : channels_.Members(player.channel))
        players_.at(id).session->Send(*line);
    CPacket::destroy(std::move(line));
}

// Returns null for an unknown id, for a visit that has ended and for the player given as `except`.
// The pointer stays good until that player's entry is erased; adding other players does not move
// it.
MatchServer::Player* MatchServer::FindInLobby(int32_t visit_id, uint64_t except) {
    const auto found = lobby_by_visit_.find(visit_id);
    if (found == lobby_by_visit_.end() || found->second == except) return nullptr;
    return &players_.at(found->second);
}

void MatchServer::Invite(Player& player, CPacket& packet) {
    const auto protocol = ToProtocolId(PROTOCOL::FIREND_FIND_REG);
    // The game sends what the user list gave it: the invited player's id for this lobby visit.
    const auto invite = protocol::Read<protocol::FriendInvite>(packet);
    if (!invite) return Refuse(player, protocol, "malformed: expected a user id");
    const int32_t visit_id = invite->serial;
    if (player.stage != Stage::Lobby) return Refuse(player, protocol, "the player is not in the lobby");
    // Sending an invitation does not set `search`, so a player can have several open. Accepting
    // one or starting a random search does, and blocks new invitations in both directions.
    if (player.search != Search::None) return Refuse(player, protocol, "the player is already searching");
    if (visit_id <= 0)
        return Refuse(player, protocol, "user id " + std::to_string(visit_id) + " is not a player's");
    const uint64_t inviter_id = player.session->id();
    Player* invited = FindInLobby(visit_id, inviter_id);
    if (invited == nullptr)
        return Refuse(player, protocol,
                      "no other player with user id " + std::to_string(visit_id) + " in the lobby");
    if (invited->search != Search::None)
        return Refuse(player, protocol, "the invited player is already searching");
    const uint64_t invited_id = invited->session->id();
    // Counts just the rooms this player opened, where it is players[0]; invitations received do
    // not use up the limit. With 8 open, the ninth is refused.
    std::size_t open = 0;
    for (const auto& [code, room] : rooms_) {
        if (room.players[0] == inviter_id) ++open;
        // Both orders are compared: once A has invited B, B cannot invite A but has to accept the
        // open room.
        const bool same_pair = (room.players[0] == inviter_id && room.players[1] == invited_id) ||
                               (room.players[0] == invited_id && room.players[1] == inviter_id);
        if (same_pair) return Refuse(player, protocol, "an invitation between these two players is open");
    }
    if (open >= kMaxOpenInvitations)
        return Refuse(player, protocol,
                      std::to_string(kMaxOpenInvitations) + " invitations are already open");

    // The code has to be unique among open rooms and must not be 0, which Wait takes as a request
    // for a random opponent.
    int32_t code = 0;
    do {
        code = RandomPositive31();
    } while (rooms_.count(code) != 0);
    Room& room = rooms_[code];
    room.players[0] = inviter_id;
    room.players[1] = invited_id;
    // Held by pointer because rooms_[code] default-constructs the Room, while a timer needs an
    // io_context.
    room.expiry = std::make_unique<asio::steady_timer>(hub_.io_context());
    room.expiry->expires_after(timing_.Invitation());
    // Captures the code and not the room, which may be gone by the time the handler runs.
    room.expiry->async_wait([this, code](const std::error_code& error) {
        if (!error) ExpireRoom(code);
    });
    log_.Info("match: " + Who(player) + " invited " + Who(*invited));
    // Both sides get the same code with the other's name. The match starts when each has sent that
    // code back through Wait.
    SendAndRelease(*player.session, Invitation(code, invited->name));
    SendAndRelease(*invited->session, Invitation(code, player.name));
}

void MatchServer::ExpireRoom(int32_t code) {
    const auto found = rooms_.find(code);
    if (found == rooms_.end()) return;
    for (int side = 0; side < 2; ++side) {
        const auto waiting = players_.find(found->second.players[side]);
        // Only a player waiting on this very room is released. One who has not accepted may be in
        // a random search or waiting on another room, and that must go on.
        if (waiting != players_.end() && waiting->second.search == Search::Room &&
            waiting->second.room_code == code)
            waiting->second.search = Search::None;
    }
    log_.Info("match: an invitation expired before both players accepted it");
    rooms_.erase(found);
}

// Called whenever a player leaves the lobby, so no open room names someone who can no longer
// accept. A room erased here hands back the next iterator, so the loop advances by hand only past
// rooms it keeps.
void MatchServer::CloseRoomsOf(uint64_t player_id) {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        Room& room = it->second;
        if (room.players[0] != player_id && room.players[1] != player_id) {
            ++it;
            continue;
        }
        // The other side, if it already accepted, is free to search again.
        const uint64_t other = room.players[0] == player_id ? room.players[1] : room.players[0];
        const auto waiting = players_.find(other);
        if (waiting != players_.end() && waiting->second.search == Search::Room &&
            waiting->second.room_code == it->first)
            waiting->second.search = Search::None;
        room.expiry->cancel();
        it = rooms_.erase(it);
    }
}

// Room code 0 asks for any opponent, any other code accepts an invitation. The roster and the
// player's state are checked before either path, so a refused request changes nothing.
void MatchServer::Wait(Player& player, CPacket& packet) {
    const auto protocol = ToProtocolId(PROTOCOL::ROOM_WAITING_REG);
    const auto waiting = protocol::Read<protocol::RoomWaiting>(packet);
    if (!waiting) return Refuse(player, protocol, "malformed: expected a room code and a roster");
    const int32_t code = waiting->room_code;
    Roster roster = RosterOf(waiting->roster);
    const std::string bad_roster = CheckRoster(roster);
    if (!bad_roster.empty()) return Refuse(player, protocol, bad_roster);
    if (player.stage != Stage::Lobby) return Refuse(player, protocol, "the player is not in the lobby");
    if (player.search != Search::None) return Refuse(player, protocol, "the player is already searching");
    const uint64_t id = player.session->id();

    if (code == 0) {
        // Stale entries are dropped on the way to a partner. With 5 and 9 queued, 5 gone and 9
        // still searching, a request from 12 discards 5 and starts a match with 9 as the first
        // player and 12 as the second.
        while (!random_queue_.empty()) {
            const uint64_t other_id = random_queue_.front();
            random_queue_.pop_front();
            const auto other = players_.find(other_id);
            if (other == players_.end() || other->second.search != Search::Random || other_id == id) continue;
            // First come, first paired: the one who waited longer is player 1.
            StartMatch(other_id, other->second.roster, id, roster, false);
            return;
        }
        // Nobody was waiting, so the player joins the queue. Its roster is kept, because the
        // request that later finds this player brings only its own.
        player.search = Search::Random;
        player.roster = std::move(roster);
        random_queue_.push_back(id);
        return;
    }

    const auto found = rooms_.find(code);
    if (found == rooms_.end()) return Refuse(player, protocol, "no open invitation with that room code");
    Room& room = found->second;
    // 0 is the inviter, 1 the invited player, and -1 someone who knows the code but is in neither
    // seat.
    const int side = room.players[0] == id ? 0 : (room.players[1] == id ? 1 : -1);
    if (side < 0) return Refuse(player, protocol, "the room code belongs to another invitation");
    room.accepted[side] = true;
    room.rosters[side] = roster;
    player.search = Search::Room;
    player.room_code = code;
    // The first to accept stops here and stays in Search::Room until the other accepts, leaves or
    // lets the invitation expire.
    if (!(room.accepted[0] && room.accepted[1])) return;
    // Copied out because the erase destroys the room. The room has to go before StartMatch, whose
    // LeaveLobby calls would otherwise find it again in CloseRoomsOf. Any other invitations of the
    // two players are closed there.
    const uint64_t first = room.players[0];
    const uint64_t second = room.players[1];
    const Roster first_roster = room.rosters[0];
    const Roster second_roster = room.rosters[1];
    room.expiry->cancel();
    rooms_.erase(found);
    StartMatch(first, first_roster, second, second_roster, true);
}

// Takes both players out of the lobby, registers the match and its seat tokens, starts it on a
// lane and moves the connections there. Both ids must be in players_, since at() throws for a
// missing one.
void MatchServer::StartMatch(uint64_t first_id, const Roster& first_roster, uint64_t second_id,
                             const Roster& second_roster, bool friendly) {
    const uint64_t ids[2] = {first_id, second_id};
    const Roster* rosters[2] = {&first_roster, &second_roster};
    std::array<MatchSeat, 2> seats;
    for (int side = 0; side < 2; ++side) {
        Player& player = players_.at(ids[side]);
        LeaveLobby(player);
        player.stage = Stage::Playing;
        // A roster may be the one kept with the search: take it before that is cleared.
        seats[static_cast<size_t>(side)] = {ids[side],         player.name,    player.serial,
                                            player.rank_image, *rosters[side], RandomToken()};
        player.roster.clear();
    }
    // Counted now because the seats are moved into the lane's Start below.
    const std::size_t hero_count = seats[0].roster.size() + seats[1].roster.size();
    MatchLane& lane = PickLane();
    // The match and its tokens are registered before Start, so that a lane ending the match finds
    // them there to mark and forget.
    running_.Add(lane.index(), next_match_id_, {seats[0].name, seats[1].name},
                 {seats[0].rank_image, seats[1].rank_image});
    for (uint8_t side = 0; side < 2; ++side)
        seat_tokens_.Add(seats[side].token, {lane.index(), next_match_id_, side, seats[side].serial});
    std::array<std::shared_ptr<Session>, 2> sessions;
    for (int side = 0; side < 2; ++side) {
        sessions[static_cast<size_t>(side)] = players_.at(ids[side]).session;
        // Set before the connection moves: OnMessage goes by this number, so a match message still
        // read on the hub's thread is passed to the right lane.
        sessions[static_cast<size_t>(side)]->set_lane(lane.index());
    }
    // The id goes up only here, after running_ and both tokens were given the same value.
    lane.Start(next_match_id_++, sessions, std::move(seats), friendly,
               BattleModel::ShuffledOrder(hero_count));
    // What each player sends from now on is read on the match's thread; the match's first messages may
    // go out before that, a connection takes sends from any thread.
    for (const auto& session : sessions)
        hub_.MoveSession(*session, lane.service());
}

void MatchServer::Rejoin(Player& player, CPacket& packet) {
    const auto protocol = protocol_ext::kRejoinRequest;
    const auto request = protocol::Read<protocol::RejoinRequest>(packet);
    if (!request) return Refuse(player, protocol, "malformed: expected the version and a seat token");
    // Refused here, the connection stays where it is; the token itself is never logged.
    const auto refuse = [&](protocol_ext::RejoinOutcome outcome, const std::string& reason) {
        SendAndRelease(*player.session,
                       protocol::Build(protocol::RejoinResult{protocol_ext::kRejoinResultVersion,
                                                              static_cast<uint8_t>(outcome), 0}));
        Refuse(player, protocol, reason);
    };
    if (player.stage != Stage::Lobby)
        return refuse(protocol_ext::RejoinOutcome::NotInLobby, "the player is not in the lobby");
    const auto seat = seat_tokens_.Find(request->token);
    if (!seat)
        return refuse(protocol_ext::RejoinOutcome::UnknownToken, "no running match has that seat token");
    // Holding a token is not enough: the serial from the version check must also match the one
    // stored with the seat.
    if (seat->serial != player.serial)
        return refuse(protocol_ext::RejoinOutcome::WrongPlayer, "the seat token is another player's");
    log_.Info("match: " + Who(player) + " asks for its seat in match " + std::to_string(seat->match_id));
    LeaveLobby(player);
    player.stage = Stage::Playing;
    // The lane comes from the seat and not from PickLane, because the match is already running
    // there.
    MatchLane& lane = *lanes_[static_cast<std::size_t>(seat->lane)];
    player.session->set_lane(lane.index());
    lane.Rejoin(player.session, Who(player), *seat);
    hub_.MoveSession(*player.session, lane.service());
}

void MatchServer::Watch(Player& player, CPacket& packet) {
    const auto protocol = protocol_ext::kWatchRequest;
    const auto request = protocol::Read<protocol::WatchRequest>(packet);
    if (!request) return Refuse(player, protocol, "malformed: expected the version and a watch id");
    // Refused here, the connection stays in the lobby.
    const auto refuse = [&](protocol_ext::WatchOutcome outcome, const std::string& reason) {
        SendAndRelease(*player.session,
                       protocol::Build(protocol::WatchResult{protocol_ext::kWatchResultVersion,
                                                             static_cast<uint8_t>(outcome)}));
        Refuse(player, protocol, reason);
    };
    if (player.stage != Stage::Lobby)
        return refuse(protocol_ext::WatchOutcome::NotInLobby, "the player is not in the lobby");
    // Finished and unknown ids get different outcomes, so a player choosing from an older list
    // learns that the match ended.
    const RunningMatches::Lookup match = running_.Find(request->watch_id);
    if (match.state == RunningMatches::State::Finished)
        return refuse(protocol_ext::WatchOutcome::Finished, "the match is over");
    if (match.state == RunningMatches::State::Unknown)
        return refuse(protocol_ext::WatchOutcome::NotHere,
                      "no match of this server has watch id " + std::to_string(request->watch_id));
    // With max_watchers_ at 0 even a match without watchers satisfies this (0 >= 0), which is how
    // watching is turned off.
    if (match.watchers >= max_watchers_)
        return refuse(protocol_ext::WatchOutcome::Full, "the match has " + std::to_string(match.watchers) +
                                                            " watchers (at most " +
                                                            std::to_string(max_watchers_) + ")");
    LeaveLobby(player);
    player.stage = Stage::Watching;
    MatchLane& lane = *lanes_[static_cast<std::size_t>(match.lane)];
    // The connection lives on its match's watch lane; the match thread only posts there.
    const std::size_t index = WatchLaneIndex(watch_lanes_.size(), match.match_id);
    // With 4 match lanes, watch lane 1 becomes lane 5, the number WatchLaneAt turns back into
    // index 1.
    player.session->set_lane(static_cast<int>(lanes_.size() + index));
    // Queued under the match's lane, not the watch lane, because the match lane has to admit the
    // watcher.
    new_watchers_[static_cast<std::size_t>(lane.index())].push_back(
        {player.session, Who(player), match.match_id});
    hub_.MoveSession(*player.session, watch_lanes_[index]->service());
    // A wait already running will carry this request too. It is not restarted, so a steady stream
    // of requests cannot postpone the handover.
    if (watch_timer_armed_) return;
    watch_timer_armed_ = true;
    watch_timer_.expires_after(kWatchHandOverDelay);
    watch_timer_.async_wait([this](const std::error_code& error) {
        if (!error) HandOverWatchers();
    });
}

void MatchServer::HandOverWatchers() {
    // Cleared here and not in the timer's handler, because Shutdown calls this directly as well.
    watch_timer_armed_ = false;
    for (std::size_t lane = 0; lane < new_watchers_.size(); ++lane) {
        if (new_watchers_[lane].empty()) continue;
        lanes_[lane]->Watch(std::move(new_watchers_[lane]));
        // A moved-from vector has no promised contents; clearing it makes it ready for the next
        // batch.
        new_watchers_[lane].clear();
    }
}

// Asks for no particular stage, so a connection outside the lobby is answered too. An unknown
// token gets "not waiting" at once; a known one goes to the match's lane and back.
void MatchServer::SeatQuery(Player& player, CPacket& packet) {
    const auto request = protocol::Read<protocol::SeatQuery>(packet);
    if (!request)
        return Refuse(player, protocol_ext::kSeatQuery, "malformed: expected the version and a seat token");
    const auto answer = [](bool waiting) {
        return protocol::Build(
            protocol::SeatState{protocol_ext::kSeatStateVersion, static_cast<uint8_t>(waiting ? 1 : 0)});
    };
    const auto seat = seat_tokens_.Find(request->token);
    if (!seat) return SendAndRelease(*player.session, answer(false));
    // The seat's state lives on its match's lane; the answer goes out on this connection's own thread.
    MatchLane& lane = *lanes_[static_cast<std::size_t>(seat->lane)];
    // Captures the session and a copy of the seat, not the Player, whose entry may be erased
    // before the answer is ready. The session is checked for closing again once back on the hub's
    // thread.
    lane.Run([this, &lane, session = player.session, seat = *seat, answer] {
        const bool waiting = lane.SeatWaiting(seat);
        asio::post(hub_.io_context(), [session, waiting, answer] {
            if (!session->closing()) SendAndRelease(*session, answer(waiting));
        });
    });
}

MatchLane& MatchServer::PickLane() {
    // The lobby's thread takes every newcomer, every returning player and every watcher before it
    // watches: with other lanes beside it, it runs no match, so none waits behind that.
    const std::size_t first = lanes_.size() > 1 ? 1 : 0;
    const std::size_t count = lanes_.size() - first;
    // The one running the fewest matches; among equals, the next in turn.
    std::size_t best = first + next_lane_ % count;
    for (std::size_t step = 1; step < count; ++step) {
        const std::size_t at = first + (next_lane_ + step) % count;
        if (lanes_[at]->load() < lanes_[best]->load()) best = at;
    }
    // Stored relative to `first`: picking lane 2 with first = 1 stores 2, so the next search
    // starts at lane 3. It may equal count, which the modulo above wraps to the first candidate.
    next_lane_ = best - first + 1;
    return *lanes_[best];
}

// Refuses in either case. The fields are read just to tell a malformed message from a well-formed
// one sent outside a match.
void MatchServer::OutsideMatch(Player& player, int16_t protocol, CPacket& packet) {
    MatchMessage message;
    if (!ReadMatchMessage(protocol, packet, message))
        return Refuse(player, protocol, "malformed: wrong fields for " + ProtocolName(protocol));
    Refuse(player, protocol, "the player is not in a match");
}

}  // namespace server
