#include "server/common/TextRules.h"

#include "net/CheckListWords.h"

namespace server {

std::string TruncateUtf8(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    std::size_t cut = max_bytes;
    // Back up over continuation bytes (10xxxxxx) so the cut falls before a lead byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut));
}

std::string CleanPlayerName(std::string_view name) {
    std::string clean = TruncateUtf8(CheckList(name), kMaxNameBytes);
    if (clean.empty()) clean = kNoName;
    return clean;
}

std::string FilterChatLine(std::string_view line) {
    return CheckList(line);
}

}  // namespace server
