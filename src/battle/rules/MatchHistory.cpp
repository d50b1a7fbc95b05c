#include "battle/rules/MatchHistory.h"

#include <algorithm>
#include <cstring>

#include "battle/rules/BoardGeometry.h"
#include "heroes/tables/ItemTable.h"

namespace history {
namespace {

// "NFMH", then the format version. A reader refuses versions it does not know rather than guess.
constexpr char kMagic[4] = {'N', 'F', 'M', 'H'};
constexpr uint16_t kFormatVersion = 1;

constexpr size_t kMaxName = 64;
constexpr size_t kMaxRoster = 5;
constexpr size_t kMaxEntries = 2 * kMaxRoster;
// Far above any real match (a 30-round match has about a hundred steps), low enough that a damaged
// count cannot make the reader reserve much.
constexpr uint32_t kMaxSteps = 200000;
constexpr int kHeroKinds = ToInt(HEROTYPE::END) - 1;
constexpr int kFloors = rules::kFloorCount;
constexpr int kSkillSlots = 4;
constexpr int kLastItem = rules::kItemCount - 1;

class Writer {
  public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v & 0xff));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v & 0xffff));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v & 0xffffffffu));
        U32(static_cast<uint32_t>(v >> 32));
    }
    void Text(const std::string& text) {
        const size_t size = std::min(text.size(), kMaxName);
        U8(static_cast<uint8_t>(size));
        out_.append(text, 0, size);
    }
    std::string& out() { return out_; }

  private:
    std::string out_;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U8(uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    bool U16(uint16_t& v, const char* what) {
        uint8_t lo = 0;
        uint8_t hi = 0;
        if (!Need(2, what)) return false;
        U8(lo, what);
        U8(hi, what);
        v = static_cast<uint16_t>(lo | (hi << 8));
        return true;
    }
    bool U32(uint32_t& v, const char* what) {
        uint16_t lo = 0;
        uint16_t hi = 0;
        if (!Need(4, what)) return false;
        U16(lo, what);
        U16(hi, what);
        v = lo | (static_cast<uint32_t>(hi) << 16);
        return true;
    }
    bool U64(uint64_t& v, const char* what) {
        uint32_t lo = 0;
        uint32_t hi = 0;
        if (!Need(8, what)) return false;
        U32(lo, what);
        U32(hi, what);
        v = lo | (static_cast<uint64_t>(hi) << 32);
        return true;
    }
    bool Text(std::string& text, const char* what) {
        uint8_t size = 0;
        if (!U8(size, what)) return false;
        if (size > kMaxName) return Fail(std::string(what) + " is " + std::to_string(size) + " bytes long");
        if (!Need(size, what)) return false;
        text.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why + " (at byte " + std::to_string(at_) + ")";
        return false;
    }
    size_t left() const { return bytes_.size() - at_; }
    const std::string& error() const { return error_; }

  private:
    bool Need(size_t count, const char* what) {
        if (left() >= count) return true;
        return Fail(std::string("the history ends inside ") + what);
    }

    std::string_view bytes_;
    size_t at_ = 0;
    std::string error_;
};

void WriteSeat(Writer& w, const Seat& seat) {
    w.Text(seat.name);
    w.U32(static_cast<uint32_t>(seat.serial));
    w.U8(seat.rank_image);
    w.U8(static_cast<uint8_t>(seat.roster.size()));
    for (const HeroTypeSaveData& hero : seat.roster) {
        w.U8(static_cast<uint8_t>(ToInt(hero.herotype)));
        w.U8(hero.slotIndex);
    }
}

bool ReadSeat(Reader& r, Seat& seat) {
    uint32_t serial = 0;
    uint8_t count = 0;
    if (!r.Text(seat.name, "a player's name") || !r.U32(serial, "a player's serial") ||
        !r.U8(seat.rank_image, "a player's rank") || !r.U8(count, "a roster"))
        return false;
    seat.serial = static_cast<int32_t>(serial);
    if (count == 0 || count > kMaxRoster) return r.Fail("a roster of " + std::to_string(count) + " heroes");
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        uint8_t floor = 0;
        if (!r.U8(kind, "a roster") || !r.U8(floor, "a roster")) return false;
        if (kind < 1 || kind > kHeroKinds) return r.Fail("hero kind " + std::to_string(kind));
        if (floor >= kFloors) return r.Fail("floor " + std::to_string(floor));
        seat.roster.emplace_back(FromInt<HEROTYPE>(kind), floor);
    }
    return true;
}

void WriteStep(Writer& w, const Step& step) {
    w.U32(step.at_ms);
    w.U8(static_cast<uint8_t>(step.kind));
    switch (step.kind) {
        case StepKind::TurnList:
            w.U8(static_cast<uint8_t>(step.entries.size()));
            for (const OnlineHeroData& e : step.entries) {
                w.U8(e.usernum);
                w.U8(e.herotype);
                w.U8(e.heropos);
                w.U16(static_cast<uint16_t>(e.sp));
            }
            w.U8(step.closing);
            return;
        case StepKind::Move:
            w.U8(step.skill);
            w.U8(step.board);
            w.U8(step.floor);
            return;
        case StepKind::Buy:
            w.U8(step.item);
            return;
        case StepKind::Exit:
            w.U8(step.player);
            return;
    }
}

bool ReadStep(Reader& r, Step& step) {
    uint8_t kind = 0;
    if (!r.U32(step.at_ms, "a step's time") || !r.U8(kind, "a step's kind")) return false;
    step.kind = static_cast<StepKind>(kind);
    switch (step.kind) {
        case StepKind::TurnList: {
            uint8_t count = 0;
            if (!r.U8(count, "a turn list")) return false;
            if (count > kMaxEntries) return r.Fail("a turn list of " + std::to_string(count) + " heroes");
            step.entries.resize(count);
            for (OnlineHeroData& e : step.entries) {
                uint16_t sp = 0;
                if (!r.U8(e.usernum, "a turn list") || !r.U8(e.herotype, "a turn list") ||
                    !r.U8(e.heropos, "a turn list") || !r.U16(sp, "a turn list"))
                    return false;
                e.sp = static_cast<int16_t>(sp);
                if (e.usernum != 1 && e.usernum != 2)
                    return r.Fail("user number " + std::to_string(e.usernum));
                if (e.herotype < 1 || e.herotype > kHeroKinds)
                    return r.Fail("hero kind " + std::to_string(e.herotype));
                if (e.heropos >= kFloors) return r.Fail("floor " + std::to_string(e.heropos));
            }
            return r.U8(step.closing, "a turn list");
        }
        case StepKind::Move:
            if (!r.U8(step.skill, "a move") || !r.U8(step.board, "a move") || !r.U8(step.floor, "a move"))
                return false;
            if (step.skill >= kSkillSlots) return r.Fail("skill slot " + std::to_string(step.skill));
            if (step.board > 1) return r.Fail("board " + std::to_string(step.board));
            if (step.floor >= kFloors) return r.Fail("floor " + std::to_string(step.floor));
            return true;
        case StepKind::Buy:
            if (!r.U8(step.item, "a purchase")) return false;
            if (step.item > kLastItem) return r.Fail("item " + std::to_string(step.item));
            return true;
        case StepKind::Exit:
            if (!r.U8(step.player, "an exit")) return false;
            if (step.player > 1) return r.Fail("player " + std::to_string(step.player));
            return true;
    }
    return r.Fail("unknown step kind " + std::to_string(kind));
}

}  // namespace

std::string Encode(const MatchHistory& history) {
    Writer w;
    w.out().append(kMagic, sizeof kMagic);
    w.U16(kFormatVersion);
    w.U64(static_cast<uint64_t>(history.started_at_unix_ms));
    for (const Seat& seat : history.seats)
        WriteSeat(w, seat);
    w.U32(static_cast<uint32_t>(history.steps.size()));
    for (const Step& step : history.steps)
        WriteStep(w, step);
    return std::move(w.out());
}

bool Decode(std::string_view bytes, MatchHistory& out, std::string& error) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a match history (no NFMH header)";
        return false;
    }
    Reader r(bytes.substr(sizeof kMagic));
    MatchHistory history;
    uint16_t version = 0;
    uint64_t started = 0;
    uint32_t count = 0;
    bool ok = r.U16(version, "the header");
    if (ok && version != kFormatVersion)
        ok = r.Fail("match history format " + std::to_string(version) + ", this game reads " +
                    std::to_string(kFormatVersion));
    ok = ok && r.U64(started, "the header") && ReadSeat(r, history.seats[0]) &&
         ReadSeat(r, history.seats[1]) && r.U32(count, "the step count");
    if (ok && count > kMaxSteps) ok = r.Fail(std::to_string(count) + " steps");
    history.started_at_unix_ms = static_cast<int64_t>(started);
    std::string where;
    for (uint32_t i = 0; ok && i < count; ++i) {
        Step step;
        ok = ReadStep(r, step);
        if (ok && !history.steps.empty() && step.at_ms < history.steps.back().at_ms)
            ok = r.Fail("step " + std::to_string(i) + " was sent before the one ahead of it");
        if (ok)
            history.steps.push_back(std::move(step));
        else
            where = "step " + std::to_string(i) + ": ";
    }
    if (ok && r.left() != 0) ok = r.Fail(std::to_string(r.left()) + " bytes after the last step");
    if (!ok) {
        error = where + r.error();
        return false;
    }
    out = std::move(history);
    return true;
}

}  // namespace history
