/*
 * Checks the list of opponent names and the draw that picks from it for a device language. Names
 * are decoded from UTF-8 to code points and sorted into one script by ScriptOf, on which both the
 * count of the mix and the draw test rest. The remaining tests check that names are distinct,
 * short, printable and left unchanged by the name filter.
 */
#include "content/texts/OpponentNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "protocol/CheckListWords.h"
#include "support/Utf8.h"

namespace {

using namespace test_support;

// Mixed is the failure value: it takes whatever fits no single script, and no name in the list may
// end there.
enum class Script { Korean, Latin, Japanese, Chinese, Mixed };

// Korean names may carry digits, Latin names are plain ASCII, Japanese names carry kana,
// Chinese names are ideographs only.
Script ScriptOf(const std::u32string& name) {
    const bool hangul = std::any_of(name.begin(), name.end(), IsHangul);
    const bool kana = std::any_of(name.begin(), name.end(), IsKana);
    const bool han = std::any_of(name.begin(), name.end(), IsHan);
    const bool ascii_only = std::all_of(name.begin(), name.end(), [](char32_t c) { return c < 0x80; });
    // Only kana or ideographs rule Korean out, so Hangul with digits still counts as Korean, while
    // Hangul with an ideograph falls through to Mixed.
    if (hangul && !kana && !han) return Script::Korean;
    // An empty name would land here, because all_of is true for an empty range; another test
    // checks that no name is empty.
    if (ascii_only) return Script::Latin;
    // Kana may stand beside ideographs or ASCII. A name written in ideographs alone counts as
    // Chinese.
    if (kana && !hangul) return Script::Japanese;
    if (han && std::all_of(name.begin(), name.end(), IsHan)) return Script::Chinese;
    return Script::Mixed;
}

// Changing the size of the list stops the build here; the bounds in the script mix test belong to
// this total and need to change with it.
static_assert(kOpponentNameCount == 1260, "the list holds 1,260 names");

TEST(OpponentNames, EveryNameIsDistinct) {
    const auto& names = OpponentNameList();
    const std::set<std::string_view> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
}

TEST(OpponentNames, NamesAreShortPrintableUtf8) {
    for (std::string_view name : OpponentNameList()) {
        const auto points = DecodeUtf8(name);
        // Ends the test before an empty result is dereferenced below.
        ASSERT_TRUE(points.has_value()) << name;
        EXPECT_FALSE(points->empty());
        EXPECT_LE(points->size(), 12u) << name;
        // The byte limit is the tighter one for Hangul, at three bytes a syllable: ten take 30
        // bytes and pass, eleven take 33 and fail despite being under twelve characters.
        EXPECT_LE(name.size(), 32u) << name;
        for (char32_t c : *points) {
            EXPECT_TRUE(c > 0x20 && c != 0x7F) << "control character or blank in " << name;
        }
    }
}

TEST(OpponentNames, ScriptMixFollowsThePlayerBase) {
    int korean = 0;
    int latin = 0;
    int japanese = 0;
    int chinese = 0;
    for (std::string_view name : OpponentNameList()) {
        const auto points = DecodeUtf8(name);
        ASSERT_TRUE(points.has_value()) << name;
        switch (ScriptOf(*points)) {
            case Script::Korean:
                ++korean;
                break;
            case Script::Latin:
                ++latin;
                break;
            case Script::Japanese:
                ++japanese;
                break;
            case Script::Chinese:
                ++chinese;
                break;
            case Script::Mixed:
                ADD_FAILURE() << "mixes scripts: " << name;
                break;
        }
    }
    // The bounds allow 20 names either side of 630 and 378, which are 50% and 30% of 1,260.
    EXPECT_GE(korean, 610);
    EXPECT_LE(korean, 650);
    EXPECT_GE(latin, 358);
    EXPECT_LE(latin, 398);
    EXPECT_GT(japanese, 0);
    EXPECT_GT(chinese, 0);
    EXPECT_EQ(korean + latin + japanese + chinese, static_cast<int>(OpponentNameList().size()));
}

// Every draw gives a name in the script of the device's language, and every name of that
// script can be drawn.
TEST(OpponentNames, ADrawGivesANameOfTheDevicesLanguage) {
    struct Case {
        LanguageTable table;
        Script script;
    };
    for (const Case& c :
         {Case{LanguageTable::Korean, Script::Korean}, Case{LanguageTable::Japanese, Script::Japanese},
          Case{LanguageTable::ChineseSimplified, Script::Chinese},
          Case{LanguageTable::ChineseTraditional, Script::Chinese},
          Case{LanguageTable::German, Script::Latin}, Case{LanguageTable::French, Script::Latin},
          Case{LanguageTable::English, Script::Latin}}) {
        SCOPED_TRACE(std::string(LanguageTableKey(c.table)));
        std::set<std::string_view> drawn;
        int of_the_script = 0;
        for (std::string_view name : OpponentNameList()) {
            const auto points = DecodeUtf8(name);
            ASSERT_TRUE(points.has_value());
            of_the_script += ScriptOf(*points) == c.script;
        }
        // There are more picks than names in any one script, so names repeat and the set keeps one
        // of each.
        for (std::size_t pick = 0; pick < kOpponentNameCount; ++pick) {
            const std::string_view name = OpponentName(c.table, pick);
            const auto points = DecodeUtf8(name);
            ASSERT_TRUE(points.has_value()) << pick;
            EXPECT_EQ(ScriptOf(*points), c.script) << name;
            drawn.insert(name);
        }
        // Equal counts mean that every name of the script was reached. Both Chinese tables have to
        // reach all the Chinese names.
        EXPECT_EQ(static_cast<int>(drawn.size()), of_the_script);
    }
}

// A drawn name must look like one a player could have entered through the name filter.
TEST(OpponentNames, NoNameIsChangedByTheNameFilter) {
    for (std::string_view name : OpponentNameList())
        EXPECT_EQ(CheckList(name), name);
}

}  // namespace
