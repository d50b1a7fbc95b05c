#pragma once

#include <cstdint>

// Messages the game and its servers add to the protocol (docs/protocol-extensions.md).
// Their ids lie past the protocol's own range, and a game ignores an id it does not know,
// so an extension reaches every game without changing any of the protocol's own flows.
namespace protocol_ext {

// Lobby server to game, right after each END_GAME_REQ, before the answer to the message that follows it:
// int16 version, byte outcome, int32 the points the report carried.
constexpr int16_t kEndGameResult = 4200;
constexpr int16_t kEndGameResultVersion = 1;

enum class EndGameOutcome : uint8_t {
    Stored = 0,          // the points are counted
    AlreadyCounted = 1,  // the match server's referee counted this online match already
    Refused = 2,         // the report can never count (more results than play allows, unknown player)
    NotStoredYet = 3,    // the server could not store it now: keep it and report it again next visit
};

// Game to lobby server, right before an END_GAME_REQ: int16 version, int32 the id of the result it reports
// (PlayDataManager::GetEndGameId). A report whose id the server counted already is answered
// AlreadyCounted instead of being counted again, so a report resent because its answer was lost counts
// once.
constexpr int16_t kEndGameId = 4201;
constexpr int16_t kEndGameIdVersion = 1;

// Lobby or match server to game, right after a PROGRAM_VER_REQ answer that refuses the game's version:
// int16 version, int16 the version of the game the server speaks.
constexpr int16_t kServerVersion = 4202;
constexpr int16_t kServerVersionVersion = 1;

// Match server to each player, once at match start right after the opening turn list: int16 version,
// text the seat token (hex) that lets a new connection take the seat back should this one drop.
constexpr int16_t kSeatToken = 4210;
constexpr int16_t kSeatTokenVersion = 1;

// Game to match server, after an accepted PROGRAM_VER_REQ: int16 version, text the seat token.
constexpr int16_t kRejoinRequest = 4211;
constexpr int16_t kRejoinRequestVersion = 1;

// Match server to game, the answer to every kRejoinRequest: int16 version, byte outcome, byte the
// player's user number (0 when refused); from version 2 on, int32 milliseconds left of the turn under
// way and int32 milliseconds a whole turn lasts. When the seat is taken, the match's history follows in
// kHistoryPart messages, then the match plays on.
constexpr int16_t kRejoinResult = 4212;
constexpr int16_t kRejoinResultVersion = 2;
// Version 1 answers (without the turn's time) are still read.
constexpr int16_t kRejoinResultFirstVersion = 1;
constexpr int16_t kRejoinResultTurnTimeVersion = 2;

enum class RejoinOutcome : uint8_t {
    Seated = 0,        // the seat is this connection's now
    UnknownToken = 1,  // no running match has a seat with this token (wrong, or the match is over)
    SeatTaken = 2,     // the seat's player is still connected
    WrongPlayer = 3,   // the token belongs to another player's seat
    NotInLobby = 4,    // only a player in the lobby, past the version check, can take a seat
};

// Match server to a rejoining game: int16 version, byte 1 on the last part, text (bytes) the next part
// of the encoded match history.
constexpr int16_t kHistoryPart = 4213;
constexpr int16_t kHistoryPartVersion = 1;

// Match server to the player who stayed: int16 version, byte 1 when the opponent's seat is empty (0 when
// they are back), int16 seconds left before the empty seat loses.
constexpr int16_t kOpponentSeat = 4214;
constexpr int16_t kOpponentSeatVersion = 1;

// Match server to a game in the matchmaking lobby, right after each LOBBY_USER_LIST and again when the
// running matches change: int16 version, then the players of running matches (name, rank picture, the
// match's watch id), both players of a match under the same id.
constexpr int16_t kPlayingList = 4215;
constexpr int16_t kPlayingListVersion = 1;

// Game to match server, from the matchmaking lobby: int16 version, int32 the watch id of the match to
// watch.
constexpr int16_t kWatchRequest = 4216;
constexpr int16_t kWatchRequestVersion = 1;

// Match server to game, the answer to every kWatchRequest: int16 version, byte outcome. When watching,
// the match's history follows in kHistoryPart messages, then every step as the first player gets it.
constexpr int16_t kWatchResult = 4217;
constexpr int16_t kWatchResultVersion = 1;

enum class WatchOutcome : uint8_t {
    Watching = 0,    // the history follows, then the match as it goes on
    NotHere = 1,     // no match of this server has that id (it runs on another server, or never did)
    Full = 2,        // the match has as many watchers as the server allows
    Finished = 3,    // the match is over
    NotInLobby = 4,  // only a player in the lobby, past the version check, can watch
};

// Match server to a watcher, after the last step it is sent: int16 version, byte how the match ended
// (WatchEnd). The connection then takes no more part in the match.
constexpr int16_t kWatchEnd = 4218;
constexpr int16_t kWatchEndVersion = 1;

enum class WatchEnd : uint8_t {
    Over = 0,     // the match was decided: its closing steps came before this
    Stopped = 1,  // the server stopped the match without a result
};

// Match server to both players when the number of watchers changes: int16 version, int16 watchers.
constexpr int16_t kWatcherCount = 4219;
constexpr int16_t kWatcherCountVersion = 1;

// Game to match server, on any connection outside a match (no version check needed): int16 version, text
// the seat token the game holds. Asks whether that seat waits for its player; taking it is REJOIN_REQ's.
constexpr int16_t kSeatQuery = 4220;
constexpr int16_t kSeatQueryVersion = 1;

// Match server to game, the answer to every kSeatQuery: int16 version, byte 1 when a running match keeps
// the token's seat empty for its player, else 0.
constexpr int16_t kSeatState = 4221;
constexpr int16_t kSeatStateVersion = 1;

}  // namespace protocol_ext
