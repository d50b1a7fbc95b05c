/*
 * Holds the portable float writers and reader against std::to_chars and std::from_chars, comparing
 * text, error code and end position. Those comparisons are compiled only where the standard
 * library offers the float versions. The round trip at the end needs no such library and runs in
 * every build.
 */
#include "base/float_chars.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Copying the bytes is the defined way to reinterpret them; reading through a cast pointer would
// break the aliasing rules. It also reaches values that are awkward to write as literals, such as
// denormals.
float FromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Text(std::to_chars_result (*write)(char*, char*, float), float value) {
    std::array<char, 128> buffer{};
    const auto result = write(buffer.data(), buffer.data() + buffer.size(), value);
    EXPECT_EQ(result.ec, std::errc());
    // to_chars writes no terminating zero, so the returned end pointer alone gives the length.
    return std::string(buffer.data(), result.ptr);
}

std::string Library(float value) {
    std::array<char, 128> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string LibraryFixed(float value) {
    std::array<char, 128> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

// Floats across the whole range: every exponent, several mantissas each, both signs.
template <class Check>
void ForSpreadFloats(Check check) {
    // Exponent 255 is left out because it holds the infinities and NaN. Exponent 0 brings in both
    // zeros and the denormals. In all, 255 exponents, 7 mantissas and 2 signs make 3570 values.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
        for (std::uint32_t mantissa : {0u, 1u, 0x2AAAAAu, 0x400000u, 0x7FFFFFu, 0x123457u, 0x6B5A3Cu})
            for (std::uint32_t sign : {0u, 1u})
                check(FromBits(sign << 31 | exponent << 23 | mantissa));
}

}  // namespace

#if defined(__cpp_lib_to_chars)

TEST(FloatChars, ThePortableWriterWritesWhatTheLibraryWrites) {
    // Adds what the spread leaves out, such as the infinities, and familiar decimals like 0.1
    // whose shortest form is easy to recognise when a check fails.
    for (float value : {0.0f, -0.0f, 1.0f, 0.1f, 0.3f, 2.5f, -7.25f, 1e-7f, 123456.7f, 1e10f, 3.4028235e38f,
                        1.17549435e-38f, 1e-45f, 50331648.0f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Text(base::PortableFloatToChars, value), Library(value)) << value;
    ForSpreadFloats([](float value) { EXPECT_EQ(Text(base::PortableFloatToChars, value), Library(value)); });
}

TEST(FloatChars, ThePortableFixedWriterWritesWhatTheLibraryWrites) {
    // Below 2^24 every float's shortest digits reach its units, so plain digits are exact.
    ForSpreadFloats([](float value) {
        if (std::fabs(value) < 16777216.0f) {
            EXPECT_EQ(Text(base::PortableFloatToCharsFixed, value), LibraryFixed(value));
        }
    });
}

TEST(FloatChars, ThePortableReaderReadsWhatTheLibraryReads) {
    for (const char* text :
         {"1.5", "-0",    "0",    "+1",    " 1",  "1e", "1e5x", "1E-3", "inf",    "-Infinity", "nan", ".5",
          "5.",  "-.5e2", "1e40", "1e-50", "abc", "",   "-",    ".",    "12.5.3", "0x10",      "infx"}) {
        const char* end = text + std::strlen(text);
        // from_chars leaves its output alone on failure, so for "abc" or the out-of-range "1e40"
        // both must still be 42.
        float mine = 42.0f;
        float theirs = 42.0f;
        const auto a = base::PortableFloatFromChars(text, end, mine);
        const auto b = std::from_chars(text, end, theirs);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        // The end position shows how much was read. "1e5x" stops before the x, "1e" reads just the
        // 1 since no exponent digits follow, and " 1" is refused at the start because spaces are
        // not skipped.
        EXPECT_EQ(a.ptr - text, b.ptr - text) << '"' << text << '"';
        // NaN is unequal to itself, so it needs a check of its own.
        if (!std::isnan(theirs))
            EXPECT_EQ(mine, theirs) << '"' << text << '"';
        else
            EXPECT_TRUE(std::isnan(mine)) << '"' << text << '"';
    }
}

#endif

TEST(FloatChars, WrittenFloatsReadBackTheSame) {
    ForSpreadFloats([](float value) {
        if (!std::isfinite(value)) return;
        const std::string text = Text(base::PortableFloatToChars, value);
        float back = 0.0f;
        const auto result = base::PortableFloatFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc()) << text;
        EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
        // Compares bits and not values, because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    });
}
