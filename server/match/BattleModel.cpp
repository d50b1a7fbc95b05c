/*
 * Referees a two-player battle in memory. Actions go in pairs: a check returns the reason for a
 * refusal, and the matching apply function then changes the heroes without checking again. A move,
 * a time-out, a forfeit and the final list share one path: collect the members of the next list,
 * run the turn update on them, then let Issue set SP, sort, choose the acting hero and pay gold.
 * Hero ids are indexes into heroes_, which keeps its size after construction, so the ids in order_
 * and acting_ stay valid.
 */
#include "server/match/BattleModel.h"

#include <algorithm>
#include <numeric>

#include "battle/rules/BoardGeometry.h"
#include "battle/rules/BuffEffects.h"
#include "battle/rules/FloorTypeList.h"
#include "battle/rules/HeroEquipment.h"
#include "battle/rules/HeroHp.h"
#include "battle/rules/HeroOnBoard.h"
#include "battle/rules/HeroTotals.h"
#include "battle/rules/PatternFloors.h"
#include "battle/rules/SkillEffect.h"
#include "battle/rules/TargetList.h"
#include "battle/rules/TeamRules.h"
#include "battle/rules/TurnOrder.h"
#include "heroes/tables/HeroDataTable.h"
#include "heroes/tables/ItemTable.h"
#include "heroes/tables/SkillTable.h"
#include "server/common/RandomNumbers.h"

namespace server {
namespace {

TeamIndex TeamOf(uint8_t player) {
    return player == 0 ? TeamIndex::TEAM1 : TeamIndex::TEAM2;
}

// SP travels in 16 bits: 40000 goes out as 32767 instead of wrapping to a negative number.
int16_t WireSp(int sp) {
    return static_cast<int16_t>(std::clamp(sp, -32768, 32767));
}

}  // namespace

BattleModel::BattleModel(const Roster& first, const Roster& second) {
    const Roster* rosters[2] = {&first, &second};
    for (uint8_t player = 0; player < 2; ++player) {
        for (const HeroTypeSaveData& entry : *rosters[player]) {
            ModelHero hero;
            hero.player = player;
            hero.kind = entry.herotype;
            hero.floor = entry.slotIndex;
            hero.hp = hero.max_hp = rules::GetHeroData(entry.herotype).MaxHp;
            heroes_.push_back(std::move(hero));
        }
    }
}

// Fisher-Yates from the back: the last open place swaps with a random place at or before it, then
// closes. For three heroes that is a draw below 3, then one below 2; none or one hero needs no
// draw.
std::vector<size_t> BattleModel::ShuffledOrder(std::size_t hero_count) {
    std::vector<size_t> order(hero_count);
    std::iota(order.begin(), order.end(), size_t{0});
    for (size_t i = hero_count; i > 1; --i)
        std::swap(order[i - 1], order[RandomBelow(static_cast<uint32_t>(i))]);
    return order;
}

std::optional<uint8_t> BattleModel::ActingPlayer() const {
    if (!acting_) return std::nullopt;
    return heroes_[*acting_].player;
}

bool BattleModel::Over() const {
    bool standing[2] = {false, false};
    for (const ModelHero& hero : heroes_)
        if (hero.alive) standing[hero.player] = true;
    return !standing[0] || !standing[1];
}

// Equal flags mean that both teams stand or that neither does, and neither case has a winner. Over
// is true in the second case, so a finished match can still yield nothing here.
std::optional<uint8_t> BattleModel::Winner() const {
    bool standing[2] = {false, false};
    for (const ModelHero& hero : heroes_)
        if (hero.alive) standing[hero.player] = true;
    if (standing[0] == standing[1]) return std::nullopt;
    return standing[0] ? uint8_t{0} : uint8_t{1};
}

std::vector<size_t> BattleModel::LivingInOrder() const {
    std::vector<size_t> living;
    for (size_t id : order_)
        if (heroes_[id].alive) living.push_back(id);
    return living;
}

// Fallen heroes keep their floor and are returned as well, so a death report can find its hero.
// Callers check `alive` themselves.
std::vector<size_t> BattleModel::HeroesAt(uint8_t player, int floor) const {
    std::vector<size_t> found;
    for (size_t id = 0; id < heroes_.size(); ++id)
        if (heroes_[id].player == player && heroes_[id].floor == floor) found.push_back(id);
    return found;
}

TurnList BattleModel::Start(const std::vector<size_t>& order) {
    order_ = order;
    for (size_t id : order_)
        heroes_[id].sp = rules::kActionSpPoints;
    for (size_t id : order_)
        TurnUpdate(heroes_[id]);
    return Issue(order_, kClosingNormal, true);
}

// The countdown comes first, so the totals and the health effects both see the buffs as it leaves
// them. The effects land one after the other, each on the health the previous one left.
void BattleModel::TurnUpdate(ModelHero& hero) {
    if (!hero.alive) return;
    rules::BuffTurnCountDown(hero.buffs);
    const HeroData totals = rules::GetTotalHeroState(hero.kind, hero.buffs, hero.items);
    for (const rules::BuffHpEffect& effect :
         rules::EndTurnBuff(hero.buffs, hero.hp, hero.max_hp, totals.HpRecovery))
        hero.hp = rules::BuffDamageHp(hero.hp, hero.max_hp, effect.damage);
}

// Members may include heroes killed by the action just played: they are shifted and listed with
// the others, but they neither set the top SP nor act.
TurnList BattleModel::Issue(std::vector<size_t> members, uint8_t closing, bool bring_up) {
    std::optional<int> top;
    for (size_t id : members)
        if (heroes_[id].alive) top = std::max(top.value_or(heroes_[id].sp), heroes_[id].sp);
    // Bring the best of the living to exactly 100; at the end of the match keep everyone below it, so no
    // device starts a turn before the final list arrives.
    int shift = 0;
    // Living heroes at SP 40 and 25 are shifted by 60 to 100 and 85, so the gap between them
    // stays. Without bring-up, a top of 120 shifts by -21 to 99, while a top of 80 is left alone.
    if (top && bring_up) shift = rules::kActionSpPoints - *top;
    if (top && !bring_up && *top >= rules::kActionSpPoints) shift = (rules::kActionSpPoints - 1) - *top;
    for (size_t id : members)
        heroes_[id].sp += shift;
    rules::SortBySp(members, [this](size_t id) { return static_cast<float>(heroes_[id].sp); });
    order_ = std::move(members);

    acting_.reset();
    if (bring_up) {
        // The clients drop the dead, then ask only the first hero left.
        for (size_t id : order_) {
            // A fallen hero can sort ahead of the living: if it had 120 when the best living hero
            // had 90, the shift puts it at 130 and the other at 100.
            if (!heroes_[id].alive) continue;
            if (heroes_[id].sp >= rules::kActionSpPoints) acting_ = id;
            break;
        }
    }
    // Income is one gold for each turn brought up, paid before the hero acts, so the player can
    // spend it in that same turn.
    if (acting_) gold_[heroes_[*acting_].player] += 1;

    TurnList list;
    list.closing = closing;
    for (size_t id : order_) {
        const ModelHero& hero = heroes_[id];
        list.entries.push_back({hero.player, hero.kind, static_cast<uint8_t>(hero.floor), WireSp(hero.sp)});
    }
    return list;
}

std::string BattleModel::CheckMove(uint8_t player, int skill, int floor) const {
    if (!acting_) return "no hero is acting";
    const ModelHero& actor = heroes_[*acting_];
    if (actor.player != player) return "it is not this player's turn";
    if (skill < 0 || skill >= rules::kSkillSlotCount)
        return "skill slot " + std::to_string(skill) + " (0 to " +
               std::to_string(rules::kSkillSlotCount - 1) + ")";
    if (!rules::IsFloorIndex(floor)) return "floor " + std::to_string(floor) + " (0 to 8)";
    if (!SelectableFloors(player, skill)[static_cast<size_t>(floor)])
        return "floor " + std::to_string(floor) + " may not be chosen for skill slot " +
               std::to_string(skill);
    return {};
}

std::bitset<9> BattleModel::SelectableFloors(uint8_t player, int skill) const {
    std::bitset<9> floors;
    if (!acting_ || skill < 0 || skill >= rules::kSkillSlotCount) return floors;
    const ModelHero& actor = heroes_[*acting_];
    if (actor.player != player) return floors;
    const Skilldata data = rules::GetSkillData(actor.kind, skill, {});
    const TeamIndex board = rules::AimedBoard(TeamOf(actor.player), data.TargetFloor);
    std::vector<rules::HeroOnBoard> views;
    views.reserve(heroes_.size());
    for (const ModelHero& hero : heroes_)
        views.push_back(
            {TeamOf(hero.player), hero.floor, hero.kind, rules::GetHptoShort(hero.hp), hero.alive});
    const rules::FloorTypeList map =
        rules::SetSelectTeam(rules::OccupiedFloorsOf(views, board), data, actor.floor);
    for (std::size_t floor = 0; floor < map.size(); ++floor)
        floors[floor] = map[floor] == FLOORTYPE::SELECT;
    return floors;
}

// Totals for both sides are taken before anything changes, so a buff added or cleared by this hit
// has no say in its own damage. They are taken anew for each target, because an earlier hit may
// have changed the attacker.
void BattleModel::Hit(ModelHero& attacker, ModelHero& target, const Skilldata& skill,
                      std::vector<size_t>& died, size_t target_id) {
    if (!target.alive) return;
    const HeroData a = rules::GetTotalHeroState(attacker.kind, attacker.buffs, attacker.items);
    const HeroData a_none_buff = rules::GetTotalHeroNoneBuffState(attacker.kind, attacker.items);
    const HeroData t = rules::GetTotalHeroState(target.kind, target.buffs, target.items);
    const rules::SkillEffect effect = rules::GetTotalDamage(a, a_none_buff, t, skill);
    if (effect.life_steal > 0 && attacker.alive)
        attacker.hp =
            rules::BuffDamageHp(attacker.hp, attacker.max_hp, rules::ImmediateHeal(effect.life_steal).damage);
    if (effect.buff) rules::AddBuff(target.buffs, effect.buff->kind, effect.buff->turns, effect.buff->power);
    if (effect.clear_buffs) rules::AllBuffClear(target.buffs);
    target.hp = rules::OnDamageHp(target.hp, target.max_hp, effect.amount);
    if (rules::IsDeadHp(target.hp)) {
        target.alive = false;
        died.push_back(target_id);
    }
}

// Needs acting_ to be set. The members are gathered before the hits, so heroes that fall in this
// action still appear in the list that travels with it.
ActionOutcome BattleModel::ApplyMove(int skill, int floor) {
    ActionOutcome outcome;
    const size_t actor_id = *acting_;
    const Skilldata data = rules::GetSkillData(heroes_[actor_id].kind, skill, {});
    const TeamIndex board = rules::AimedBoard(TeamOf(heroes_[actor_id].player), data.TargetFloor);

    // The targets are listed in the turn order of the last list, before a Move changes any floor.
    std::vector<rules::HeroOnBoard> views;
    for (size_t id : order_) {
        const ModelHero& hero = heroes_[id];
        views.push_back(
            {TeamOf(hero.player), hero.floor, hero.kind, rules::GetHptoShort(hero.hp), hero.alive});
    }
    std::vector<size_t> targets;
    // The returned numbers are places in `views`, which was filled in step with order_, so
    // order_[at] turns each one back into a hero id.
    for (size_t at : rules::TargetHeroIndices(views, board, rules::SelectFloor(floor, data.Targettype)))
        targets.push_back(order_[at]);
    if (data.Animtype == ANIM_TYPE::MOVE) heroes_[actor_id].floor = floor;

    // The list travels with the echo, so the clients run its turn update before the first hit lands.
    std::vector<size_t> members = LivingInOrder();
    for (size_t id : members)
        TurnUpdate(heroes_[id]);
    for (size_t id : targets)
        Hit(heroes_[actor_id], heroes_[id], data, outcome.died, id);
    // A hero at 100 that spends 60 drops to 40; if the best other living hero has 90, Issue adds
    // 10 and the two end at 50 and 100.
    heroes_[actor_id].sp -= static_cast<int>(data.SpendSP);

    outcome.anim = data.Animtype;
    outcome.target_count = static_cast<int>(targets.size());
    outcome.match_over = Over();
    outcome.list = Issue(std::move(members), kClosingNormal, !outcome.match_over);
    return outcome;
}

std::string BattleModel::CheckBuy(uint8_t player, int item) const {
    if (!acting_) return "no hero is acting";
    const ModelHero& actor = heroes_[*acting_];
    if (actor.player != player) return "it is not this player's turn";
    // The range test precedes the price lookup, which narrows the number to uint8_t: 256 would
    // otherwise be looked up as item 0.
    if (item < 0 || item > rules::kLastItem)
        return "item " + std::to_string(item) + " (0 to " + std::to_string(rules::kLastItem) + ")";
    if (rules::EquipMaxCheck(actor.items)) return "the acting hero already carries four items";
    const int32_t price = rules::GetItemPrice(static_cast<uint8_t>(item));
    if (gold_[player] < price)
        return "item " + std::to_string(item) + " costs " + std::to_string(price) + " gold, the player has " +
               std::to_string(gold_[player]);
    return {};
}

// Buying does not end the turn: no list is issued and the same hero goes on acting. The item is
// added before the totals are taken so that they include it, and the health is rescaled while
// max_hp still holds the old maximum.
void BattleModel::ApplyBuy(int item) {
    ModelHero& actor = heroes_[*acting_];
    const auto number = static_cast<uint8_t>(item);
    rules::AddEquipItem(actor.items, number);
    gold_[actor.player] -= rules::GetItemPrice(number);
    const HeroData totals = rules::GetTotalHeroState(actor.kind, actor.buffs, actor.items);
    actor.hp = rules::SetMaxHpScaled(actor.hp, actor.max_hp, totals.MaxHp);
    actor.max_hp = totals.MaxHp;
}

// The idle hero falls from 100 to 0, and with the next best at 80 Issue adds 20: they end at 20
// and 100. If every other living hero is below 0, the same hero is brought up again.
TurnList BattleModel::TimeOut() {
    if (acting_) heroes_[*acting_].sp -= rules::kActionSpPoints;
    std::vector<size_t> members = LivingInOrder();
    for (size_t id : members)
        TurnUpdate(heroes_[id]);
    return Issue(std::move(members), kClosingTimeOut, true);
}

TurnList BattleModel::Final() {
    std::vector<size_t> members = LivingInOrder();
    for (size_t id : members)
        TurnUpdate(heroes_[id]);
    return Issue(std::move(members), kClosingNormal, false);
}

// The members are collected before the loser's heroes are marked dead. The marking makes Over
// true, and Winner then names the other player if any of its heroes lives.
TurnList BattleModel::Forfeit(uint8_t loser) {
    std::vector<size_t> members;
    for (size_t id : LivingInOrder())
        if (heroes_[id].player != loser) members.push_back(id);
    for (size_t id : members)
        TurnUpdate(heroes_[id]);
    for (ModelHero& hero : heroes_)
        if (hero.player == loser) hero.alive = false;
    return Issue(std::move(members), kClosingTimeOut, false);
}

}  // namespace server
