#pragma once

#include <charconv>

namespace base {

// std::to_chars and std::from_chars for float: the C++ library's own where it has them,
// else (the browser build's library has none for floating point) the same results made
// through the C library's printf and strtof.
//
// FloatToChars writes the shortest text that reads back as the same float, in plain
// digits or with an exponent, whichever is shorter (plain on a tie); FloatToCharsFixed
// always in plain digits. FloatFromChars reads what std::from_chars does: an optional
// '-', digits with an optional point and exponent, "inf", "infinity" or "nan"; no '+',
// no spaces; `value` is left as it was unless the result has no error.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToCharsFixed(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// The printf and strtof versions, built everywhere so that tests hold them to the
// library's own where it has them.
std::to_chars_result PortableFloatToChars(char* first, char* last, float value);
std::to_chars_result PortableFloatToCharsFixed(char* first, char* last, float value);
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value);

}  // namespace base
