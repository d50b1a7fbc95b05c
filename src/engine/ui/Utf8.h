#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Decodes the code point at `*pos` and moves `*pos` past it. An invalid or cut
// sequence (overlong forms, surrogates, values past U+10FFFF) yields false and
// moves past one byte.
bool Utf8Next(std::string_view text, size_t* pos, char32_t* code_point);
void Utf8Append(std::string& out, char32_t code_point);
// The valid sequences of `text`, without control characters when asked.
std::string Utf8Sanitize(std::string_view text, bool drop_controls);
// Code points of a valid UTF-8 string.
size_t Utf8Length(std::string_view text);
// The first `count` code points of a valid UTF-8 string.
std::string_view Utf8Prefix(std::string_view text, size_t count);
// Removes the last code point of a valid UTF-8 string (all of its bytes).
void Utf8PopBack(std::string& text);

}  // namespace engine
