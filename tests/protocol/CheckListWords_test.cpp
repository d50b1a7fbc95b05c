/*
 * Checks the ordered list of banned words and CheckList, which runs a text through it and puts
 * each step's replacement in place of its word. The first tests look at the list itself: its size,
 * its replacements and an order in which no step spoils a later one. The rest feed texts to
 * CheckList and compare the results byte for byte. Order matters because each step works on what
 * the earlier ones left, so a longer word has to come before any word it contains.
 */
#include "protocol/CheckListWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// Plain ranges give the same answer in every locale and accept negative char values, which
// std::isalpha does not; bytes of Hangul text can be negative.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

TEST(CheckListWords, ListHas185StepsOver178Words) {
    const auto& steps = CheckListSteps();
    EXPECT_EQ(steps.size(), 185u);
    std::map<std::string_view, int> uses;
    for (const CheckListStep& step : steps)
        ++uses[step.word];
    // 185 steps over 178 words means that seven steps repeat a word already listed, and the loop
    // below allows a word up to three steps.
    EXPECT_EQ(uses.size(), 178u);
    for (const auto& [word, count] : uses)
        EXPECT_LE(count, 3) << word;
}

TEST(CheckListWords, NamedWordsArePresent) {
    const auto& steps = CheckListSteps();
    for (std::string_view word : {"토렌트", "바카라", "주민번호", "010", "070", "p2p"}) {
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const CheckListStep& s) {
            return s.word == word;
        })) << word;
    }
}

TEST(CheckListWords, EveryStepButTheLastHidesItsWordBehindOneStar) {
    const auto& steps = CheckListSteps();
    // Written as i + 1 < size so that an empty list does not wrap around. The last step is left
    // out because it has a mask of its own.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        EXPECT_FALSE(steps[i].word.empty()) << i;
        // A word with a star in it could match the output of an earlier step instead of the
        // player's text.
        EXPECT_EQ(steps[i].word.find('*'), std::string_view::npos) << steps[i].word;
        EXPECT_EQ(steps[i].replacement, "*") << steps[i].word;
    }
}

TEST(CheckListWords, LastStepMasksTheMiddleOfAFourLetterWord) {
    const CheckListStep& last = CheckListSteps().back();
    ASSERT_EQ(last.word.size(), 4u);
    EXPECT_TRUE(std::all_of(last.word.begin(), last.word.end(), IsAsciiLetter)) << last.word;
    // Keeps the first and last letters and puts "xx" between them. It indexes bytes, so the word
    // must be four ASCII letters; a Hangul syllable takes three bytes in UTF-8.
    const std::string masked = std::string(1, last.word[0]) + "xx" + last.word[3];
    EXPECT_EQ(last.replacement, masked);
    EXPECT_EQ(CheckList(last.word), masked);
    EXPECT_EQ(CheckList("fuck"), "fxxk");
    EXPECT_EQ(CheckList("a fuck and fuck"), "a fxxk and fxxk");
    // Its longer forms are hidden by earlier steps before the mask can reach them.
    EXPECT_EQ(CheckList("fucking"), "*");
    EXPECT_EQ(CheckList("motherfucker"), "*");
}

// A word that holds an earlier word would be broken up by that word's "*" and never match.
TEST(CheckListWords, NoStepIsCutShortByAnEarlierOne) {
    const auto& steps = CheckListSteps();
    for (std::size_t j = 0; j < steps.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            // A repeated word contains itself and would fail the search below, though the list may
            // hold repeats.
            if (steps[i].word == steps[j].word) continue;
            EXPECT_EQ(steps[j].word.find(steps[i].word), std::string_view::npos)
                << steps[i].word << " (step " << i << ") breaks " << steps[j].word << " (step " << j << ")";
        }
    }
}

TEST(CheckListWords, EachWordOnItsOwnBecomesItsReplacement) {
    for (const CheckListStep& step : CheckListSteps()) {
        // The whole list runs over each word, so a shorter word taking a bite first would leave
        // stray letters beside the star.
        const std::string expected =
            step.word == CheckListSteps().back().word ? std::string(step.replacement) : "*";
        EXPECT_EQ(CheckList(step.word), expected) << step.word;
    }
}

TEST(CheckListWords, ReplacesEveryOccurrenceInOrder) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"p2p010", "**"},
        {"p2p070p2p", "***"},
        {"01010", "*10"},   // left to right, no overlap
        {"토토토", "*토"},  // the same, on Hangul
        {"개새끼", "*"},    // the compound goes before its part "새끼"
        {"아기새끼", "아기*"},
        {"사설토토", "*"},  // before "토토"
        {"스포츠토토 바카라", "* *"},
        {"안녕 씨발 친구야", "안녕 * 친구야"},
        {"시발시발시발", "***"},
        {"call 010-1234", "call *-1234"},
        {"www.casino.com", "*.**"},
        {"porno", "*"},  // not "*o": the longer word is listed first
        {"bitchbitch", "**"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckList(c.in), c.out) << c.in;
}

TEST(CheckListWords, MatchingIsCaseSensitive) {
    EXPECT_EQ(CheckList("sibal"), "*");
    EXPECT_EQ(CheckList("Sibal"), "Sibal");
    EXPECT_EQ(CheckList("FuCk"), "FuCk");
    EXPECT_EQ(CheckList("Casino"), "Casino");
    EXPECT_EQ(CheckList("casino"), "*");
}

TEST(CheckListWords, TextWithoutBannedWordsIsUnchanged) {
    // Stars already in a text stay as they are, and "0 1 0" passes because the spaces keep it from
    // matching "010".
    for (std::string_view text : {"", "HeroOfLight", "용감한기사", "달빛궁수77", "さくら丸", "龙之怒",
                                  "xXBladeXx", "*", "***", "Assassin", "Peacock", "0 1 0"}) {
        EXPECT_EQ(CheckList(text), text);
    }
}

TEST(CheckListWords, BytesThatAreNotUtf8PassThrough) {
    // The bytes ff and fe never occur in UTF-8, and ed a0 80 encodes a surrogate, which UTF-8
    // forbids. They must come out unchanged, neither dropped nor replaced.
    const std::string broken = "\xff\xfe\xed\xa0\x80name";
    EXPECT_EQ(CheckList(broken), broken);
    // A word still matches next to broken bytes.
    EXPECT_EQ(CheckList(std::string("\xff") + "p2p" + "\xfe"), std::string("\xff") + "*" + "\xfe");
}

TEST(CheckListWords, LongTextWithManyWordsEnds) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "시발p2p";
    // 2000 rounds of two words give 4000 stars. No listed word matches a star, so a replacement
    // cannot set off another match and keep the work going.
    EXPECT_EQ(CheckList(text), std::string(4000, '*'));
}

}  // namespace
