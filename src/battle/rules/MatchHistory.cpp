/*
 * Turns a match history into bytes and back. The layout is the magic, the version, the start time,
 * two seats, the step count and then the steps, each with its time, its kind and the fields of
 * that kind. WriteSeat and ReadSeat, like WriteStep and ReadStep, must handle the same fields in
 * the same order. Writing checks nothing, whereas Decode tests counts and indices as it reads and
 * hands over a history only when all of it is good.
 */
#include "battle/rules/MatchHistory.h"

#include "battle/rules/BoardGeometry.h"
#include "battle/rules/ByteCodec.h"
#include "heroes/tables/ItemTable.h"
#include "heroes/tables/SkillTable.h"

namespace history {
namespace {

// A reader refuses versions it does not know rather than guess.
constexpr std::string_view kMagic = "NFMH";
// Raise this when the layout changes; Decode accepts exactly this number, so histories written
// before then are refused.
constexpr uint16_t kFormatVersion = 1;

constexpr size_t kMaxName = 64;
constexpr size_t kMaxRoster = 5;
// Both full rosters together, 2 x 5 = 10 heroes in one turn list.
constexpr size_t kMaxEntries = 2 * kMaxRoster;
// Far above any real match (a 30-round match has about a hundred steps), low enough that a damaged
// count cannot make the reader reserve much.
constexpr uint32_t kMaxSteps = 200000;
// END is 18, so the valid kinds are 1 to 17; NONE (0) is refused when read.
constexpr int kHeroKinds = ToInt(HEROTYPE::END) - 1;
constexpr int kFloors = rules::kFloorCount;

void WriteSeat(bytes::Writer& w, const Seat& seat) {
    w.Text(seat.name, kMaxName);
    w.Put(seat.serial);
    w.Put(seat.rank_image);
    // The size is cast to a byte unchecked. A roster needs 1 to 5 heroes here, or ReadSeat will
    // refuse the result.
    w.Put(static_cast<uint8_t>(seat.roster.size()));
    for (const HeroTypeSaveData& hero : seat.roster) {
        w.Put(static_cast<uint8_t>(ToInt(hero.herotype)));
        w.Put(hero.slotIndex);
    }
}

// Appends to the seat's roster, so the seat passed in must start with an empty one.
bool ReadSeat(bytes::Reader& r, Seat& seat) {
    uint8_t count = 0;
    if (!r.Text(seat.name, kMaxName, "a player's name") || !r.Get(seat.serial, "a player's serial") ||
        !r.Get(seat.rank_image, "a player's rank") || !r.Get(count, "a roster"))
        return false;
    if (count == 0 || count > kMaxRoster) return r.Fail("a roster of " + std::to_string(count) + " heroes");
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        uint8_t floor = 0;
        if (!r.Get(kind, "a roster") || !r.Get(floor, "a roster")) return false;
        if (kind < 1 || kind > kHeroKinds) return r.Fail("hero kind " + std::to_string(kind));
        if (floor >= kFloors) return r.Fail("floor " + std::to_string(floor));
        seat.roster.emplace_back(FromInt<HEROTYPE>(kind), floor);
    }
    return true;
}

void WriteStep(bytes::Writer& w, const Step& step) {
    w.Put(step.at_ms);
    w.Put(static_cast<uint8_t>(step.kind));
    // Only the fields belonging to the kind are stored; the others keep their defaults when the
    // step is read back.
    switch (step.kind) {
        case StepKind::TurnList:
            w.Put(static_cast<uint8_t>(step.entries.size()));
            for (const OnlineHeroData& e : step.entries) {
                w.Put(e.usernum);
                w.Put(e.herotype);
                w.Put(e.heropos);
                w.Put(e.sp);
            }
            w.Put(step.closing);
            return;
        case StepKind::Move:
            w.Put(step.skill);
            w.Put(step.board);
            w.Put(step.floor);
            return;
        case StepKind::Buy:
            w.Put(step.item);
            return;
        case StepKind::Exit:
            w.Put(step.player);
            return;
    }
}

bool ReadStep(bytes::Reader& r, Step& step) {
    uint8_t kind = 0;
    if (!r.Get(step.at_ms, "a step's time") || !r.Get(kind, "a step's kind")) return false;
    // The byte may match no enumerator. Such a value falls through the switch to the failure at
    // the end, which is why there is no default case.
    step.kind = static_cast<StepKind>(kind);
    switch (step.kind) {
        case StepKind::TurnList: {
            uint8_t count = 0;
            if (!r.Get(count, "a turn list")) return false;
            if (count > kMaxEntries) return r.Fail("a turn list of " + std::to_string(count) + " heroes");
            // The count has been limited to 10 by now, so a damaged byte cannot enlarge the list
            // further.
            step.entries.resize(count);
            for (OnlineHeroData& e : step.entries) {
                if (!r.Get(e.usernum, "a turn list") || !r.Get(e.herotype, "a turn list") ||
                    !r.Get(e.heropos, "a turn list") || !r.Get(e.sp, "a turn list"))
                    return false;
                // User numbers here start at 1, unlike the player of an Exit step, which is 0 or
                // 1.
                if (e.usernum != 1 && e.usernum != 2)
                    return r.Fail("user number " + std::to_string(e.usernum));
                if (e.herotype < 1 || e.herotype > kHeroKinds)
                    return r.Fail("hero kind " + std::to_string(e.herotype));
                if (e.heropos >= kFloors) return r.Fail("floor " + std::to_string(e.heropos));
            }
            return r.Get(step.closing, "a turn list");
        }
        case StepKind::Move:
            if (!r.Get(step.skill, "a move") || !r.Get(step.board, "a move") || !r.Get(step.floor, "a move"))
                return false;
            if (step.skill >= rules::kSkillSlotCount)
                return r.Fail("skill slot " + std::to_string(step.skill));
            if (step.board > 1) return r.Fail("board " + std::to_string(step.board));
            if (step.floor >= kFloors) return r.Fail("floor " + std::to_string(step.floor));
            return true;
        case StepKind::Buy:
            if (!r.Get(step.item, "a purchase")) return false;
            // The last item is itself valid, hence > here, where the skill slot and floor checks
            // use >=.
            if (step.item > rules::kLastItem) return r.Fail("item " + std::to_string(step.item));
            return true;
        case StepKind::Exit:
            if (!r.Get(step.player, "an exit")) return false;
            if (step.player > 1) return r.Fail("player " + std::to_string(step.player));
            return true;
    }
    return r.Fail("unknown step kind " + std::to_string(kind));
}

}  // namespace

std::string Encode(const MatchHistory& history) {
    std::string steps;
    EncodeSteps(history.steps, steps);
    return EncodeWithSteps(history, static_cast<uint32_t>(history.steps.size()), steps);
}

// Appends to out rather than replacing it, so steps can be encoded in batches as they arrive and
// joined later by EncodeWithSteps.
void EncodeSteps(std::span<const Step> steps, std::string& out) {
    bytes::Writer w;
    for (const Step& step : steps)
        WriteStep(w, step);
    out.append(w.Take());
}

// Takes the start time and seats from head and ignores head.steps. The count must equal the number
// of steps in encoded_steps: one too few makes Decode report bytes after the end, one too many
// makes it run out of data inside a step.
std::string EncodeWithSteps(const MatchHistory& head, uint32_t count, std::string_view encoded_steps) {
    bytes::Writer w;
    w.Raw(kMagic);
    w.Put(kFormatVersion);
    w.Put(head.started_at_unix_ms);
    for (const Seat& seat : head.seats)
        WriteSeat(w, seat);
    w.Put(count);
    w.Raw(encoded_steps);
    return w.Take();
}

bool Decode(std::string_view data, MatchHistory& out, std::string& error) {
    bytes::Reader r(data, "the history");
    // Filled locally and moved to out at the very end, so a failed decode leaves out untouched.
    MatchHistory history;
    uint32_t count = 0;
    bool ok = r.Header(kMagic, kFormatVersion, "match history") &&
              r.Get(history.started_at_unix_ms, "the header") && ReadSeat(r, history.seats[0]) &&
              ReadSeat(r, history.seats[1]) && r.Get(count, "the step count");
    if (ok && count > kMaxSteps) ok = r.Fail(std::to_string(count) + " steps");
    std::string where;
    for (uint32_t i = 0; ok && i < count; ++i) {
        Step step;
        ok = ReadStep(r, step);
        // Equal times are allowed: after a step at 500 ms another at 500 passes, one at 499 is
        // refused.
        if (ok && !history.steps.empty() && step.at_ms < history.steps.back().at_ms)
            ok = r.Fail("step " + std::to_string(i) + " was sent before the one ahead of it");
        if (ok)
            history.steps.push_back(std::move(step));
        else
            where = "step " + std::to_string(i) + ": ";
    }
    // End runs only if all went well so far, and rejects data that continues after the last step.
    ok = ok && r.End();
    if (!ok) {
        // The prefix is empty unless a step failed, so header and seat errors appear without a
        // step number. Step numbers count from 0.
        error = where + r.error();
        return false;
    }
    out = std::move(history);
    return true;
}

}  // namespace history
