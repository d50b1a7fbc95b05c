// Runs the lobby's rules (LobbyService on a private in-memory database) on the byte streams of two
// connections, cut into messages by the stream reassembler exactly as the lobby server cuts them, with a
// clock that moves on by a chosen step per message. Checks that a refusal answers only what the game
// waits for (a report's outcome, a registration's serial 0), that nothing but the version answer goes to
// a client before its version was accepted, and that every answer is whole and reads back in its own
// layout with names a log or a screen can show as they are.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "net/korvid/CMessageResolver.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "net/korvid/Utf8.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"
#include "server/common/TextRules.h"
#include "server/lobby/LobbyService.h"
#include "server/lobby/RankListRule.h"
#include "server/storage/SqliteStorage.h"

namespace {

using Korvid::CPacket;

bool HasControlCharacter(const std::string& text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

void CheckName(const std::string& name) {
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.size() <= server::kMaxNameBytes);
    FUZZ_CHECK(Korvid::DecodeUtf8(name) == name);
    FUZZ_CHECK(!HasControlCharacter(name));
}

// Reads an answer through the wire's description (as the game reads it), checks that it says the same
// bytes when written again, and returns it.
template <typename Message>
Message ReadBack(CPacket& packet, const std::vector<std::uint8_t>& framed) {
    const auto message = protocol::Read<Message>(packet);
    FUZZ_CHECK(message.has_value());
    FUZZ_CHECK(protocol::Encode(*message) == framed);
    return *message;
}

// A sent packet's bytes with its size field filled in, as they go on the wire.
std::vector<std::uint8_t> Framed(const CPacket& sent) {
    const auto bytes = sent.written();
    std::vector<std::uint8_t> framed(bytes.begin(), bytes.end());
    const auto size = static_cast<std::int16_t>(framed.size() - 2);
    framed[0] = static_cast<std::uint8_t>(size & 0xFF);
    framed[1] = static_cast<std::uint8_t>((size >> 8) & 0xFF);
    return framed;
}

// The note after a refused version check names the version this server speaks.
void CheckServerVersionNote(const CPacket& sent) {
    const std::vector<std::uint8_t> framed = Framed(sent);
    const auto note = protocol::Decode<protocol::ServerVersion>(framed);
    FUZZ_CHECK(note.has_value());
    FUZZ_CHECK(note->server_version == protocol::kVersion);
    FUZZ_CHECK(protocol::Encode(*note) == framed);
}

// Reads an answer back the way the game reads it and checks what it says.
void CheckAnswer(int16_t request, const CPacket& sent, bool refused) {
    FUZZ_CHECK(!sent.overflowed());
    const std::vector<std::uint8_t> framed = Framed(sent);
    CPacket packet(framed, {});
    const int16_t protocol = packet.pop_protocol_id();
    if (request == ToProtocolId(PROTOCOL::END_GAME_REQ)) {
        // Every report is answered with the result message.
        FUZZ_CHECK(protocol == protocol_ext::kEndGameResult);
        const auto result = ReadBack<protocol::EndGameResult>(packet, framed);
        FUZZ_CHECK(result.version == protocol_ext::kEndGameResultVersion);
        FUZZ_CHECK(result.outcome <= static_cast<uint8_t>(protocol_ext::EndGameOutcome::NotStoredYet));
        FUZZ_CHECK(refused ==
                   (result.outcome != static_cast<uint8_t>(protocol_ext::EndGameOutcome::Stored) &&
                    result.outcome != static_cast<uint8_t>(protocol_ext::EndGameOutcome::AlreadyCounted)));
        return;
    }
    FUZZ_CHECK(protocol == request);
    // The only other refusal that is answered: a registration that got no serial.
    if (refused) FUZZ_CHECK(protocol == ToProtocolId(PROTOCOL::FIRST_SN_REQ));
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::PROGRAM_VER_REQ:
            FUZZ_CHECK(ReadBack<protocol::VersionResult>(packet, framed).result <= 1);
            break;
        case PROTOCOL::FIRST_SN_REQ: {
            const int32_t serial = ReadBack<protocol::SerialAssigned>(packet, framed).serial;
            FUZZ_CHECK(refused ? serial == 0 : serial > 0);  // 0: none this time (the budget is spent)
            break;
        }
        case PROTOCOL::MY_RANK_REQ: {
            const auto rank = ReadBack<protocol::MyRank>(packet, framed);
            FUZZ_CHECK(rank.ranking == -1 || rank.ranking >= 1);
            FUZZ_CHECK(rank.played >= rank.won && rank.won >= 0);
            break;
        }
        case PROTOCOL::RANK_LIST_REQ: {
            // Written again, a flag other than 0 or 1 would differ from what was sent.
            const auto lists = ReadBack<protocol::RankLists>(packet, framed);
            FUZZ_CHECK(lists.top.size() <= static_cast<std::size_t>(server::kTopListSize));
            int32_t previous = INT32_MAX;
            for (const protocol::NamedPoints& entry : lists.top) {
                CheckName(entry.name);
                FUZZ_CHECK(entry.points <= previous);
                previous = entry.points;
            }
            if (lists.own) {
                FUZZ_CHECK(lists.own->own_index >= 0);
                FUZZ_CHECK(lists.own->around.size() <= static_cast<std::size_t>(server::kMaxNeighbours));
                for (const protocol::NamedPoints& neighbour : lists.own->around)
                    CheckName(neighbour.name);
            }
            break;
        }
        default:
            // Any other answer must at least be one of the protocol's messages.
            FUZZ_CHECK(protocol >= 0 && protocol < ToProtocolId(PROTOCOL::END));
            break;
    }
}

struct Connection {
    Korvid::CMessageResolver resolver;
    server::LobbyConnectionState state;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Korvid::CPacketBufferManager::initialize(Korvid::CPacketBufferManager::kDefaultCapacity);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto storage = server::SqliteStorage::Open(":memory:", error);
    FUZZ_CHECK(storage != nullptr);
    base::Log log;  // no sink: the rules' log lines are not under test here
    FuzzedDataProvider provider(data, size);
    const auto flags = provider.ConsumeIntegral<uint8_t>();
    // Serial numbers that repeat, so that the duplicate-draw path is reached too.
    const bool repeat_serials = (flags & 1) != 0;
    // Both connections from one address, or each from its own.
    const bool one_address = (flags & 2) != 0;
    // How far the clock moves per message: not at all, less than a loss takes, more than a win, an hour.
    constexpr int64_t kSteps[] = {0, 2'000, 61'000, 3'600'000};
    const int64_t step = kSteps[(flags >> 2) & 3];
    int64_t now_ms = 1'800'000'000'000;
    int32_t next_serial = 1000;
    server::LobbyService service(
        *storage, log, [&] { return repeat_serials ? 1000 + (next_serial++ % 3) : next_serial++; }, {},
        [&] { return now_ms; });

    std::array<Connection, 2> connections;
    const auto fresh = [&](std::size_t which) {
        connections[which] = Connection{};
        connections[which].state.address =
            asio::ip::make_address(one_address || which == 0 ? "127.0.0.2" : "127.0.0.3");
    };
    fresh(0);
    fresh(1);
    while (provider.remaining_bytes() > 0) {
        // Each chunk: which connection, how many bytes, then the bytes as they arrived.
        const auto header = provider.ConsumeIntegral<uint8_t>();
        const std::size_t which = header & 1;
        Connection& connection = connections[which];
        const auto length = std::size_t{1} + (header >> 1);
        const std::vector<std::uint8_t> chunk = provider.ConsumeBytes<std::uint8_t>(length);
        const bool well_formed =
            connection.resolver.on_receive(chunk, [&](const Korvid::MessageBytes& message) {
                CPacket packet(message.Value, {});
                const int16_t protocol = packet.pop_protocol_id();
                const bool accepted_before = connection.state.version_ok;
                now_ms += step;
                server::LobbyReply reply = service.Handle(connection.state, protocol, packet);
                // One answer at most; a refused version check is followed by the version this server
                // speaks.
                const bool version_refused = protocol == ToProtocolId(PROTOCOL::PROGRAM_VER_REQ) &&
                                             !accepted_before && !connection.state.version_ok &&
                                             reply.refused.empty();
                FUZZ_CHECK(reply.packets.size() <= (version_refused ? 2u : 1u));
                if (!accepted_before)
                    FUZZ_CHECK(reply.packets.empty() ||
                               reply.packets[0]->protocol_id() == ToProtocolId(PROTOCOL::PROGRAM_VER_REQ));
                for (std::size_t i = 0; i < reply.packets.size(); ++i) {
                    auto& out = reply.packets[i];
                    if (i == 1)
                        CheckServerVersionNote(*out);
                    else
                        CheckAnswer(protocol, *out, !reply.refused.empty());
                    CPacket::destroy(std::move(out));
                }
            });
        // The server closes a connection on a bad size field; a new one starts afresh.
        if (!well_formed) fresh(which);
    }
    return 0;
}
