#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/BuffList.h"
#include "battle/rules/ShopChoice.h"
#include "server/match/Roster.h"
#include "server/match/TurnList.h"

namespace server {

// One hero as the referee follows it. Player 0 or 1 owns it; its team index on the server is the
// player's number (TEAM1 for player 0), and each client sees its own heroes as TEAM1.
struct ModelHero {
    uint8_t player = 0;
    HEROTYPE kind = HEROTYPE::NONE;
    int floor = 0;
    float hp = 0;
    float max_hp = 0;
    int sp = 0;
    rules::BuffList buffs;
    std::vector<uint8_t> items;
    bool alive = true;
};

// What one accepted action did.
struct ActionOutcome {
    TurnList list;             // the turn list sent with the echo
    std::vector<size_t> died;  // heroes killed by it, in the order they fell
    ANIM_TYPE anim = ANIM_TYPE::MOVE;
    int target_count = 0;
    bool match_over = false;
};

// The referee's copy of one online match, kept with the same battle rules the clients run, in the order
// the clients apply them: a turn list replaces the turn order and runs one turn update of every listed
// hero; an echoed action moves the hero's floor at once, lists its targets, and its hits land after the
// turn list that travels with it. The server decides every SP: each list brings the hero with most SP
// among the living to exactly 100, so the clients, which keep no gauge, start that hero's turn next.
class BattleModel {
  public:
    // Player 0's roster first, then player 1's; hero ids follow that order.
    BattleModel(const Roster& first, const Roster& second);

    // A random turn order for the opening list (secure draws).
    static std::vector<size_t> ShuffledOrder(std::size_t hero_count);

    // The opening list: every hero at SP 100 in `order` (a permutation of the hero ids).
    TurnList Start(const std::vector<size_t>& order);

    const std::vector<ModelHero>& heroes() const { return heroes_; }
    const std::vector<size_t>& order() const { return order_; }
    std::optional<size_t> acting() const { return acting_; }
    std::optional<uint8_t> ActingPlayer() const;
    int gold(uint8_t player) const { return gold_[player & 1]; }
    // True once one team has no hero left alive.
    bool Over() const;
    // The player whose team still stands when the match is over.
    std::optional<uint8_t> Winner() const;

    // Why `player` may not use skill slot `skill` on `floor` now; empty when it may.
    std::string CheckMove(uint8_t player, int skill, int floor) const;
    // The floors the acting hero's skill slot `skill` (0 to 3) may be aimed at, as CheckMove decides for
    // each; none when no hero of `player` is acting.
    std::bitset<9> SelectableFloors(uint8_t player, int skill) const;
    // The acting hero uses the skill on the floor (CheckMove must have passed).
    ActionOutcome ApplyMove(int skill, int floor);

    // Why `player` may not buy `item` for the acting hero now; empty when it may.
    std::string CheckBuy(uint8_t player, int item) const;
    void ApplyBuy(int item);

    // The acting hero's time ran out: it loses 100 SP and the next hero is brought up (closing byte 3).
    TurnList TimeOut();
    // The list that ends the match: the survivors, nobody brought up.
    TurnList Final();
    // Ends the match against `loser`: only the other player's living heroes (closing byte 3).
    TurnList Forfeit(uint8_t loser);

    // Heroes of `player` standing (alive or not) on `floor`.
    std::vector<size_t> HeroesAt(uint8_t player, int floor) const;

  private:
    // Turn order, SP and acting hero after a list naming `members` is issued, and the turn update the
    // clients run for every listed hero.
    TurnList Issue(std::vector<size_t> members, uint8_t closing, bool bring_up);
    void TurnUpdate(ModelHero& hero);
    void Hit(ModelHero& attacker, ModelHero& target, const Skilldata& skill, std::vector<size_t>& died,
             size_t target_id);
    std::vector<size_t> LivingInOrder() const;

    std::vector<ModelHero> heroes_;
    std::vector<size_t> order_;
    std::optional<size_t> acting_;
    int gold_[2] = {rules::kStartGold, rules::kStartGold};
};

}  // namespace server
