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
        world.Frames(1);
        EXPECT_EQ(text.text, c.text);
    }
}

TEST(ShellCaptions, EveryCaptionHasATextInEveryLanguageWithTheSamePlaceholders) {
    const auto marks = [](std::string_view text) {
        std::string found;
        for (int i = 0; i < 4; ++i)
            if (text.find("{" + std::to_string(i) + "}") != std::string_view::npos)
                found += std::to_string(i);
        return found;
    };
    for (int i = 0; i <= static_cast<int>(ShellCaption::RosterSkills); ++i) {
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
    EXPECT_EQ(FormatCaption("{0} {1}", {"{1}", "x"}), "{1} x");
    EXPECT_EQ(FormatCaption("no marks, {7}", {"x"}), "no marks, {7}");
}

}  // namespace
