#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// "match N: win in R rounds" / "loss", one per finished match, as the game prints them.
struct MatchReport {
    int number = 0;
    bool win = false;
    int rounds = 0;
};
std::vector<MatchReport> MatchReports(const std::string& out);

// The server's "match N started: NAME (SERIAL) vs NAME (SERIAL)[, a friend match]" line.
struct MatchStartLine {
    int number = 0;
    std::string names[2];
    int32_t serials[2] = {0, 0};
    bool friendly = false;

    // The serial number of the player of that name, 0 when neither is.
    int32_t SerialOf(const std::string& name) const;
};
std::optional<MatchStartLine> FindMatchStart(const std::string& server_log);

// A player's rank record as the lobby server gives it (MY_RANK_REQ).
struct RankRecord {
    int32_t ranking = 0;
    int32_t points = 0;
    int32_t played = 0;
    int32_t won = 0;
};
// Asks the lobby server on that port as the game's lobby scene does: version check, then the record.
std::optional<RankRecord> AskRank(uint16_t lobby_port, int32_t serial);

// One battle log event as the other device writes it: teams and boards swapped, the result negated,
// and without the gold, which is each device's own player's.
nlohmann::json Mirrored(const nlohmann::json& event);
nlohmann::json WithoutGold(const nlohmann::json& event);

// Checks that two devices' logs of one online match agree line for line once `b` is mirrored: every
// line but "start" exactly, and for "start" the same heroes (each device lists its own roster first).
void ExpectMirroredLogs(const std::vector<nlohmann::json>& a, const std::vector<nlohmann::json>& b);

// The lines of a program's stderr that report a sanitizer finding or a crash.
std::vector<std::string> FaultLines(const std::string& err);

}  // namespace testing_support
