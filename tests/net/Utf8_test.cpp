/*
 * Checks that DecodeUtf8 keeps well-formed text and puts a replacement character in place of the
 * ill-formed parts. A table of named cases feeds a single parameterized test.
 */
#include "net/korvid/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// the raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodeUtf8Test : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, ReplacesEachIllFormedPartOnce) {
    EXPECT_EQ(Korvid::DecodeUtf8(GetParam().bytes), GetParam().text);
}

const std::string kFffd = "\xEF\xBF\xBD";

// A sequence cut short gives one replacement, while the overlong, surrogate and out-of-range cases
// give one per byte. The literal after \xFF is split because b would otherwise be read as another
// hex digit. The embedded NUL case passes its length, since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeUtf8Test,
    testing::Values(DecodeCase{"Ascii", "abc", "abc"}, DecodeCase{"Empty", "", ""},
                    DecodeCase{"Hangul", "\xED\x95\x9C\xEA\xB8\x80", "\xED\x95\x9C\xEA\xB8\x80"},
                    DecodeCase{"FourByte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    DecodeCase{"InvalidByte",
                               "a\xFF"
                               "b",
                               "a" + kFffd + "b"},
                    DecodeCase{"TruncatedAtEnd", "ok\xE2\x82", "ok" + kFffd},
                    DecodeCase{"TruncatedBeforeAscii", "\xE2\x82z", kFffd + "z"},
                    DecodeCase{"Overlong", "\xC0\xAF", kFffd + kFffd},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
                    DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
                    DecodeCase{"LoneContinuation", "\x80", kFffd},
                    DecodeCase{"EmbeddedNul", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

}  // namespace
