#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "battle/rules/MatchHistory.h"
#include "server/match/BattleModel.h"
#include "server/match/Roster.h"
#include "support/ScriptedClient.h"

namespace testing_support {

// Plays one online match the way the game's battle scene does: it waits for the turn lists, acts only
// when the first hero of the last list is its own and at 100 SP, applies its own and the opponent's
// actions only when the server echoes them, and reports the deaths it sees. It keeps its own copy of
// the battle with the shared rules, chooses legal moves from it, and notes every list that differs
// from what that copy expects.
class MatchPlayer {
  public:
    MatchPlayer(ScriptedClient& client, server::Roster roster, uint32_t seed);

    // ROOM_WAITING_REG with the room code (0: any opponent) and the roster.
    void Search(int32_t room_code);
    // Handles the next message, if one comes within the timeout.
    void Step(std::chrono::milliseconds timeout = 1ms);
    // Takes a seat back as a rejoining game does: plays every step of the history the server sent
    // (without sending anything for the past), then acts if the turn is its own.
    void Resume(const history::MatchHistory& history, uint8_t user_number);
    // Stays away from its turns (the server's timer has to end them).
    void set_away(bool away) { away_ = away; }
    // Buys an item now and then when it can afford one.
    void set_shopper(bool shopper) { shopper_ = shopper; }

    bool started() const { return replica_.has_value(); }
    bool over() const { return over_; }
    bool won() const { return won_; }
    uint8_t user_number() const { return user_number_; }
    const std::string& opponent_name() const { return opponent_name_; }
    // Every turn list as received, and every echoed move as (skill, team, floor).
    const std::vector<std::vector<uint8_t>>& lists() const { return lists_; }
    const std::vector<std::array<uint8_t, 3>>& moves() const { return moves_; }
    const std::vector<uint8_t>& purchases() const { return purchases_; }
    // The seat token the server gave at match start, and every extension message received.
    const std::string& seat_token() const { return seat_token_; }
    const std::vector<Message>& extensions() const { return extensions_; }
    // Every way in which the server's messages disagreed with the rules.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    void Handle(const Message& message);
    void OnConnected(const Message& message);
    void OnList(const Message& message);
    void OnMove(const Message& message);
    void Act();
    uint8_t me() const { return static_cast<uint8_t>(user_number_ - 1); }

    ScriptedClient& client_;
    server::Roster roster_;
    std::mt19937 random_;
    bool away_ = false;
    bool shopper_ = false;
    uint8_t user_number_ = 3;
    std::string opponent_name_;
    std::optional<server::BattleModel> replica_;
    bool opened_ = false;
    std::optional<server::TurnList> expected_;
    bool over_ = false;
    bool won_ = false;
    std::vector<std::vector<uint8_t>> lists_;
    std::vector<std::array<uint8_t, 3>> moves_;
    std::vector<uint8_t> purchases_;
    std::vector<std::string> problems_;
    std::string seat_token_;
    std::vector<Message> extensions_;
    // While the history is played back: nothing is sent for past turns.
    bool resuming_ = false;
};

}  // namespace testing_support
