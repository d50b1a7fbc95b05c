/*
 * Decides how each lobby message is answered and turns it into storage calls and reply packets.
 * Handle checks the connection's progress first: a successful version check has to come before
 * anything else is served, and a result id is kept in the state until the next end-game report
 * takes it. The handlers return a LobbyReply and send nothing themselves, so the caller can hold
 * an answer back until the writes behind it are committed. A reply marked storage_failed tells
 * that caller to undo the work. Budgets per address limit registrations and reports for unknown
 * players.
 */
#include "server/lobby/LobbyService.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "battle/rules/RankTier.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"
#include "server/common/MessageReader.h"
#include "server/common/RandomNumbers.h"
#include "server/common/TextRules.h"
#include "server/common/VersionNote.h"
#include "server/lobby/RankListRule.h"

namespace server {
namespace {

using Korvid::CPacket;

// The reason travels without a packet, so a client refused this way gets no answer; handlers whose
// client needs one use EndGameAnswer or NoSerial.
LobbyReply Refuse(std::string reason) {
    LobbyReply reply;
    reply.refused = std::move(reason);
    return reply;
}

LobbyReply Send(std::shared_ptr<CPacket> packet) {
    LobbyReply reply;
    reply.packets.push_back(std::move(packet));
    return reply;
}

// Clamps instead of wrapping: a position of 3,000,000,000 becomes 2,147,483,647, where a plain
// cast would give a negative number.
int32_t ToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

protocol::NamedPoints Shown(const RankEntry& entry) {
    return {ShowableName(entry.name), entry.points};
}

int64_t SystemUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The answer to every END_GAME_REQ, so that the game knows whether to keep its pending points.
LobbyReply EndGameAnswer(protocol_ext::EndGameOutcome outcome, int32_t points, std::string refused = {}) {
    LobbyReply reply = Send(protocol::Build(
        protocol::EndGameResult{protocol_ext::kEndGameResultVersion, static_cast<uint8_t>(outcome), points}));
    // With a reason set, the reply holds both: the packet for the game and the text for the
    // server's log.
    reply.refused = std::move(refused);
    return reply;
}

// FIRST_SN_REQ answered with 0: no serial this time. The game keeps none and asks again.
LobbyReply NoSerial(std::string refused) {
    LobbyReply reply = Send(protocol::Build(protocol::SerialAssigned{0}));
    reply.refused = std::move(refused);
    return reply;
}

}  // namespace

// An empty function would throw when called, so empty sources are replaced by the defaults here.
// The budgets belong to this instance; two services on the same storage do not share them.
LobbyService::LobbyService(Storage& storage, base::Log& log, SerialSource serials, LobbyRules rules,
                           WallClock wall_clock)
    : storage_(storage),
      log_(log),
      serials_(serials ? std::move(serials) : SerialSource(RandomPositive31)),
      rules_(rules),
      wall_clock_(wall_clock ? std::move(wall_clock) : WallClock(SystemUnixMs)),
      registrations_(rules.registrations_per_second, rules.registrations),
      unknown_reports_(rules.unknown_reports_per_second, rules.unknown_reports) {}

LobbyReply LobbyService::StorageFailedAnswer(int16_t protocol, CPacket& message) {
    LobbyReply reply;
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::END_GAME_REQ: {
            // A report too damaged to name its points is answered for none.
            const auto report = protocol::Read<protocol::EndGameReport>(message);
            // NotStoredYet rather than Refused: the report itself was not judged, so the game is
            // not told that its points are invalid.
            reply = EndGameAnswer(protocol_ext::EndGameOutcome::NotStoredYet, report ? report->points : 0,
                                  "storage failed");
            break;
        }
        case PROTOCOL::FIRST_SN_REQ:
            reply = NoSerial("storage failed");
            break;
        default:
            reply.refused = "storage failed";
            break;
    }
    reply.storage_failed = true;
    return reply;
}

bool LobbyService::MattersOnlyToItsSender(int16_t protocol) {
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::FIRST_SN_REQ:  // a serial nobody will ever receive is worth nothing
        case PROTOCOL::MY_RANK_REQ:
        case PROTOCOL::RANK_LIST_REQ:
            return true;
        default:
            return false;
    }
}

// The version check and the end-game id change the connection's state but not the storage, so they
// count as questions and a reader may run them.
bool LobbyService::Writes(int16_t protocol) {
    const auto id = static_cast<PROTOCOL>(protocol);
    return id == PROTOCOL::FIRST_SN_REQ || id == PROTOCOL::END_GAME_REQ;
}

// An unserved protocol is refused before the version is looked at, so the reason names the real
// problem. The first switch lets four ids through and the second one relies on that: its default
// can only be RANK_LIST_REQ.
LobbyReply LobbyService::Handle(LobbyConnectionState& state, int16_t protocol, CPacket& message) {
    const auto id = static_cast<PROTOCOL>(protocol);
    if (id == PROTOCOL::PROGRAM_VER_REQ) return Version(state, message);
    if (protocol == protocol_ext::kEndGameId) {
        if (!state.version_ok) return Refuse("sent before a successful version check");
        return EndGameId(state, message);
    }
    switch (id) {
        case PROTOCOL::FIRST_SN_REQ:
        case PROTOCOL::MY_RANK_REQ:
        case PROTOCOL::END_GAME_REQ:
        case PROTOCOL::RANK_LIST_REQ:
            break;
        default:
            return Refuse("the lobby server does not serve " + ProtocolName(protocol));
    }
    if (!state.version_checked) return Refuse("sent before the version check");
    if (!state.version_ok) return Refuse("the client's version was not accepted");
    switch (id) {
        case PROTOCOL::FIRST_SN_REQ:
            return FirstSerial(state, message);
        case PROTOCOL::MY_RANK_REQ:
            return MyRank(message);
        case PROTOCOL::END_GAME_REQ:
            return EndGame(state, message);
        default:
            return RankList(message);
    }
}

LobbyReply LobbyService::Version(LobbyConnectionState& state, CPacket& message) {
    const auto check = protocol::Read<protocol::LobbyVersionCheck>(message);
    if (!check) return Refuse("malformed: expected the version field only");
    // A malformed check leaves the state untouched, so the client may send another. A well-formed
    // one is final even when the version does not match: a second is refused here and version_ok
    // stays false for the rest of the connection.
    if (state.version_checked) return Refuse("a second version check");
    state.version_checked = true;
    state.version_ok = check->version == protocol::kVersion;
    LobbyReply answer =
        Send(protocol::Build(protocol::VersionResult{static_cast<uint8_t>(state.version_ok ? 1 : 0)}));
    // A refused game learns which version this server speaks.
    if (!state.version_ok) answer.packets.push_back(ServerVersionNote(protocol::kVersion));
    return answer;
}

// Draws candidates until the storage accepts one. AddPlayer both tests and claims the number, so
// there is no gap between a lookup and an insert in which another registration could take it.
LobbyReply LobbyService::FirstSerial(LobbyConnectionState& state, CPacket& message) {
    if (!protocol::Read<protocol::SerialRequest>(message))
        return Refuse("malformed: FIRST_SN_REQ carries no fields");
    if (state.serial_issued) return Refuse("a serial number was already issued on this connection");
    // One unit pays for the whole request, however many draws it takes.
    if (!registrations_.Spend(state.address, Clock::now()).allowed)
        return NoSerial("this address registered too many players recently; no more for now");
    for (int attempt = 0; attempt < kSerialAttempts; ++attempt) {
        const int32_t serial = serials_();
        // 0 means "no serial" in the answer, and the lookups treat anything below 1 as unknown, so
        // such a draw is skipped. It still uses up one of the attempts.
        if (serial <= 0) continue;
        const StorageStatus status = storage_.AddPlayer(serial);
        if (status == StorageStatus::Duplicate) continue;
        if (status != StorageStatus::Ok) {
            log_.Error("lobby: storage failed while registering a new player: " + storage_.LastError());
            // A failing storage should not cost the address a registration. The worker may also
            // run this same message again by itself, which spends anew.
            registrations_.Refund(state.address);
            LobbyReply reply = NoSerial("storage failed while registering a new player");
            reply.storage_failed = true;
            return reply;
        }
        // Set only after the storage took the serial, so a request that failed can be repeated on
        // the same connection.
        state.serial_issued = true;
        log_.Info("lobby: registered a new player");
        return Send(protocol::Build(protocol::SerialAssigned{serial}));
    }
    log_.Error("lobby: no unused serial number after " + std::to_string(kSerialAttempts) + " draws");
    return NoSerial("no unused serial number found");
}

// An unknown serial is answered, not refused: ranking stays -1 and the other fields keep their
// defaults. A known player who is not listed also gets -1, but with the stored points and counts.
LobbyReply LobbyService::MyRank(CPacket& message) {
    const auto request = protocol::Read<protocol::MyRankRequest>(message);
    if (!request) return Refuse("malformed: expected a serial number");
    const int32_t serial = request->serial;
    int32_t ranking = -1;
    PlayerRecord player;
    uint8_t tier = 0;
    const StorageStatus found = serial > 0 ? storage_.FindPlayer(serial, player) : StorageStatus::NotFound;
    if (found == StorageStatus::Failed) return StorageFailed("reading a rank record");
    // A player who has not finished a match yet has no place in the ranking (and the game shows none).
    if (found == StorageStatus::Ok && player.listed) {
        int64_t position = 0;
        if (storage_.PositionOf(serial, position) != StorageStatus::Ok)
            return StorageFailed("reading a world position");
        // Positions count from 0 and the shown ranking from 1: position 0 is sent as 1. The tier
        // is worked out from this ranking, not from the position.
        ranking = ToInt32(position + 1);
        tier = rules::GetRankResultPoint(ranking, player.points);
    }
    return Send(protocol::Build(protocol::MyRank{ranking, player.points, player.played, player.won, tier}));
}

LobbyReply LobbyService::EndGameId(LobbyConnectionState& state, CPacket& message) {
    const auto named = protocol::Read<protocol::EndGameId>(message);
    if (!named) return Refuse("malformed: expected a version and a result id");
    // Nothing is sent back. A second id before the report replaces the first.
    state.report_id = named->id;
    return {};
}

LobbyReply LobbyService::EndGame(LobbyConnectionState& state, CPacket& message) {
    using protocol_ext::EndGameOutcome;
    // The id names this report only.
    const int32_t report_id = std::exchange(state.report_id, 0);
    // The kept id is already cleared at this point, so a malformed report uses it up too and it
    // cannot attach itself to the following one.
    const auto report = protocol::Read<protocol::EndGameReport>(message);
    if (!report)
        return EndGameAnswer(EndGameOutcome::Refused, 0,
                             "malformed: expected a serial number, a name and points");
    const int32_t serial = report->serial;
    const std::string& name = report->name;
    const int32_t points = report->points;
    // Checked ahead of the budget: a report with other points is turned down for good, without a
    // unit spent or a storage call.
    if (points != kWinPoints && points != kLossPoints)
        return EndGameAnswer(EndGameOutcome::Refused, points,
                             "points " + std::to_string(points) + " (only 25 or -10 are accepted)");
    // An address that keeps naming players who do not exist is guessing: it may report nothing for a while.
    // A real player behind that address keeps its points and reports them on a later visit.
    const auto now = Clock::now();
    // The unit is taken before the lookup and given back below unless the serial proves unknown.
    // With the default of 10, ten unknown serials in quick succession leave nothing for an
    // eleventh report, even one for a real player; that one is answered NotStoredYet.
    if (!unknown_reports_.Spend(state.address, now).allowed)
        return EndGameAnswer(EndGameOutcome::NotStoredYet, points,
                             "too many reports for unknown players from this address");
    ReportOutcome outcome = ReportOutcome::TooSoon;
    // A serial below 1 counts as unknown without asking the storage, and so costs the address its
    // unit. The outcome has a meaning only when the status is Ok.
    const StorageStatus status =
        serial > 0 ? storage_.ReportEndGame(serial, CleanPlayerName(name), points, report_id, wall_clock_(),
                                            rules_.pacing, outcome)
                   : StorageStatus::NotFound;
    if (status == StorageStatus::NotFound)
        return EndGameAnswer(EndGameOutcome::Refused, points,
                             "unknown serial number " + std::to_string(serial));
    // Only reports for players that do not exist count against the address.
    unknown_reports_.Refund(state.address);
    if (status != StorageStatus::Ok) {
        log_.Error("lobby: storage failed while recording a match result: " + storage_.LastError());
        LobbyReply reply = EndGameAnswer(EndGameOutcome::NotStoredYet, points,
                                         "storage failed while recording a match result");
        // Makes the worker roll back. This answer reaches the game only if the message was running
        // by itself; in a larger batch it is dropped and the message runs again.
        reply.storage_failed = true;
        return reply;
    }
    switch (outcome) {
        case ReportOutcome::Recorded:
            log_.Info("lobby: recorded a result of " + std::to_string(points) + " points for player " +
                      std::to_string(serial));
            return EndGameAnswer(EndGameOutcome::Stored, points);
        case ReportOutcome::Absorbed:
            log_.Info("lobby: the result of " + std::to_string(points) + " points for player " +
                      std::to_string(serial) + " was counted already");
            // A result that was counted before gets no refusal text, so it is not logged as one,
            // and the game can tell it from a result stored just now.
            return EndGameAnswer(EndGameOutcome::AlreadyCounted, points);
        case ReportOutcome::TooSoon:
            break;
    }
    // Reached for TooSoon. Unlike a storage failure this is a verdict on the report, hence Refused
    // and not NotStoredYet.
    return EndGameAnswer(EndGameOutcome::Refused, points,
                         "a result of " + std::to_string(points) + " points for player " +
                             std::to_string(serial) + " " + ReportOutcomeName(outcome));
}

// Builds the top list for everyone and adds the player's own place and neighbours only if the
// player is listed. Any storage failure on the way drops the whole answer, so a partly filled list
// is not sent.
LobbyReply LobbyService::RankList(CPacket& message) {
    // The pending points travel separately in END_GAME_REQ; counting them here too would count them twice.
    const auto request = protocol::Read<protocol::RankListRequest>(message);
    if (!request) return Refuse("malformed: expected a serial number and points");
    const int32_t serial = request->serial;
    std::vector<RankEntry> top;
    if (storage_.RankRange(0, kTopListSize, top) != StorageStatus::Ok)
        return StorageFailed("reading the top list");

    PlayerRecord player;
    int64_t position = 0;
    const StorageStatus found = serial > 0 ? storage_.FindPlayer(serial, player) : StorageStatus::NotFound;
    if (found == StorageStatus::Failed) return StorageFailed("reading a rank record");
    // Only a listed player has a place to show among the others.
    const bool ranked = found == StorageStatus::Ok && player.listed;
    std::vector<RankEntry> neighbours;
    if (ranked) {
        if (storage_.PositionOf(serial, position) != StorageStatus::Ok)
            return StorageFailed("reading a position");
        // Beyond the top list the neighbours are the players above. Inside it, positions count
        // from 0 up to kTopListSize - 1 and NeighbourPositions picks the places.
        if (position >= kTopListSize) {
            // Ranked k, k - 1, k - 2 by the game: the players directly above, nearest first.
            if (storage_.EntriesAbove(serial, kMaxNeighbours, neighbours) != StorageStatus::Ok)
                return StorageFailed("reading the neighbours");
        } else {
            // Fetch the window the neighbours can come from; what exists there tells how far the ranking
            // goes.
            const auto wanted = NeighbourPositions(position, INT64_MAX);
            // Asking with INT64_MAX pretends that the ranking has no end, which gives the lowest
            // position that could be needed. The list must not be empty, since the minimum is read
            // straight away.
            const int64_t lowest = *std::min_element(wanted.begin(), wanted.end());
            std::vector<RankEntry> window;
            if (storage_.RankRange(lowest, kMaxNeighbours, window) != StorageStatus::Ok)
                return StorageFailed("reading the neighbours");
            // The second call uses the real end. If lowest is 4 and the window holds 2 entries,
            // the ranking is taken to end at 6, so position 5 reads window[1] and position 6 is
            // not asked for. The subtraction stays inside the window only while the positions lie
            // from lowest up to that end.
            for (int64_t at : NeighbourPositions(position, lowest + static_cast<int64_t>(window.size())))
                neighbours.push_back(window[static_cast<size_t>(at - lowest)]);
        }
    }

    protocol::RankLists lists;
    lists.top.reserve(top.size());
    for (const RankEntry& entry : top)
        lists.top.push_back(Shown(entry));
    if (ranked) {
        // emplace is what marks the own part as present; for an unlisted player the optional stays
        // empty.
        protocol::OwnRanking& own = lists.own.emplace();
        // Stays counted from 0, unlike the ranking in MyRank.
        own.own_index = ToInt32(position);
        own.own = Shown(RankEntry{player.name, player.points});
        for (const RankEntry& entry : neighbours)
            own.around.push_back(Shown(entry));
    }
    return Send(protocol::Build(lists));
}

// For the question handlers: the reply has no packet, so the client hears nothing, but the flag
// still lets the worker undo a batch that this question was part of.
LobbyReply LobbyService::StorageFailed(const std::string& what) {
    log_.Error("lobby: storage failed while " + what + ": " + storage_.LastError());
    LobbyReply reply = Refuse("storage failed while " + what);
    reply.storage_failed = true;
    return reply;
}

}  // namespace server
