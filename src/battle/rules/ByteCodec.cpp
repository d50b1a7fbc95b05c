/*
 * Writes and reads length-prefixed text and checks the header and bounds of binary data. Each read
 * first passes through Need, moves the position only on success, and returns false through Fail
 * otherwise, so callers can chain reads with && and look at the error once at the end.
 */
#include "battle/rules/ByteCodec.h"

#include <algorithm>

namespace bytes {

void Writer::Text(std::string_view text, size_t max_bytes) {
    // The length is stored in one byte, hence the limit of 255 whatever max_bytes says. The cut
    // counts bytes and can split a multi-byte character.
    const size_t size = std::min({text.size(), max_bytes, size_t{255}});
    Put(static_cast<uint8_t>(size));
    out_.append(text.substr(0, size));
}

bool Reader::Header(std::string_view magic, uint16_t version, const char* kind) {
    uint16_t found = 0;
    return Header(magic, version, version, kind, found);
}

bool Reader::Header(std::string_view magic, uint16_t oldest, uint16_t newest, const char* kind,
                    uint16_t& found) {
    if (bytes_.substr(0, magic.size()) != magic)
        return Fail(std::string("not a ") + kind + " (no " + std::string(magic) + " header)");
    at_ = magic.size();
    if (!Get(found, "the header")) return false;
    if (found < oldest || found > newest)
        return Fail(std::string(kind) + " format " + std::to_string(found) + ", this game reads " +
                    (oldest == newest ? std::to_string(newest)
                                      : std::to_string(oldest) + " to " + std::to_string(newest)));
    return true;
}

bool Reader::Raw(size_t count, std::string_view& raw, const char* part) {
    if (!Need(count, part)) return false;
    raw = bytes_.substr(at_, count);
    at_ += count;
    return true;
}

bool Reader::Text(std::string& text, size_t max_bytes, const char* part) {
    uint8_t size = 0;
    if (!Get(size, part)) return false;
    if (size > max_bytes) return Fail(std::string(part) + " is " + std::to_string(size) + " bytes long");
    std::string_view raw;
    if (!Raw(size, raw, part)) return false;
    text.assign(raw);
    return true;
}

bool Reader::Fail(const std::string& why) {
    // Later failures are dropped, since they are usually only consequences of the first.
    if (error_.empty()) error_ = why + " (at byte " + std::to_string(at_) + ")";
    return false;
}

bool Reader::End() {
    if (at_ == bytes_.size()) return true;
    return Fail(std::to_string(bytes_.size() - at_) + " bytes after the end");
}

bool Reader::Need(size_t count, const char* part) {
    // Subtracting cannot wrap because the position never passes the end, while adding a huge count
    // to the position could.
    if (bytes_.size() - at_ >= count) return true;
    return Fail(std::string(noun_) + " ends inside " + part);
}

}  // namespace bytes
