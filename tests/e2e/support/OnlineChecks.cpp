/*
 * Turns the text and JSON that an online match leaves behind into values a test can check. The
 * parsers read the game's output, the server log and stderr line by line and skip lines that do
 * not fit. AskRank instead gets its record from a running lobby server through a ScriptedClient.
 * ExpectMirroredLogs compares two devices' logs by stripping the gold from one with WithoutGold
 * and turning the other to the same viewpoint with Mirrored.
 */
#include "support/OnlineChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "support/ScriptedClient.h"

namespace testing_support {

std::vector<MatchReport> MatchReports(const std::string& out) {
    static const std::regex kLine(R"(^match (\d+): (win|loss) in (\d+) rounds$)");
    std::vector<MatchReport> reports;
    std::istringstream lines(out);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        // The whole line has to match: "match 3: win in 12 rounds" gives {3, true, 12}, while the
        // same text after a prefix is skipped.
        if (std::regex_match(line, m, kLine))
            reports.push_back({std::stoi(m[1].str()), m[2].str() == "win", std::stoi(m[3].str())});
    }
    return reports;
}

int32_t MatchStartLine::SerialOf(const std::string& name) const {
    // If both players have the same name, the first one's serial is returned.
    for (int i = 0; i < 2; ++i)
        if (names[i] == name) return serials[i];
    return 0;
}

std::optional<MatchStartLine> FindMatchStart(const std::string& server_log) {
    static const std::regex kLine(
        R"(match (\d+) started: (.+) \((\d+)\) vs (.+) \((\d+)\)(, a friend match)?)");
    std::istringstream lines(server_log);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        // A search, unlike the full match in MatchReports, so a log prefix before "match" is
        // allowed. "match 7 started: Ann (12) vs Bob (15)" gives number 7 and serials 12 and 15,
        // with friendly false because the optional last group took no part. Only the first such
        // line is returned.
        if (!std::regex_search(line, m, kLine)) continue;
        MatchStartLine start;
        start.number = std::stoi(m[1].str());
        start.names[0] = m[2].str();
        start.serials[0] = static_cast<int32_t>(std::stol(m[3].str()));
        start.names[1] = m[4].str();
        start.serials[1] = static_cast<int32_t>(std::stol(m[5].str()));
        start.friendly = m[6].matched;
        return start;
    }
    return std::nullopt;
}

std::optional<RankRecord> AskRank(uint16_t lobby_port, int32_t serial) {
    ScriptedClient lobby;
    if (!lobby.Connect(lobby_port)) return std::nullopt;
    lobby.Send(protocol::LobbyVersionCheck{});
    const auto version = lobby.Next(PROTOCOL::PROGRAM_VER_REQ);
    const auto result = version ? version->As<protocol::VersionResult>() : std::nullopt;
    // The rank is requested only after the lobby has accepted the version with result 1. A
    // refusal, a timeout and a damaged reply all end as nullopt.
    if (!result || result->result != 1) return std::nullopt;
    lobby.Send(protocol::MyRankRequest{serial});
    const auto reply = lobby.Next(PROTOCOL::MY_RANK_REQ);
    const auto rank = reply ? reply->As<protocol::MyRank>() : std::nullopt;
    if (!rank) return std::nullopt;
    return RankRecord{rank->ranking, rank->points, rank->played, rank->won};
}

nlohmann::json WithoutGold(const nlohmann::json& event) {
    nlohmann::json copy = event;
    if (copy.is_object()) copy.erase("gold");
    return copy;
}

// Rebuilds the event recursively, so keys inside nested objects and arrays are swapped too.
// {"team": 0, "win": true, "gold": 50} becomes {"team": 1, "win": false}. A team or board that is
// not an integer, or a win that is not a boolean, is not inverted but goes through the recursion
// like other values.
nlohmann::json Mirrored(const nlohmann::json& event) {
    if (event.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : event)
            out.push_back(Mirrored(item));
        return out;
    }
    if (!event.is_object()) return event;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : event.items()) {
        if (key == "gold") continue;
        if ((key == "team" || key == "board") && value.is_number_integer()) {
            out[key] = 1 - value.get<int>();
        } else if (key == "win" && value.is_boolean()) {
            out[key] = !value.get<bool>();
        } else {
            out[key] = Mirrored(value);
        }
    }
    return out;
}

namespace {

// The heroes of a "start" line as a sorted list of their texts, so that order does not count.
std::vector<std::string> HeroSet(const nlohmann::json& start) {
    std::vector<std::string> heroes;
    // A start line without "heroes" gives an empty list.
    for (const auto& hero : start.value("heroes", nlohmann::json::array()))
        heroes.push_back(hero.dump());
    std::sort(heroes.begin(), heroes.end());
    return heroes;
}

}  // namespace

void ExpectMirroredLogs(const std::vector<nlohmann::json>& a, const std::vector<nlohmann::json>& b) {
    ASSERT_FALSE(a.empty());
    // Not fatal, so logs of different lengths are still compared over their common part, which
    // shows where they part.
    EXPECT_EQ(a.size(), b.size());
    const size_t n = std::min(a.size(), b.size());
    int differences = 0;
    // Stops after five reported differences, since one early divergence tends to make the later
    // lines differ as well.
    for (size_t i = 0; i < n && differences < 5; ++i) {
        const nlohmann::json mine = WithoutGold(a[i]);
        const nlohmann::json theirs = Mirrored(b[i]);
        // value() throws on anything but a JSON object, so each log line has to be one.
        if (a[i].value("ev", "") == "start" && b[i].value("ev", "") == "start") {
            EXPECT_EQ(mine.value("mode", ""), theirs.value("mode", "")) << "line " << i + 1;
            if (HeroSet(mine) != HeroSet(theirs)) {
                ++differences;
                ADD_FAILURE() << "line " << i + 1 << ": the start lines hold other heroes\n"
                              << a[i].dump() << "\n"
                              << b[i].dump();
            }
            continue;
        }
        if (mine != theirs) {
            ++differences;
            ADD_FAILURE() << "line " << i + 1 << " differs once mirrored\n"
                          << a[i].dump() << "\n"
                          << b[i].dump();
        }
    }
}

std::vector<std::string> FaultLines(const std::string& err) {
    static const char* const kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                         "runtime error:",          "SUMMARY: ",
                                         "Segmentation fault",      "terminate called"};
    std::vector<std::string> found;
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line)) {
        for (const char* mark : kMarks) {
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                // One mark is enough; without the break, a line holding two marks would be listed
                // twice.
                break;
            }
        }
    }
    return found;
}

}  // namespace testing_support
