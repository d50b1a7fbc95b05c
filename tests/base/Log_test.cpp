// What the log writes: every line one line, whatever a message holds, stamped with the UTC time.
#include "base/log.h"

#include <gtest/gtest.h>

#include <chrono>

namespace base {
namespace {

TEST(EscapeForLog, ControlsAndBrokenBytesCannotBreakOrForgeALine) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"plain text: 가나 é", "plain text: 가나 é"},
        {"name\n[info] lobby: forged", "name\\x0a[info] lobby: forged"},
        {"cr\rtab\t", "cr\\x0dtab\\x09"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[2J", "\\x1b[2J"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b", "c1 \\u009b"},
        {"nbsp \xc2\xa0 stays", "nbsp \xc2\xa0 stays"},
        {"lone \xff byte", "lone \\xff byte"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"back\\x0a", "back\\\\x0a"},  // an escape typed by a peer stays told apart from a real one
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeForLog(c.text), c.written) << c.written;
}

TEST(UtcTimestamp, IsoTimeInUtcToTheMillisecond) {
    using namespace std::chrono;
    const sys_days day = year{2027} / January / 2;
    // The parts add up to 02:14:28.123. The second case has no fraction and still writes .000, so
    // the width of a stamp doesn't change.
    EXPECT_EQ(UtcTimestamp(day + hours(2) + minutes(14) + seconds(28) + milliseconds(123)),
              "2027-01-02T02:14:28.123Z");
    EXPECT_EQ(UtcTimestamp(sys_days{year{1999} / December / 31} + hours(23) + minutes(59) + seconds(59)),
              "1999-12-31T23:59:59.000Z");
}

TEST(ParseLogLevel, KnowsTheFourLevelsOnly) {
    EXPECT_EQ(ParseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(ParseLogLevel("info"), LogLevel::Info);
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("error"), LogLevel::Error);
    // Matching is case-sensitive, and an unknown or empty name gives no value instead of a default
    // level.
    EXPECT_FALSE(ParseLogLevel("Info").has_value());
    EXPECT_FALSE(ParseLogLevel("").has_value());
}

}  // namespace
}  // namespace base
