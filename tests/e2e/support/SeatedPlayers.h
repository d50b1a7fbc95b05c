#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/rules/MatchHistory.h"
#include "server/match/Roster.h"
#include "support/MatchPlayer.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {

// An extension's id where a protocol id is asked for.
constexpr PROTOCOL Ext(int16_t id) {
    return static_cast<PROTOCOL>(id);
}

// A scripted player of the real server: its lobby serial, its match server connection and the match
// it plays there.
struct SeatedPlayer {
    std::string name;
    int32_t serial = 0;
    std::unique_ptr<ScriptedClient> client = std::make_unique<ScriptedClient>();
    std::unique_ptr<MatchPlayer> match;
};

// Registers at the lobby server and enters the match server's lobby; fails the test when either fails.
void Admit(SeatedPlayer& player, const ServerProcess& server, const std::string& name, server::Roster roster,
           uint32_t seed);
// Both search; true once each has its seat token.
bool Pair(SeatedPlayer& a, SeatedPlayer& b);
// The HISTORY_PART messages that follow a seated or watching answer, put together and read.
std::optional<history::MatchHistory> ReceiveHistory(ScriptedClient& client);

}  // namespace testing_support
