#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

constexpr std::size_t kMaxNameBytes = 32;
constexpr std::size_t kMaxChatBytes = 200;
// What a player without a usable name is called (the game's own default name).
inline constexpr std::string_view kNoName = "??";

// The longest prefix of valid UTF-8 `text` of at most `max_bytes` bytes that ends on a code point
// boundary.
std::string TruncateUtf8(std::string_view text, std::size_t max_bytes);

// `text` as valid UTF-8 (each ill-formed sequence becomes U+FFFD) without control characters: C0
// (newline, ESC, NUL ...), DEL, C1 and the Unicode line and paragraph separators are dropped, so a text
// cannot break a log line or drive a terminal.
std::string StripControlCharacters(std::string_view text);

// A name as the servers keep and show it: control characters dropped, the game's banned-word filter,
// then at most 32 bytes; an empty result becomes "??".
std::string CleanPlayerName(std::string_view name);

// A name read back from storage as it may be sent (rows written before names were cleaned may hold
// control characters): control characters dropped, at most 32 bytes, "??" when nothing is left.
std::string ShowableName(std::string_view stored);

// A chat line with the banned words replaced.
std::string FilterChatLine(std::string_view line);

}  // namespace server
