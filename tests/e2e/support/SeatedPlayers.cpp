/*
 * Takes scripted clients from the lobby into a match on a running server, and reads back a match
 * history sent in parts. Admit has to come before Pair, because it creates the MatchPlayer that
 * Pair drives. A failure shows as a fatal assertion in Admit, as false from Pair and as nullopt
 * from ReceiveHistory.
 */
#include "support/SeatedPlayers.h"

#include <gtest/gtest.h>

namespace testing_support {

void Admit(SeatedPlayer& player, const ServerProcess& server, const std::string& name, server::Roster roster,
           uint32_t seed) {
    player.name = name;
    ScriptedClient lobby;
    player.serial = lobby.RegisterAtLobby(server.lobby_port());
    // A failed ASSERT returns from Admit alone: the caller runs on, and player.match has not been
    // set here.
    ASSERT_GT(player.serial, 0);
    ASSERT_TRUE(player.client->EnterMatchServer(server.match_port(), name, player.serial));
    player.match = std::make_unique<MatchPlayer>(*player.client, std::move(roster), seed);
}

bool Pair(SeatedPlayer& a, SeatedPlayer& b) {
    a.match->Search(0);
    b.match->Search(0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while ((a.match->seat_token().empty() || b.match->seat_token().empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        // One thread drives both sides, so they are stepped in turn until both have a token or 5 s
        // have passed.
        a.match->Step();
        b.match->Step();
    }
    return !a.match->seat_token().empty() && !b.match->seat_token().empty();
}

std::optional<history::MatchHistory> ReceiveHistory(ScriptedClient& client) {
    std::string bytes;
    for (;;) {
        const auto message = client.Next(Ext(protocol_ext::kHistoryPart));
        const auto part = message ? message->As<protocol::HistoryPart>() : std::nullopt;
        if (!part) return std::nullopt;
        for (const protocol::RawByte& byte : part->bytes)
            bytes.push_back(static_cast<char>(byte.value));
        if (part->last == 1) break;
    }
    history::MatchHistory history;
    std::string error;
    if (!history::Decode(bytes, history, error)) return std::nullopt;
    return history;
}

}  // namespace testing_support
