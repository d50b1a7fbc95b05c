#pragma once

#include <string>

// Number rules the game shows and computes with: halves go to the even
// neighbour, integer parts cut toward zero, floats print in their shortest form.
namespace base {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0;
// values beyond the int range are clamped to it.
int RoundHalfEven(double value);

// The same rounding, kept as a float (for buff powers that stay floats).
float RoundHalfEvenToFloat(float value);

// Integer part, cut toward zero (-1.7 -> -1). NaN gives 0; clamped to the int range.
int TruncToInt(double value);

// Shortest decimal text that reads back as the same float: 25 -> "25", 25.5 -> "25.5",
// 0.1f -> "0.1". No exponent for ordinary magnitudes.
std::string ShortestFloat(float value);

// General format with at most 7 significant digits and no trailing zeros:
// 0.3f * 100 (30.000002) -> "30", 12.5 -> "12.5", 1e7 -> "1E+07".
std::string FormatGeneral7(float value);

// Value of one hexadecimal digit (either case), -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal text of an integer, no leading zeros.
inline std::string Decimal(long long value) {
    return std::to_string(value);
}

}  // namespace base
