/*
 * Checks the shell's captions at two levels. The first test follows a device language string
 * through a ShellCaptionText component to the words its label shows after one frame. The others
 * need no world: they call LocalCaption for the text of a caption in a language table, and
 * FormatCaption to put values into its numbered placeholders.
 */
#include "shell/ShellCaptionText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;
using hud_support::WorldOptions;

TEST(ShellCaptionText, ALabelTakesItsCaptionWhenItStartsInTheDeviceLanguage) {
    struct Case {
        std::string language;
        ShellCaption caption;
        std::string text;
    };
    const Case cases[] = {
        {"en", ShellCaption::Story, "Story"},
        {"ko_KR.UTF-8", ShellCaption::StoryBattle, "스토리 전투"},
        {"ja", ShellCaption::Story, "ストーリー"},
        {"zh_TW", ShellCaption::StoryBattle, "劇情戰鬥"},
        {"de_DE", ShellCaption::Story, "Geschichte"},
        {"fr", ShellCaption::StoryBattle, "Combat de l'histoire"},
        {"es_ES", ShellCaption::StoryBattle, "Story Battle"},  // no table of its own: English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        BattleWorld world{WorldOptions{.language = c.language, .hud = false}};
        engine::GameObject& o = world.scene().CreateGameObject("Label");
        auto& text = o.AddComponent<engine::Text>();
        o.AddComponent<ShellCaptionText>().caption = c.caption;
        // The caption is set before this first frame, so it is already in place when the component
        // starts and writes the label.
        world.Frames(1);
        EXPECT_EQ(text.text, c.text);
    }
}

TEST(ShellCaptions, EveryCaptionHasATextInEveryLanguageWithTheSamePlaceholders) {
    // Gives the digits of the placeholders {0} to {3} that occur, in rising order and once each.
    // "{1} of {0}" gives "01", the same as "{0} of {1}", so a language may order its words freely
    // but may not lose or add a value.
    const auto marks = [](std::string_view text) {
        std::string found;
        for (int i = 0; i < 4; ++i)
            if (text.find("{" + std::to_string(i) + "}") != std::string_view::npos)
                found += std::to_string(i);
        return found;
    };
    // WatchStopped is the last caption.
    for (int i = 0; i <= static_cast<int>(ShellCaption::WatchStopped); ++i) {
        // The cast relies on the captions being numbered from 0 without gaps.
        const auto caption = static_cast<ShellCaption>(i);
        const std::string english = marks(LocalCaption(caption, LanguageTable::English));
        for (LanguageTable table : kLanguageTables) {
            EXPECT_FALSE(LocalCaption(caption, table).empty()) << i << " in " << static_cast<int>(table);
            EXPECT_EQ(marks(LocalCaption(caption, table)), english) << i << " in " << static_cast<int>(table);
        }
    }
}

TEST(ShellCaptions, FormatFillsEveryPlaceholderInOrder) {
    EXPECT_EQ(FormatCaption("Version {0}; this copy is {1}.", {"4097", "4096"}),
              "Version 4097; this copy is 4096.");
    EXPECT_EQ(FormatCaption("{0} and {0}", {"a{0}"}), "a{0} and a{0}")
        << "a value is never read as a placeholder";
    // Filling {0} and then searching the result again would turn the inserted {1} into x and give
    // "x x".
    EXPECT_EQ(FormatCaption("{0} {1}", {"{1}", "x"}), "{1} x");
    // An index with no value behind it, here 7 with a single value, stays in the text as written.
    EXPECT_EQ(FormatCaption("no marks, {7}", {"x"}), "no marks, {7}");
}

TEST(ShellCaptions, NumberCaptionsCarryTheNumberInEachLanguagesOwnWords) {
    const auto with = [](ShellCaption caption, LanguageTable table, std::string_view number) {
        return FormatCaption(LocalCaption(caption, table), {number});
    };
    // The number's place belongs to the pattern: before the word here, after it for Rank.
    EXPECT_EQ(with(ShellCaption::Round, LanguageTable::English, "3"), "3 Round");
    EXPECT_EQ(with(ShellCaption::Rank, LanguageTable::English, "11"), "Rank 11");
    EXPECT_EQ(with(ShellCaption::Rank, LanguageTable::Korean, "0"), "랭크 0");
    EXPECT_EQ(with(ShellCaption::Round, LanguageTable::ChineseSimplified, "12"), "第 12 回合");
    for (ShellCaption caption : {ShellCaption::Round, ShellCaption::Rank})
        for (LanguageTable table : kLanguageTables) {
            const std::string text = with(caption, table, "37");
            EXPECT_NE(text.find("37"), std::string::npos) << text;
            // English would be compared with itself. For the other tables the whole text must
            // differ, so one that merely repeats the English words fails.
            if (table != LanguageTable::English) {
                EXPECT_NE(text, with(caption, LanguageTable::English, "37")) << text;
            }
        }
}

}  // namespace
