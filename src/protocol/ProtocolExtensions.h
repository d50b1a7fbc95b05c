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

}  // namespace protocol_ext
