/*
 * Checks the two label components that fill a Text from the message table by index. The language
 * is fixed when the world is made and the text is set once, when the label starts;
 * LanguaageSetAddtext also appends msgText.
 */
#include "shell/LanguaageSettext.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "hud/support/battle_world.h"
#include "shell/LanguaageSetAddtext.h"

namespace {

using hud_support::BattleWorld;
using hud_support::WorldOptions;

engine::Text& MakeLabel(BattleWorld& world, int index) {
    engine::GameObject& o = world.scene().CreateGameObject("Label");
    auto& text = o.AddComponent<engine::Text>();
    text.text = "unset";
    // The index is set before the first frame, when the label reads it.
    o.AddComponent<LanguaageSettext>().index = index;
    return text;
}

engine::Text& MakeAddLabel(BattleWorld& world, int index, const std::string& suffix) {
    engine::GameObject& o = world.scene().CreateGameObject("AddLabel");
    auto& text = o.AddComponent<engine::Text>();
    auto& label = o.AddComponent<LanguaageSetAddtext>();
    label.index = index;
    label.msgText = suffix;
    return text;
}

TEST(LanguaageSettext, ALabelTakesItsMessageWhenItStartsInTheDeviceLanguage) {
    struct Case {
        std::string language;
        int index;
        std::string text;
    };
    // Spanish has no table and falls back to English. Index 180 is one past the last message and
    // gives English's default, none, while Korean's default for -1 is empty.
    const Case cases[] = {
        {"en", 118, "My Turn"}, {"ko_KR.UTF-8", 118, "내 차례"},
        {"zh_CN", 0, "玩游戏"}, {"es_ES", 0, "Play"},
        {"en", 180, "none"},    {"ko", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + " " + std::to_string(c.index));
        BattleWorld world{WorldOptions{.language = c.language, .hud = false}};
        engine::Text& text = MakeLabel(world, c.index);
        world.Frames(1);
        EXPECT_EQ(text.text, c.text);
    }
}

TEST(LanguaageSettext, TheTextIsFetchedOnceSoLaterEditsStay) {
    BattleWorld world{{.hud = false}};
    engine::Text& text = MakeLabel(world, 162);
    world.Frames(1);
    EXPECT_EQ(text.text, "Shop");
    text.text = "edited";
    // A label that fetched its text each frame would put Shop back here.
    world.Frames(2);
    EXPECT_EQ(text.text, "edited");
}

TEST(LanguaageSetAddtext, TheMessageIsFollowedByTheExtraText) {
    BattleWorld world{{.hud = false}};
    engine::Text& with = MakeAddLabel(world, 70, " 10");
    engine::Text& without = MakeAddLabel(world, 161, "");
    world.Frames(1);
    // Message 70 ends in a colon, so the space comes from the suffix.
    EXPECT_EQ(with.text, "Time left: 10");
    EXPECT_EQ(without.text, "Refresh");
}

}  // namespace
