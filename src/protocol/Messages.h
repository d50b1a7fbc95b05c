#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/MessageFields.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"

// Every message of the wire, once: its id, the way it travels and its fields in order with their
// limits. The game and both servers write with protocol::Build / protocol::Write and read with
// protocol::Read over these tables; docs/wire-messages.md says how to add one.
namespace protocol {

// The version the game speaks, carried by PROGRAM_VER_REQ.
constexpr int16_t kVersion = ToProtocolId(PROTOCOL::VERSION);

// Parts that lists are made of.

// One roster entry: hero kind (HEROTYPE) and floor.
struct HeroSlot {
    uint8_t herotype = 0;
    uint8_t slot = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&HeroSlot::herotype), Member(&HeroSlot::slot)};
    }
    friend bool operator==(const HeroSlot&, const HeroSlot&) = default;
};

// One hero of a turn list: its player's user number, kind, floor and SP.
struct TurnHero {
    uint8_t usernum = 0;
    uint8_t herotype = 0;
    uint8_t heropos = 0;
    int16_t sp = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&TurnHero::usernum), Member(&TurnHero::herotype), Member(&TurnHero::heropos),
                          Member(&TurnHero::sp)};
    }
    friend bool operator==(const TurnHero&, const TurnHero&) = default;
};

struct LobbyUser {
    std::string name;
    uint8_t rank_image = 0;
    int32_t serial = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&LobbyUser::name), Member(&LobbyUser::rank_image),
                          Member(&LobbyUser::serial)};
    }
    friend bool operator==(const LobbyUser&, const LobbyUser&) = default;
};

struct NamedPoints {
    std::string name;
    int32_t points = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&NamedPoints::name), Member(&NamedPoints::points)};
    }
    friend bool operator==(const NamedPoints&, const NamedPoints&) = default;
};

// The part of a ranking answer that only a ranked player gets: its own place and the players near it.
struct OwnRanking {
    int32_t own_index = 0;
    NamedPoints own;
    std::vector<NamedPoints> around;
    static constexpr auto Fields() {
        return std::tuple{Member(&OwnRanking::own_index), Member(&OwnRanking::own),
                          List<int32_t>(&OwnRanking::around)};
    }
    friend bool operator==(const OwnRanking&, const OwnRanking&) = default;
};

// Game to server.

// PROGRAM_VER_REQ as the lobby scene sends it.
struct LobbyVersionCheck {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::PROGRAM_VER_REQ);
    static constexpr Direction kDirection = Direction::ToServer;
    int16_t version = kVersion;
    static constexpr auto Fields() { return std::tuple{Member(&LobbyVersionCheck::version)}; }
    friend bool operator==(const LobbyVersionCheck&, const LobbyVersionCheck&) = default;
};

// PROGRAM_VER_REQ as the battle scene sends it: the version, then the player's profile.
struct MatchVersionCheck {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::PROGRAM_VER_REQ);
    static constexpr Direction kDirection = Direction::ToServer;
    int16_t version = kVersion;
    std::string name;
    uint8_t rank_image = 0;
    int32_t ranking = 0;
    int32_t played = 0;
    int32_t won = 0;
    int32_t serial = 0;
    static constexpr auto Fields() {
        using M = MatchVersionCheck;
        return std::tuple{Member(&M::version), Member(&M::name), Member(&M::rank_image), Member(&M::ranking),
                          Member(&M::played),  Member(&M::won),  Member(&M::serial)};
    }
    friend bool operator==(const MatchVersionCheck&, const MatchVersionCheck&) = default;
};

// ROOM_WAITING_REG: room code (0: any opponent) and the roster.
struct RoomWaiting {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::ROOM_WAITING_REG);
    static constexpr Direction kDirection = Direction::ToServer;
    int32_t room_code = 0;
    std::vector<HeroSlot> roster;
    static constexpr auto Fields() {
        return std::tuple{Member(&RoomWaiting::room_code), List<uint8_t>(&RoomWaiting::roster)};
    }
    friend bool operator==(const RoomWaiting&, const RoomWaiting&) = default;
};

// FINGER_MOVE_REQ, the same both ways: the game's choice, and the server's echo of either player's.
struct FingerMove {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::FINGER_MOVE_REQ);
    static constexpr Direction kDirection = Direction::Both;
    uint8_t skill = 0;
    uint8_t team = 0;
    uint8_t floor = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&FingerMove::skill), Member(&FingerMove::team), Member(&FingerMove::floor)};
    }
    friend bool operator==(const FingerMove&, const FingerMove&) = default;
};

struct TurnSkip {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::TURN_SKIP_REG);
    static constexpr Direction kDirection = Direction::ToServer;
    static constexpr auto Fields() { return std::tuple{}; }
    friend bool operator==(const TurnSkip&, const TurnSkip&) = default;
};

// TURN_HEROLIST_REG to the server: a hero of this team died on this floor.
struct DeathReport {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::TURN_HEROLIST_REG);
    static constexpr Direction kDirection = Direction::ToServer;
    uint8_t team = 0;
    uint8_t position = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&DeathReport::team), Member(&DeathReport::position)};
    }
    friend bool operator==(const DeathReport&, const DeathReport&) = default;
};

// BUY_ITEM_REG, the same both ways.
struct BuyItem {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::BUY_ITEM_REG);
    static constexpr Direction kDirection = Direction::Both;
    uint8_t item = 0;
    static constexpr auto Fields() { return std::tuple{Member(&BuyItem::item)}; }
    friend bool operator==(const BuyItem&, const BuyItem&) = default;
};

// EXIT_USER_REQ, the same both ways: leaving, and the opponent left.
struct ExitUser {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::EXIT_USER_REQ);
    static constexpr Direction kDirection = Direction::Both;
    static constexpr auto Fields() { return std::tuple{}; }
    friend bool operator==(const ExitUser&, const ExitUser&) = default;
};

// FIRST_SN_REQ to the lobby: asks for a serial number.
struct SerialRequest {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::FIRST_SN_REQ);
    static constexpr Direction kDirection = Direction::ToServer;
    static constexpr auto Fields() { return std::tuple{}; }
    friend bool operator==(const SerialRequest&, const SerialRequest&) = default;
};

// MY_RANK_REQ to the lobby: asks for this serial number's rank record.
struct MyRankRequest {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::MY_RANK_REQ);
    static constexpr Direction kDirection = Direction::ToServer;
    int32_t serial = 0;
    static constexpr auto Fields() { return std::tuple{Member(&MyRankRequest::serial)}; }
    friend bool operator==(const MyRankRequest&, const MyRankRequest&) = default;
};

struct EndGameReport {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::END_GAME_REQ);
    static constexpr Direction kDirection = Direction::ToServer;
    int32_t serial = 0;
    std::string name;
    int32_t points = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&EndGameReport::serial), Member(&EndGameReport::name),
                          Member(&EndGameReport::points)};
    }
    friend bool operator==(const EndGameReport&, const EndGameReport&) = default;
};

// RANK_LIST_REQ to the lobby: the asking player's serial number and pending points.
struct RankListRequest {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::RANK_LIST_REQ);
    static constexpr Direction kDirection = Direction::ToServer;
    int32_t serial = 0;
    int32_t pending = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&RankListRequest::serial), Member(&RankListRequest::pending)};
    }
    friend bool operator==(const RankListRequest&, const RankListRequest&) = default;
};

// FIREND_FIND_REG to the server: invite the user the lobby list named with this serial.
struct FriendInvite {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::FIREND_FIND_REG);
    static constexpr Direction kDirection = Direction::ToServer;
    int32_t serial = 0;
    static constexpr auto Fields() { return std::tuple{Member(&FriendInvite::serial)}; }
    friend bool operator==(const FriendInvite&, const FriendInvite&) = default;
};

// LOBBY_USER_CHAT to the server: one line.
struct ChatSay {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::LOBBY_USER_CHAT);
    static constexpr Direction kDirection = Direction::ToServer;
    std::string text;
    static constexpr auto Fields() { return std::tuple{Member(&ChatSay::text)}; }
    friend bool operator==(const ChatSay&, const ChatSay&) = default;
};

struct Emoticon {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::EMOTICON_REQ);
    static constexpr Direction kDirection = Direction::ToServer;
    uint8_t index = 0;
    static constexpr auto Fields() { return std::tuple{Member(&Emoticon::index)}; }
    friend bool operator==(const Emoticon&, const Emoticon&) = default;
};

// Names the result the END_GAME_REQ that follows reports (docs/protocol-extensions.md).
struct EndGameId {
    static constexpr int16_t kId = protocol_ext::kEndGameId;
    static constexpr Direction kDirection = Direction::ToServer;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kEndGameIdVersion;
    int32_t id = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&EndGameId::version, {protocol_ext::kEndGameIdVersion, INT16_MAX}),
                          Member(&EndGameId::id)};
    }
    friend bool operator==(const EndGameId&, const EndGameId&) = default;
};

// Takes back a seat of a running match (docs/protocol-extensions.md).
struct RejoinRequest {
    static constexpr int16_t kId = protocol_ext::kRejoinRequest;
    static constexpr Direction kDirection = Direction::ToServer;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kRejoinRequestVersion;
    std::string token;
    static constexpr auto Fields() {
        return std::tuple{Member(&RejoinRequest::version, {protocol_ext::kRejoinRequestVersion, INT16_MAX}),
                          Member(&RejoinRequest::token, {0, 64})};
    }
    friend bool operator==(const RejoinRequest&, const RejoinRequest&) = default;
};

// Asks to watch a running match of the server (docs/protocol-extensions.md).
struct WatchRequest {
    static constexpr int16_t kId = protocol_ext::kWatchRequest;
    static constexpr Direction kDirection = Direction::ToServer;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kWatchRequestVersion;
    int32_t watch_id = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&WatchRequest::version, {protocol_ext::kWatchRequestVersion, INT16_MAX}),
                          Member(&WatchRequest::watch_id)};
    }
    friend bool operator==(const WatchRequest&, const WatchRequest&) = default;
};

// Whether the held seat token's seat waits for its player (docs/protocol-extensions.md).
struct SeatQuery {
    static constexpr int16_t kId = protocol_ext::kSeatQuery;
    static constexpr Direction kDirection = Direction::ToServer;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kSeatQueryVersion;
    std::string token;
    static constexpr auto Fields() {
        return std::tuple{Member(&SeatQuery::version, {protocol_ext::kSeatQueryVersion, INT16_MAX}),
                          Member(&SeatQuery::token, {0, 64})};
    }
    friend bool operator==(const SeatQuery&, const SeatQuery&) = default;
};

// Server to game.

// PROGRAM_VER_REQ back: 1 when the versions match.
struct VersionResult {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::PROGRAM_VER_REQ);
    static constexpr Direction kDirection = Direction::ToGame;
    uint8_t result = 0;
    static constexpr auto Fields() { return std::tuple{Member(&VersionResult::result)}; }
    friend bool operator==(const VersionResult&, const VersionResult&) = default;
};

// ROOM_CONNECTED_REQ: a match was found.
struct RoomConnected {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::ROOM_CONNECTED_REQ);
    static constexpr Direction kDirection = Direction::ToGame;
    uint8_t own_usernum = 0;
    std::string opponent_name;
    uint8_t opponent_rank_image = 0;
    std::vector<HeroSlot> opponent_roster;
    static constexpr auto Fields() {
        using M = RoomConnected;
        return std::tuple{Member(&M::own_usernum), Member(&M::opponent_name), Member(&M::opponent_rank_image),
                          List<uint8_t>(&M::opponent_roster)};
    }
    friend bool operator==(const RoomConnected&, const RoomConnected&) = default;
};

// FIREND_FIND_REG back: an invitation with its room code and the other player's name.
struct FriendInvitation {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::FIREND_FIND_REG);
    static constexpr Direction kDirection = Direction::ToGame;
    int32_t room_code = 0;
    std::string name;
    static constexpr auto Fields() {
        return std::tuple{Member(&FriendInvitation::room_code), Member(&FriendInvitation::name)};
    }
    friend bool operator==(const FriendInvitation&, const FriendInvitation&) = default;
};

// TURN_HEROLIST_REG back: the heroes in turn order with their SP, then the turn flag (3: the acting
// hero's time ran out).
struct TurnHeroList {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::TURN_HEROLIST_REG);
    static constexpr Direction kDirection = Direction::ToGame;
    std::vector<TurnHero> heroes;
    uint8_t flag = 0;
    static constexpr auto Fields() {
        return std::tuple{List<uint8_t>(&TurnHeroList::heroes), Member(&TurnHeroList::flag)};
    }
    friend bool operator==(const TurnHeroList&, const TurnHeroList&) = default;
};

struct LobbyUserList {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::LOBBY_USER_LIST);
    static constexpr Direction kDirection = Direction::ToGame;
    std::vector<LobbyUser> users;
    static constexpr auto Fields() { return std::tuple{List<int32_t>(&LobbyUserList::users)}; }
    friend bool operator==(const LobbyUserList&, const LobbyUserList&) = default;
};

// LOBBY_USER_CHAT back: a line with its sender.
struct ChatLine {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::LOBBY_USER_CHAT);
    static constexpr Direction kDirection = Direction::ToGame;
    std::string sender;
    std::string text;
    uint8_t rank_image = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&ChatLine::sender), Member(&ChatLine::text), Member(&ChatLine::rank_image)};
    }
    friend bool operator==(const ChatLine&, const ChatLine&) = default;
};

// FIRST_SN_REQ back: the serial number given (0: none this time).
struct SerialAssigned {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::FIRST_SN_REQ);
    static constexpr Direction kDirection = Direction::ToGame;
    int32_t serial = 0;
    static constexpr auto Fields() { return std::tuple{Member(&SerialAssigned::serial)}; }
    friend bool operator==(const SerialAssigned&, const SerialAssigned&) = default;
};

// RANK_LIST_REQ back: the top list, then (flag 1) the player's own place and its neighbours.
struct RankLists {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::RANK_LIST_REQ);
    static constexpr Direction kDirection = Direction::ToGame;
    std::vector<NamedPoints> top;
    std::optional<OwnRanking> own;
    static constexpr auto Fields() {
        return std::tuple{List<int32_t>(&RankLists::top), Flagged(&RankLists::own)};
    }
    friend bool operator==(const RankLists&, const RankLists&) = default;
};

// MY_RANK_REQ back: the player's rank record.
struct MyRank {
    static constexpr int16_t kId = ToProtocolId(PROTOCOL::MY_RANK_REQ);
    static constexpr Direction kDirection = Direction::ToGame;
    int32_t ranking = 0;
    int32_t points = 0;
    int32_t played = 0;
    int32_t won = 0;
    uint8_t rank_image = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&MyRank::ranking), Member(&MyRank::points), Member(&MyRank::played),
                          Member(&MyRank::won), Member(&MyRank::rank_image)};
    }
    friend bool operator==(const MyRank&, const MyRank&) = default;
};

// The lobby's word on each END_GAME_REQ (docs/protocol-extensions.md).
struct EndGameResult {
    static constexpr int16_t kId = protocol_ext::kEndGameResult;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kEndGameResultVersion;
    uint8_t outcome = 0;
    int32_t points = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&EndGameResult::version, {protocol_ext::kEndGameResultVersion, INT16_MAX}),
                          Member(&EndGameResult::outcome), Member(&EndGameResult::points)};
    }
    friend bool operator==(const EndGameResult&, const EndGameResult&) = default;
};

// Which version a server speaks, after it refused the game's (docs/protocol-extensions.md).
struct ServerVersion {
    static constexpr int16_t kId = protocol_ext::kServerVersion;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kServerVersionVersion;
    int16_t server_version = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&ServerVersion::version, {protocol_ext::kServerVersionVersion, INT16_MAX}),
                          Member(&ServerVersion::server_version)};
    }
    friend bool operator==(const ServerVersion&, const ServerVersion&) = default;
};

// The seat token of a match that has just begun (docs/protocol-extensions.md).
struct SeatToken {
    static constexpr int16_t kId = protocol_ext::kSeatToken;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kSeatTokenVersion;
    std::string token;
    static constexpr auto Fields() {
        return std::tuple{Member(&SeatToken::version, {protocol_ext::kSeatTokenVersion, INT16_MAX}),
                          Member(&SeatToken::token, {0, 64})};
    }
    friend bool operator==(const SeatToken&, const SeatToken&) = default;
};

// The answer to a RejoinRequest (protocol_ext::RejoinOutcome).
struct RejoinResult {
    static constexpr int16_t kId = protocol_ext::kRejoinResult;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kRejoinResultVersion;
    uint8_t outcome = 0;
    uint8_t usernum = 0;
    // Version 2: what is left of the turn under way and how long a whole turn lasts, in milliseconds of
    // the server's clock; both 0 when no turn is under way (or from a version 1 server).
    int32_t turn_ms_left = 0;
    int32_t turn_ms = 0;
    static constexpr auto Fields() {
        return std::tuple{
            Member(&RejoinResult::version, {protocol_ext::kRejoinResultFirstVersion, INT16_MAX}),
            Member(&RejoinResult::outcome), Member(&RejoinResult::usernum),
            Since(protocol_ext::kRejoinResultTurnTimeVersion, &RejoinResult::turn_ms_left, {0, INT32_MAX}),
            Since(protocol_ext::kRejoinResultTurnTimeVersion, &RejoinResult::turn_ms, {0, INT32_MAX})};
    }
    friend bool operator==(const RejoinResult&, const RejoinResult&) = default;
};

// One byte of a binary field: texts are UTF-8, so raw bytes travel as a list of these.
struct RawByte {
    uint8_t value = 0;
    static constexpr auto Fields() { return std::tuple{Member(&RawByte::value)}; }
    friend bool operator==(const RawByte&, const RawByte&) = default;
};

// One piece of the match history a rejoining player rebuilds the battle from.
struct HistoryPart {
    static constexpr int16_t kId = protocol_ext::kHistoryPart;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    // Fits one packet beside the size, the id, the version, the flag and the count.
    static constexpr int kMaxBytes = 1000;
    int16_t version = protocol_ext::kHistoryPartVersion;
    uint8_t last = 0;
    std::vector<RawByte> bytes;
    static constexpr auto Fields() {
        return std::tuple{Member(&HistoryPart::version, {protocol_ext::kHistoryPartVersion, INT16_MAX}),
                          Member(&HistoryPart::last, {0, 1}),
                          List<int32_t>(&HistoryPart::bytes, {0, kMaxBytes})};
    }
    friend bool operator==(const HistoryPart&, const HistoryPart&) = default;
};

// Whether the opponent's seat is empty, and how long it stays theirs.
struct OpponentSeat {
    static constexpr int16_t kId = protocol_ext::kOpponentSeat;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kOpponentSeatVersion;
    uint8_t empty = 0;
    int16_t seconds_left = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&OpponentSeat::version, {protocol_ext::kOpponentSeatVersion, INT16_MAX}),
                          Member(&OpponentSeat::empty, {0, 1}),
                          Member(&OpponentSeat::seconds_left, {0, INT16_MAX})};
    }
    friend bool operator==(const OpponentSeat&, const OpponentSeat&) = default;
};

// The players of the server's running matches, each under its match's watch id (LobbyUser::serial).
struct PlayingList {
    static constexpr int16_t kId = protocol_ext::kPlayingList;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kPlayingListVersion;
    std::vector<LobbyUser> players;
    static constexpr auto Fields() {
        return std::tuple{Member(&PlayingList::version, {protocol_ext::kPlayingListVersion, INT16_MAX}),
                          List<int32_t>(&PlayingList::players)};
    }
    friend bool operator==(const PlayingList&, const PlayingList&) = default;
};

// The answer to a WatchRequest (protocol_ext::WatchOutcome).
struct WatchResult {
    static constexpr int16_t kId = protocol_ext::kWatchResult;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kWatchResultVersion;
    uint8_t outcome = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&WatchResult::version, {protocol_ext::kWatchResultVersion, INT16_MAX}),
                          Member(&WatchResult::outcome)};
    }
    friend bool operator==(const WatchResult&, const WatchResult&) = default;
};

// The watched match is over for its watchers (protocol_ext::WatchEnd).
struct WatchEnd {
    static constexpr int16_t kId = protocol_ext::kWatchEnd;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kWatchEndVersion;
    uint8_t how = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&WatchEnd::version, {protocol_ext::kWatchEndVersion, INT16_MAX}),
                          Member(&WatchEnd::how)};
    }
    friend bool operator==(const WatchEnd&, const WatchEnd&) = default;
};

// How many watch the match, for its players.
struct WatcherCount {
    static constexpr int16_t kId = protocol_ext::kWatcherCount;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kWatcherCountVersion;
    int16_t watchers = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&WatcherCount::version, {protocol_ext::kWatcherCountVersion, INT16_MAX}),
                          Member(&WatcherCount::watchers, {0, INT16_MAX})};
    }
    friend bool operator==(const WatcherCount&, const WatcherCount&) = default;
};

// The answer to a SeatQuery.
struct SeatState {
    static constexpr int16_t kId = protocol_ext::kSeatState;
    static constexpr Direction kDirection = Direction::ToGame;
    static constexpr bool kMayGrow = true;
    int16_t version = protocol_ext::kSeatStateVersion;
    uint8_t waiting = 0;
    static constexpr auto Fields() {
        return std::tuple{Member(&SeatState::version, {protocol_ext::kSeatStateVersion, INT16_MAX}),
                          Member(&SeatState::waiting, {0, 1})};
    }
    friend bool operator==(const SeatState&, const SeatState&) = default;
};

// Every layout above, for code that walks them all (the round-trip test, the fuzz targets).
using AllMessages =
    std::tuple<LobbyVersionCheck, MatchVersionCheck, RoomWaiting, FingerMove, TurnSkip, DeathReport, BuyItem,
               ExitUser, SerialRequest, MyRankRequest, EndGameReport, RankListRequest, FriendInvite, ChatSay,
               Emoticon, EndGameId, RejoinRequest, SeatQuery, VersionResult, RoomConnected, FriendInvitation,
               TurnHeroList, LobbyUserList, ChatLine, SerialAssigned, RankLists, MyRank, EndGameResult,
               ServerVersion, SeatToken, RejoinResult, HistoryPart, OpponentSeat, WatchRequest, PlayingList,
               WatchResult, WatchEnd, WatcherCount, SeatState>;

}  // namespace protocol
