// Runs the lobby's rules (LobbyService on a private in-memory database) on the byte streams of two
// connections, cut into messages by the stream reassembler exactly as the lobby server cuts them. Checks
// that a refusal sends nothing, that nothing but the version answer goes to a client before its version
// was accepted, and that every answer is whole and reads back in its own layout with names a log or a
// screen can show as they are.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "net/PROTOCOL.h"
#include "net/ProtocolExtensions.h"
#include "net/korvid/CMessageResolver.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "net/korvid/Utf8.h"
#include "server/common/MessageReader.h"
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

// Reads an answer back the way the game reads it and checks what it says.
void CheckAnswer(int16_t request, const CPacket& sent) {
    FUZZ_CHECK(!sent.overflowed());
    const auto bytes = sent.written();
    std::vector<std::uint8_t> framed(bytes.begin(), bytes.end());
    const auto size = static_cast<std::int16_t>(framed.size() - 2);
    framed[0] = static_cast<std::uint8_t>(size & 0xFF);
    framed[1] = static_cast<std::uint8_t>((size >> 8) & 0xFF);
    CPacket packet(framed, {});
    const int16_t protocol = packet.pop_protocol_id();
    if (request == ToProtocolId(PROTOCOL::END_GAME_REQ)) {
        // Every report is answered with the result message.
        FUZZ_CHECK(protocol == protocol_ext::kEndGameResult);
        int16_t version = 0;
        uint8_t outcome = 0;
        int32_t points = 0;
        FUZZ_CHECK(server::ReadExactly(packet, version, outcome, points));
        FUZZ_CHECK(version == protocol_ext::kEndGameResultVersion);
        FUZZ_CHECK(outcome <= static_cast<uint8_t>(protocol_ext::EndGameOutcome::NotStoredYet));
        return;
    }
    FUZZ_CHECK(protocol == request);
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::PROGRAM_VER_REQ: {
            uint8_t accepted = 0;
            FUZZ_CHECK(server::ReadExactly(packet, accepted));
            FUZZ_CHECK(accepted <= 1);
            break;
        }
        case PROTOCOL::FIRST_SN_REQ: {
            int32_t serial = 0;
            FUZZ_CHECK(server::ReadExactly(packet, serial));
            FUZZ_CHECK(serial >= 0);  // 0: none this time (the address's budget is spent)
            break;
        }
        case PROTOCOL::MY_RANK_REQ: {
            int32_t ranking = 0, points = 0, played = 0, won = 0;
            uint8_t tier = 0;
            FUZZ_CHECK(server::ReadExactly(packet, ranking, points, played, won, tier));
            FUZZ_CHECK(ranking == -1 || ranking >= 1);
            FUZZ_CHECK(played >= won && won >= 0);
            break;
        }
        case PROTOCOL::RANK_LIST_REQ: {
            int32_t count = 0;
            FUZZ_CHECK(packet.pop_fields(count));
            FUZZ_CHECK(count >= 0 && count <= server::kTopListSize);
            int32_t previous = INT32_MAX;
            for (int32_t i = 0; i < count; ++i) {
                std::string name;
                int32_t points = 0;
                FUZZ_CHECK(packet.pop_fields(name, points));
                CheckName(name);
                FUZZ_CHECK(points <= previous);
                previous = points;
            }
            uint8_t listed = 0;
            FUZZ_CHECK(packet.pop_fields(listed));
            FUZZ_CHECK(listed <= 1);
            if (listed == 1) {
                int32_t position = 0, points = 0, neighbours = 0;
                std::string name;
                FUZZ_CHECK(packet.pop_fields(position, name, points, neighbours));
                FUZZ_CHECK(position >= 0);
                FUZZ_CHECK(neighbours >= 0 && neighbours <= server::kMaxNeighbours);
                for (int32_t i = 0; i < neighbours; ++i) {
                    std::string neighbour;
                    int32_t neighbour_points = 0;
                    FUZZ_CHECK(packet.pop_fields(neighbour, neighbour_points));
                    CheckName(neighbour);
                }
            }
            FUZZ_CHECK(server::ReadExactly(packet));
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
    engine::Log log;  // no sink: the rules' log lines are not under test here
    // Serial numbers from the input's last byte on, so that the duplicate-draw path is reached too.
    FuzzedDataProvider provider(data, size);
    int32_t next_serial = 1000;
    const bool repeat_serials = provider.ConsumeBool();
    server::LobbyService service(*storage, log,
                                 [&] { return repeat_serials ? 1000 + (next_serial++ % 3) : next_serial++; });

    std::array<Connection, 2> connections;
    while (provider.remaining_bytes() > 0) {
        // Each chunk: which connection, how many bytes, then the bytes as they arrived.
        const auto header = provider.ConsumeIntegral<uint8_t>();
        Connection& connection = connections[header & 1];
        const auto length = std::size_t{1} + (header >> 1);
        const std::vector<std::uint8_t> chunk = provider.ConsumeBytes<std::uint8_t>(length);
        const bool well_formed =
            connection.resolver.on_receive(chunk, [&](const Korvid::MessageBytes& message) {
                CPacket packet(message.Value, {});
                const int16_t protocol = packet.pop_protocol_id();
                const bool accepted_before = connection.state.version_ok;
                server::LobbyReply reply = service.Handle(connection.state, protocol, packet);
                if (!reply.refused.empty()) FUZZ_CHECK(reply.packets.empty());
                if (!accepted_before)
                    for (const auto& out : reply.packets)
                        FUZZ_CHECK(out->protocol_id() == ToProtocolId(PROTOCOL::PROGRAM_VER_REQ));
                for (auto& out : reply.packets) {
                    CheckAnswer(protocol, *out);
                    CPacket::destroy(std::move(out));
                }
            });
        // The server closes a connection on a bad size field; a new one starts afresh.
        if (!well_formed) connection = Connection{};
    }
    return 0;
}
