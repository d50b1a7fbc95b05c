#include "server/common/TextRules.h"

#include <algorithm>

#include "net/korvid/Utf8.h"
#include "protocol/CheckListWords.h"

namespace server {

std::string TruncateUtf8(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    std::size_t cut = max_bytes;
    // Back up over continuation bytes (10xxxxxx) so the cut falls before a lead byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut));
}

namespace {

// Length of the UTF-8 sequence that starts with `lead` (the text is already valid UTF-8).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

bool IsControl(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.size() == 1) return byte(0) < 0x20 || byte(0) == 0x7F;
    // U+0080..U+009F are C2 80..C2 9F; U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    if (sequence.size() == 2) return byte(0) == 0xC2 && byte(1) < 0xA0;
    return sequence.size() == 3 && byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9);
}

std::string NameOrDefault(std::string name) {
    if (name.empty()) return std::string(kNoName);
    return name;
}

}  // namespace

std::string StripControlCharacters(std::string_view text) {
    const std::string valid = Korvid::DecodeUtf8(text);
    std::string kept;
    kept.reserve(valid.size());
    for (std::size_t at = 0; at < valid.size();) {
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(valid[at])), valid.size() - at);
        const std::string_view sequence(valid.data() + at, length);
        if (!IsControl(sequence)) kept.append(sequence);
        at += length;
    }
    return kept;
}

std::string CleanPlayerName(std::string_view name) {
    // Controls go first: a control inside a banned word must not hide it from the filter.
    return NameOrDefault(TruncateUtf8(CheckList(StripControlCharacters(name)), kMaxNameBytes));
}

std::string ShowableName(std::string_view stored) {
    return NameOrDefault(TruncateUtf8(StripControlCharacters(stored), kMaxNameBytes));
}

std::string FilterChatLine(std::string_view line) {
    return CheckList(line);
}

}  // namespace server
