/*
 * Checks that a label gets the caption of the device language when it starts, and that no pairing
 * of caption and language table is left without text.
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
    // The codes come with and without a region or encoding, so "ko_KR.UTF-8" has to lead to the
    // Korean table just as plain "ja" leads to the Japanese one.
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
        // The language is given when the world is built, so each case needs a world of its own.
        BattleWorld world{WorldOptions{.language = c.language, .hud = false}};
        engine::GameObject& o = world.scene().CreateGameObject("Label");
        auto& text = o.AddComponent<engine::Text>();
        o.AddComponent<ShellCaptionText>().caption = c.caption;
        world.Frames(1);
        EXPECT_EQ(text.text, c.text);
    }
}

TEST(ShellCaptions, EveryCaptionHasATextInEveryLanguage) {
    // The captions are listed by hand: a new ShellCaption value has to be added here to be
    // checked, while a table added to kLanguageTables is picked up by the loop.
    for (ShellCaption caption : {ShellCaption::Story, ShellCaption::StoryBattle})
        for (LanguageTable table : kLanguageTables)
            EXPECT_FALSE(LocalCaption(caption, table).empty()) << static_cast<int>(table);
}

}  // namespace
