#include "battle/rules/ReplayFile.h"

#include <cstring>

#include "battle/rules/BoardGeometry.h"
#include "heroes/tables/ItemTable.h"

namespace replay {
namespace {

constexpr char kMagic[4] = {'N', 'F', 'R', 'P'};
constexpr uint16_t kFormatVersion = 1;
constexpr size_t kMaxRoster = 5;
// Far above any match: a turn has at most a few purchases and one move.
constexpr uint32_t kMaxChoices = 100000;
constexpr uint32_t kMaxHistoryBytes = 16u << 20;

void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value, const char* what) {
        if (bytes_.size() - at_ < sizeof(T)) return Fail(std::string("the replay ends inside ") + what);
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += sizeof(T);
        value = static_cast<T>(v);
        return true;
    }
    bool Bytes(size_t count, std::string_view& out, const char* what) {
        if (bytes_.size() - at_ < count) return Fail(std::string("the replay ends inside ") + what);
        out = bytes_.substr(at_, count);
        at_ += count;
        return true;
    }
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why + " (at byte " + std::to_string(at_) + ")";
        return false;
    }
    size_t left() const { return bytes_.size() - at_; }
    const std::string& error() const { return error_; }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
    std::string error_;
};

bool ReadChoice(Reader& r, Choice& c) {
    uint8_t kind = 0;
    if (!r.Get(c.turn, "a choice") || !r.Get(kind, "a choice")) return false;
    c.kind = static_cast<Choice::Kind>(kind);
    switch (c.kind) {
        case Choice::Kind::Move:
            if (!r.Get(c.slot, "a move") || !r.Get(c.board, "a move") || !r.Get(c.floor, "a move"))
                return false;
            if (c.slot > 3) return r.Fail("skill slot " + std::to_string(c.slot));
            if (c.board > 1) return r.Fail("board " + std::to_string(c.board));
            if (c.floor >= rules::kFloorCount) return r.Fail("floor " + std::to_string(c.floor));
            return true;
        case Choice::Kind::Buy:
            if (!r.Get(c.item, "a purchase")) return false;
            if (c.item >= rules::kItemCount) return r.Fail("item " + std::to_string(c.item));
            return true;
    }
    return r.Fail("unknown choice kind " + std::to_string(kind));
}

}  // namespace

std::string Encode(const Replay& replay) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, kFormatVersion, 2);
    Put(out, static_cast<uint8_t>(replay.mode), 1);
    Put(out, replay.seed, 8);
    Put(out, static_cast<uint64_t>(replay.started_at_unix_ms), 8);
    if (replay.mode == Mode::Online) {
        Put(out, replay.seat, 1);
        const std::string h = history::Encode(replay.history);
        Put(out, h.size(), 4);
        out += h;
        return out;
    }
    for (uint64_t word : replay.random_state)
        Put(out, word, 8);
    Put(out, replay.autoplay ? 1 : 0, 1);
    Put(out, replay.roster.size(), 1);
    for (const HeroTypeSaveData& hero : replay.roster) {
        Put(out, static_cast<uint8_t>(ToInt(hero.herotype)), 1);
        Put(out, hero.slotIndex, 1);
    }
    Put(out, replay.choices.size(), 4);
    for (const Choice& c : replay.choices) {
        Put(out, c.turn, 4);
        Put(out, static_cast<uint8_t>(c.kind), 1);
        if (c.kind == Choice::Kind::Move) {
            Put(out, c.slot, 1);
            Put(out, c.board, 1);
            Put(out, c.floor, 1);
        } else {
            Put(out, c.item, 1);
        }
    }
    return out;
}

bool Decode(std::string_view bytes, Replay& out, std::string& error) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay file (no NFRP header)";
        return false;
    }
    Reader r(bytes.substr(sizeof kMagic));
    Replay replay;
    uint16_t version = 0;
    uint8_t mode = 0;
    int64_t started = 0;
    bool ok = r.Get(version, "the header");
    if (ok && version != kFormatVersion)
        ok = r.Fail("replay format " + std::to_string(version) + ", this game reads " +
                    std::to_string(kFormatVersion));
    ok = ok && r.Get(mode, "the header") && r.Get(replay.seed, "the header") && r.Get(started, "the header");
    replay.started_at_unix_ms = started;
    replay.mode = static_cast<Mode>(mode);
    if (ok && replay.mode != Mode::Solo && replay.mode != Mode::Story && replay.mode != Mode::Online)
        ok = r.Fail("unknown match mode " + std::to_string(mode));
    if (ok && replay.mode == Mode::Online) {
        uint32_t size = 0;
        std::string_view h;
        ok = r.Get(replay.seat, "the seat") && r.Get(size, "the history");
        if (ok && replay.seat > 1) ok = r.Fail("seat " + std::to_string(replay.seat));
        if (ok && size > kMaxHistoryBytes) ok = r.Fail("a history of " + std::to_string(size) + " bytes");
        ok = ok && r.Bytes(size, h, "the history");
        std::string history_error;
        if (ok && !history::Decode(h, replay.history, history_error))
            ok = r.Fail("its history: " + history_error);
    } else if (ok) {
        uint8_t autoplay = 0;
        uint8_t count = 0;
        for (uint64_t& word : replay.random_state)
            ok = ok && r.Get(word, "the random state");
        ok = ok && r.Get(autoplay, "the header") && r.Get(count, "the roster");
        replay.autoplay = autoplay != 0;
        if (ok && count > kMaxRoster) ok = r.Fail("a roster of " + std::to_string(count) + " heroes");
        for (uint8_t i = 0; ok && i < count; ++i) {
            uint8_t kind = 0;
            uint8_t floor = 0;
            ok = r.Get(kind, "the roster") && r.Get(floor, "the roster");
            if (ok && (kind < 1 || kind >= ToInt(HEROTYPE::END)))
                ok = r.Fail("hero kind " + std::to_string(kind));
            if (ok && floor >= rules::kFloorCount) ok = r.Fail("floor " + std::to_string(floor));
            if (ok) replay.roster.emplace_back(FromInt<HEROTYPE>(kind), floor);
        }
        uint32_t choices = 0;
        ok = ok && r.Get(choices, "the choices");
        if (ok && choices > kMaxChoices) ok = r.Fail(std::to_string(choices) + " choices");
        for (uint32_t i = 0; ok && i < choices; ++i) {
            Choice c;
            ok = ReadChoice(r, c);
            if (ok) replay.choices.push_back(c);
        }
    }
    if (ok && r.left() != 0) ok = r.Fail(std::to_string(r.left()) + " bytes after the end");
    if (!ok) {
        error = r.error();
        return false;
    }
    out = std::move(replay);
    return true;
}

}  // namespace replay
