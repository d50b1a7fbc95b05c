/*
 * Converts floating-point values to int without leaving its range, and floats to display text. The
 * integer conversions round or cut first and then go through ClampToInt; the text functions name
 * NaN and the infinities themselves and leave other values to the formatting calls.
 */
#include "base/numbers.h"

#include "base/float_chars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace base {
namespace {

// Casting an out-of-range double to int is undefined, so the limits are tested first. NaN fails
// every comparison and needs its own test.
int ClampToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Ties to even without depending on the current floating-point rounding mode.
double NearestEven(double value) {
    // For -2.5 the floor is -3 and diff is 0.5; -3 is odd, so the result is -2.
    double floor_value = std::floor(value);
    double diff = value - floor_value;
    if (diff < 0.5) return floor_value;
    if (diff > 0.5) return floor_value + 1.0;
    return std::fmod(floor_value, 2.0) == 0.0 ? floor_value : floor_value + 1.0;
}

}  // namespace

int RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    return ClampToInt(NearestEven(value));
}

float RoundHalfEvenToFloat(float value) {
    if (std::isnan(value) || std::isinf(value)) return value;
    return static_cast<float>(NearestEven(value));
}

int TruncToInt(double value) {
    return ClampToInt(std::trunc(value));
}

std::string ShortestFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";  // also for -0
    // Plain digits of a float take about 50 characters at most, so 64 leave room.
    std::array<char, 64> buffer{};
    auto fixed = FloatToCharsFixed(buffer.data(), buffer.data() + buffer.size(), value);
    std::string fixed_text(buffer.data(), fixed.ptr);
    // 1e20f needs 21 plain characters, over the limit of 15, and comes out as "1e+20".
    auto general = FloatToChars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string shortest(buffer.data(), general.ptr);
    // Prefer plain digits unless they are much longer than the exponent form.
    return fixed_text.size() <= 15 ? fixed_text : shortest;
}

std::string FormatGeneral7(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.7G", static_cast<double>(value));
    std::string text(buffer.data());
    if (text == "-0") text = "0";
    return text;
}

}  // namespace base
