/*
 * Turns floats into text and back, through the standard library's to_chars and from_chars where
 * available and through snprintf and strtof otherwise. The portable writers deal with zero,
 * infinity and NaN first, then find the fewest digits that read back as the value and lay them out
 * plain or with an exponent. The portable reader marks out the number at the start of the range by
 * hand and lets strtof convert a copy of just that part.
 */
#include "base/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace base {

namespace {

// Copies nothing when the text does not fit. No terminating NUL is written, so the returned
// pointer is the only mark of where the text ends.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Digits "125" with exponent -3 are tested as "1.25e-3"; a single digit gives a text such as
// "1.e5", which strtof accepts too.
bool ReadsBackAs(const std::string& digits, int exponent, float value) {
    const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    return std::strtof(text.c_str(), nullptr) == value;
}

// The fewest significant digits that read back as `value` (finite, above zero), and the
// decimal exponent of the first of them. At each length the correctly rounded digits are
// tried first, then their neighbours one unit away: next to a power of two the interval
// that reads back is lopsided, and the shortest text in it may not be the nearest one.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char buffer[48];
    // Nine significant digits tell any two floats apart, so the last round is accepted without a
    // test and the loop always leaves a result.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        const char* e = std::strchr(buffer, 'e');
        exponent = std::atoi(e + 1);
        digits.clear();
        for (const char* p = buffer; p < e; ++p)
            if (*p >= '0' && *p <= '9') digits.push_back(*p);
        if (precision == 9 || ReadsBackAs(digits, exponent, value)) break;
        // The digits are handled as one whole number. At precision 2, 9.9e3 gives rounded 99 and
        // top 100; the upper neighbour 100 has a digit too many, so it becomes 10 with the
        // exponent raised from 3 to 4.
        const std::uint64_t rounded = std::stoull(digits);
        std::uint64_t top = 1;
        for (int i = 0; i < precision; ++i)
            top *= 10;
        bool found = false;
        for (const std::uint64_t candidate : {rounded + 1, rounded - 1}) {
            int candidate_exponent = exponent;
            std::uint64_t mantissa = candidate;
            if (mantissa == top) {
                mantissa = top / 10;
                ++candidate_exponent;
            }
            // Stepping down from 10 to 9 at precision 2 would lose a digit, so that neighbour is
            // skipped.
            if (mantissa < top / 10) continue;
            const std::string text = std::to_string(mantissa);
            if (ReadsBackAs(text, candidate_exponent, value)) {
                digits = text;
                exponent = candidate_exponent;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    // At least one digit stays, which Fixed and Scientific rely on.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// Plain digits of `value` (not negative) whose shortest digits are `digits`: a whole
// number past them is written exactly, as the C++ library does, not padded with zeros.
std::string Fixed(float value, const std::string& digits, int exponent) {
    // Digits "125" give "0.00125" for exponent -3 and "12.5" for exponent 1; from exponent 2 up
    // the value is a whole number.
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (count <= exponent + 1) {
        // The largest float has 39 digits before the point, so 64 characters are enough.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return text + tail;
}

// Expects only what Finite turns away. The sign bit is read for zero because -0 and 0 compare
// equal.
std::string Special(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return std::signbit(value) ? "-0" : "0";
}

// Zero is refused along with infinity and NaN, since it has no leading non-zero digit for
// ShortestDigits to work from.
bool Finite(float value) {
    return std::isfinite(value) && value != 0.0f;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Setting bit 0x20 turns an ASCII capital into its small letter, so word must be given in lower
// case.
bool StartsWithNoCase(const char* first, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - first) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if ((first[i] | 0x20) != word[i]) return false;
    return true;
}

}  // namespace

std::to_chars_result PortableFloatToChars(char* first, char* last, float value) {
    if (!Finite(value)) return Put(first, last, Special(value));
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const std::string sign = value < 0 ? "-" : "";
    const std::string fixed = Fixed(std::fabs(value), digits, exponent);
    const std::string scientific = Scientific(digits, exponent);
    // 10000 and "1e+04" are both five characters long, so the plain form stays; 100000 loses to
    // "1e+05".
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::to_chars_result PortableFloatToCharsFixed(char* first, char* last, float value) {
    if (!Finite(value)) return Put(first, last, Special(value));
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    return Put(first, last, (value < 0 ? "-" : "") + Fixed(std::fabs(value), digits, exponent));
}

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* end = nullptr;
    // The longer word is tried first; "inf" would match the start of "infinity" and end the number
    // after three characters.
    if (StartsWithNoCase(p, last, "infinity")) {
        end = p + 8;
    } else if (StartsWithNoCase(p, last, "inf")) {
        end = p + 3;
    } else if (StartsWithNoCase(p, last, "nan")) {
        end = p + 3;
    } else {
        const char* q = p;
        int digits = 0;
        while (q < last && IsDigit(*q))
            ++q, ++digits;
        if (q < last && *q == '.') {
            ++q;
            while (q < last && IsDigit(*q))
                ++q, ++digits;
        }
        // A lone "-" or "." ends here, with the returned pointer back at the start.
        if (digits == 0) return {first, std::errc::invalid_argument};
        end = q;
        if (q < last && (*q == 'e' || *q == 'E')) {
            const char* r = q + 1;
            if (r < last && (*r == '+' || *r == '-')) ++r;
            // An exponent counts only when a digit follows: "1e+" reads as 1, and the returned end
            // points at the 'e'.
            if (r < last && IsDigit(*r)) {
                while (r < last && IsDigit(*r))
                    ++r;
                end = r;
            }
        }
    }
    // Copied from first, so a skipped '-' is included. The copy gives strtof a terminated string
    // and keeps it from reading on: "0x10" is read as 0 with "x10" left over, where strtof alone
    // would take it as hexadecimal.
    const std::string text(first, end);
    errno = 0;
    const float parsed = std::strtof(text.c_str(), nullptr);
    // strtof says ERANGE for a result below the normal range too; only one that is lost
    // (to zero or infinity) is out of range.
    if (errno == ERANGE && (parsed == 0.0f || std::isinf(parsed)))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return PortableFloatToChars(first, last, value);
#endif
}

std::to_chars_result FloatToCharsFixed(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return PortableFloatToCharsFixed(first, last, value);
#endif
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return PortableFloatFromChars(first, last, value);
#endif
}

}  // namespace base
