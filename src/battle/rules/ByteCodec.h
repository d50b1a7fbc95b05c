#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Little-endian binary files of our own (match histories, replays): a writer, and a reader for outside
// input that checks every length and keeps the first thing wrong with where it was.
namespace bytes {

class Writer {
  public:
    template <typename T>
    void Put(T value) {
        static_assert(std::is_integral_v<T>);
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            out_.push_back(static_cast<char>((static_cast<uint64_t>(bits) >> (8 * i)) & 0xff));
    }
    void Raw(std::string_view raw) { out_.append(raw); }
    // A byte count (at most `max_bytes`, longer text is cut) and the bytes.
    void Text(std::string_view text, size_t max_bytes);
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

class Reader {
  public:
    // `noun` names the whole in errors: "the history ends inside a move".
    Reader(std::string_view bytes, const char* noun) : bytes_(bytes), noun_(noun) {}

    // The magic and the one version this program reads; `kind` names the format ("match history").
    bool Header(std::string_view magic, uint16_t version, const char* kind);
    // The magic and a version from `oldest` to `newest`, kept in `found`.
    bool Header(std::string_view magic, uint16_t oldest, uint16_t newest, const char* kind, uint16_t& found);
    template <typename T>
    bool Get(T& value, const char* part) {
        static_assert(std::is_integral_v<T>);
        if (!Need(sizeof(T), part)) return false;
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += sizeof(T);
        value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(v));
        return true;
    }
    bool Raw(size_t count, std::string_view& raw, const char* part);
    bool Text(std::string& text, size_t max_bytes, const char* part);
    // Always false: keeps the first reason given, with the position.
    bool Fail(const std::string& why);
    // False when bytes are left after the end.
    bool End();
    const std::string& error() const { return error_; }

  private:
    bool Need(size_t count, const char* part);

    std::string_view bytes_;
    const char* noun_;
    size_t at_ = 0;
    std::string error_;
};

}  // namespace bytes
