// Names and chat lines as the servers keep them, and the roster check of a search.
#include "server/common/TextRules.h"

#include <gtest/gtest.h>

#include "server/match/Roster.h"

namespace server {
namespace {

// The limit counts bytes, not characters, so it may fall in the middle of one; that character is
// then dropped whole. "é" takes two bytes in UTF-8, so a limit of 1 leaves an empty string.
TEST(TruncateUtf8, NeverCutsInsideACharacter) {
    struct Case {
        std::string text;
        size_t max;
        std::string kept;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"가나", 5, "가"},  // 3 + 3 bytes: the second syllable does not fit
        {"가나", 6, "가나"},
        {"a\xF0\x9F\x98\x80", 4, "a"},  // a four-byte emoji
        {"a\xF0\x9F\x98\x80", 5, "a\xF0\x9F\x98\x80"},
        {"", 0, ""},
        {"é", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateUtf8(c.text, c.max), c.kept) << c.text << " at " << c.max;
}

TEST(CleanPlayerName, FiltersThenCutsAndNamesTheNameless) {
    // Two banned words side by side, and a single asterisk stands for each whatever its length:
    // "p2p" gives one and "010" the other.
    EXPECT_EQ(CleanPlayerName("p2p010"), "**");
    // One letter over the limit: 33 go in and 32 stay.
    EXPECT_EQ(CleanPlayerName(std::string(33, 'z')), std::string(32, 'z'));
    EXPECT_EQ(CleanPlayerName(""), "??");
    EXPECT_EQ(CleanPlayerName("Ari"), "Ari");
}

TEST(CleanPlayerName, DropsControlCharactersAndKeepsValidUtf8) {
    struct Case {
        std::string name;
        std::string kept;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: unsplit,
    // "\xfe" followed by "bad" would read as one oversized escape. The NUL case passes its length
    // because a plain C string would stop at the first NUL; 11 also covers the literal's own
    // terminator, so two NULs have to go.
    const Case cases[] = {
        {"evil\n[info] lobby: forged", "evil[info] lobby: forged"},
        {"\x1b[31mred\x1b[0m", "[31mred[0m"},
        {std::string("nul\0inside", 11), "nulinside"},
        {"tab\there\r", "tabhere"},
        {"del\x7f", "del"},
        {"c1\xc2\x9b"
         "2J",
         "c12J"},                            // U+009B, the one-byte terminal escape
        {"line\xe2\x80\xa8sep", "linesep"},  // U+2028
        {"\xff\xfe"
         "bad",
         "\xef\xbf\xbd\xef\xbf\xbd"
         "bad"},  // ill-formed bytes become U+FFFD
        {"가\n나", "가나"},
        {"\n\r\x1b", "??"},  // nothing left
        {"p2\np010", "**"},  // a control cannot hide a banned word
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanPlayerName(c.name), c.kept) << c.name;
    // Cut after cleaning: 40 control bytes and 32 letters keep all 32 letters.
    EXPECT_EQ(CleanPlayerName(std::string(40, '\n') + std::string(32, 'q')), std::string(32, 'q'));
}

TEST(ShowableName, CleansNamesStoredBeforeWithoutFilteringAgain) {
    EXPECT_EQ(ShowableName("old\nrow"), "oldrow");
    EXPECT_EQ(ShowableName("\x1b"), "??");
    EXPECT_EQ(ShowableName("**"), "**");
}

TEST(FilterChatLine, ReplacesBannedWordsAndKeepsTheRest) {
    EXPECT_EQ(FilterChatLine("call 010 now"), "call * now");
    EXPECT_EQ(FilterChatLine("good game"), "good game");
}

TEST(CheckRoster, OneToFiveKnownHeroesOnDistinctFloors) {
    using H = HEROTYPE;
    struct Case {
        Roster roster;
        const char* problem;  // empty: accepted
    };
    // The floor range is pinned from both sides: 8 passes and 9 does not. NONE and END bound the
    // hero kinds and are both refused, with their numbers in the text.
    const Case cases[] = {
        {{{H::HUMAN_WARRIOR, 0}}, ""},
        {{{H::HUMAN_WARRIOR, 0},
          {H::ORC_WARRIOR, 1},
          {H::DWARF_ARCHER, 2},
          {H::UNDEAD_NECRO, 3},
          {H::CREEP_MELEE, 8}},
         ""},
        {{}, "a roster of 0 heroes"},
        {{{H::HUMAN_WARRIOR, 0},
          {H::HUMAN_WARRIOR, 1},
          {H::HUMAN_WARRIOR, 2},
          {H::HUMAN_WARRIOR, 3},
          {H::HUMAN_WARRIOR, 4},
          {H::HUMAN_WARRIOR, 5}},
         "a roster of 6 heroes"},
        {{{H::NONE, 0}}, "hero kind 0"},
        {{{H::END, 0}}, "hero kind 18"},
        {{{H::HUMAN_WARRIOR, 9}}, "floor 9"},
        {{{H::HUMAN_WARRIOR, 4}, {H::ORC_WARRIOR, 4}}, "two heroes on floor 4"},
    };
    for (const Case& c : cases) {
        const std::string problem = CheckRoster(c.roster);
        // The empty text needs an exact comparison of its own: find("") succeeds at position 0 of
        // any string, so the substring check below would pass whatever CheckRoster answered.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            // A substring is enough, so CheckRoster may word the rest of its message freely.
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

}  // namespace
}  // namespace server
