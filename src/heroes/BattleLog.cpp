/*
 * Turns the steps of a match into JSON objects and writes each as one line to the open file. The
 * event methods build an object whose "ev" key names the event and hand it to Write, which drops
 * it while no file is open. Full hero records come from Snapshot, so a hero has the same shape in
 * the start, turn and hit lines. Heroes are read through const references and are not changed by
 * logging.
 */
#include "heroes/BattleLog.h"

#include "engine/core/engine.h"
#include "heroes/HeroActor.h"

BattleLog* BattleLog::Find(engine::Engine& engine) {
    return engine.FindService<BattleLog>();
}

// The new stream is tried in a local first, so a failed open leaves a log already in progress as
// it was. On success the move replaces the earlier stream, which closes its file.
bool BattleLog::Open(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) return false;
    out_ = std::move(file);
    return true;
}

void BattleLog::Close() {
    out_.reset();
}

// The caller has built the whole object by the time this check runs. HeroActor therefore tests
// enabled() before it takes snapshots.
void BattleLog::Write(const Json& line) {
    if (!out_) return;
    *out_ << line.dump() << '\n';
    // Flushed after each line, so the lines written so far are not held in the stream's buffer if
    // the program ends abruptly.
    out_->flush();
}

// Copies the values as they are now, so a snapshot taken before a strike keeps the old hit points.
// Each buff is a positional array of index, turns and power, for example [4, 2, 0.5].
BattleLog::HeroSnapshot BattleLog::Snapshot(const HeroActor& hero) {
    Json buffs = Json::array();
    for (const auto& b : hero.GetBuffList())
        buffs.push_back(Json::array({ToInt(b.BUFFINDEX), b.TurnCount, b.power}));
    Json items = Json::array();
    for (uint8_t item : hero.GetEquipItemList())
        items.push_back(item);
    return Json{{"team", ToInt(hero.GetTeam())},
                {"pos", hero.GetPos()},
                {"kind", ToInt(hero.GetHeroType())},
                {"hp", hero.GetHp()},
                {"maxhp", hero.GetMaxHpValue()},
                {"sp", hero.GetSp()},
                {"buffs", buffs},
                {"items", items}};
}

namespace {
// Null entries are skipped, so the list can be shorter than the vector; team and pos identify a
// hero, not its place in the array.
BattleLog::Json Heroes(const std::vector<HeroActor*>& heroes) {
    BattleLog::Json list = BattleLog::Json::array();
    for (const HeroActor* h : heroes)
        if (h) list.push_back(BattleLog::Snapshot(*h));
    return list;
}
}  // namespace

void BattleLog::Start(const std::string& mode, uint64_t seed, const std::vector<HeroActor*>& heroes) {
    Write(Json{{"ev", "start"}, {"mode", mode}, {"seed", seed}, {"heroes", Heroes(heroes)}});
}

void BattleLog::Turn(int round, const HeroActor& hero, int gold, const std::vector<HeroActor*>& heroes) {
    Write(Json{{"ev", "turn"},
               {"round", round},
               {"team", ToInt(hero.GetTeam())},
               {"pos", hero.GetPos()},
               {"kind", ToInt(hero.GetHeroType())},
               {"gold", gold},
               {"heroes", Heroes(heroes)}});
}

// The hit points are read here, so the effect must be applied before the call.
void BattleLog::Tick(const HeroActor& hero, HEROBUFF buff, float amount) {
    Write(Json{{"ev", "tick"},
               {"team", ToInt(hero.GetTeam())},
               {"pos", hero.GetPos()},
               {"kind", ToInt(hero.GetHeroType())},
               {"buff", ToInt(buff)},
               {"amount", amount},
               {"hp", hero.GetHp()}});
}

void BattleLog::Buy(const HeroActor& hero, uint8_t item, bool ok, int gold) {
    Write(Json{{"ev", "buy"},
               {"team", ToInt(hero.GetTeam())},
               {"pos", hero.GetPos()},
               {"item", item},
               {"ok", ok},
               {"gold", gold}});
}

void BattleLog::Choose(const HeroActor& hero, int slot, TeamIndex board, int floor,
                       const std::vector<FLOORTYPE>& map, const std::vector<HeroActor*>& targets) {
    Json floors = Json::array();
    for (FLOORTYPE f : map)
        floors.push_back(ToInt(f));
    Json list = Json::array();
    for (const HeroActor* t : targets)
        if (t) list.push_back(Json{{"team", ToInt(t->GetTeam())}, {"pos", t->GetPos()}});
    Write(Json{{"ev", "choose"},
               {"team", ToInt(hero.GetTeam())},
               {"pos", hero.GetPos()},
               {"kind", ToInt(hero.GetHeroType())},
               {"slot", slot},
               {"board", ToInt(board)},
               {"floor", floor},
               {"map", floors},
               {"targets", list}});
}

// Takes snapshots instead of heroes because the target's own "hp" must be the value before the
// strike, while the outer "hp" is the one after it.
void BattleLog::Hit(int slot, const HeroSnapshot& attacker, const HeroSnapshot& target, float amount,
                    float hp_after) {
    Write(Json{{"ev", "hit"},
               {"slot", slot},
               {"attacker", attacker},
               {"target", target},
               {"amount", amount},
               {"hp", hp_after}});
}

void BattleLog::Death(const HeroActor& hero) {
    Write(Json{{"ev", "death"},
               {"team", ToInt(hero.GetTeam())},
               {"pos", hero.GetPos()},
               {"kind", ToInt(hero.GetHeroType())}});
}

void BattleLog::Timeout(const HeroActor& hero) {
    Write(Json{{"ev", "timeout"}, {"team", ToInt(hero.GetTeam())}, {"pos", hero.GetPos()}});
}

void BattleLog::End(bool win, int round) {
    Write(Json{{"ev", "end"}, {"win", win}, {"round", round}});
}
