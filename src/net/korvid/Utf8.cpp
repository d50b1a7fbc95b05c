/*
 * Copies received bytes into a string, one UTF-8 sequence at a time. SequenceLength judges the
 * sequence at the current position, and DecodeUtf8 appends it unchanged or appends a replacement
 * and skips the bad bytes. Both outcomes advance at least one byte, so the loop ends.
 */
#include "net/korvid/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Korvid {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `at`, or 0 when it is ill-formed; `consumed` is then
// the length of the maximal ill-formed subpart to replace (at least 1).
std::size_t SequenceLength(std::string_view bytes, std::size_t at, std::size_t& consumed) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    consumed = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // These bounds hold for the second byte only. E0 and F0 raise the lower one to bar overlong
    // forms; ED bars surrogates, F4 values above U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) return 0;
        const auto next = static_cast<std::uint8_t>(bytes[at + i]);
        if (next < low || next > high) return 0;
        low = 0x80;
        high = 0xBF;
        // For E2 82 41, 82 passes and sets this to 2; 41 then fails, so one replacement covers two
        // bytes and 41 is read next.
        consumed = i + 1;
    }
    return length;
}

}  // namespace

std::string DecodeUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) {
            text.append(kReplacement);
            at += consumed;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

}  // namespace Korvid
