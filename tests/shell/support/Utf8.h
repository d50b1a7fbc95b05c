#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace test_support {

// The code points of a UTF-8 text, or nothing when the bytes are not well-formed UTF-8
// (truncated or overlong sequences, surrogates, values past U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

bool IsHangul(char32_t c);  // syllables and jamo
bool IsKana(char32_t c);    // hiragana, katakana
bool IsHan(char32_t c);     // CJK unified ideographs
bool IsFullWidthPunctuation(char32_t c);

}  // namespace test_support
