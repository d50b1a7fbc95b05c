/*
 * Fills the match result window with five heroes for each team, once per language, and checks the
 * layout by measuring rectangles. The checks go from the outside in: the panel on the screen, the
 * panel's parts, the hero boxes of both columns, then the rank and experience row. After that the
 * panel is measured at five other screen sizes, and last each text's preferred size is compared
 * with its rectangle. A frame is run after each change of content or screen size, before anything
 * is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LayoutChecks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/result_fixture.h"

namespace {

using testing_support::ExpectLaidOut;
using testing_support::PlacedRect;

// In every language of the game.
class ResultWindowLayoutTest : public ::testing::TestWithParam<const char*>,
                               protected result_support::ResultFixture {
  protected:
    ResultWindowLayoutTest() : ResultFixture(GetParam()) {}
};

TEST_P(ResultWindowLayoutTest, AFullResultFitsTheScreenWithoutOverlaps) {
    GameResultWindow& window = Window();
    for (int i = 0; i < 5; ++i) {
        // Four items on one side and one on the other, so the item row is measured both full and
        // mostly empty; all four slots are looked up in either case.
        window.AddHeroData(HEROTYPE::HUMAN_WARRIOR, 1234.5f, 987.0f, 55.0f, TeamIndex::TEAM1, {1, 2, 3, 4});
        window.AddHeroData(HEROTYPE::ORC_SHAMAN, 10.0f, 20.0f, 30.0f, TeamIndex::TEAM2, {5});
    }
    window.ActiveWindow(true);
    Frames(1);

    const engine::GameObject& panel = *window.ResultWindow->FindChild("Panel");
    EXPECT_TRUE(engine::Rect({0.0f, 0.0f, 1280.0f, 720.0f})
                    .Encloses(PlacedRect(*window.ResultWindow, "Panel"), 0.01f));
    const engine::Rect p = PlacedRect(*window.ResultWindow, "Panel");
    // The middle of the 1280 x 720 screen: 1280 / 2 = 640 and 720 / 2 = 360.
    EXPECT_NEAR(p.center().x, 640.0f, 0.01f);
    EXPECT_NEAR(p.center().y, 360.0f, 0.01f);
    ExpectLaidOut(panel, {"WinloseText", "RedHeroParantHeader", "RedHeroParant", "BlueHeroParantHeader",
                          "BlueHeroParant", "RankExpPrint", "GotoLobby"});
    EXPECT_LT(PlacedRect(panel, "RedHeroParant").center().x, PlacedRect(panel, "BlueHeroParant").center().x)
        << "the player's team on the left";

    for (const char* column : {"RedHeroParant", "BlueHeroParant"}) {
        const engine::GameObject& boxes = *panel.FindChild(column);
        // An ASSERT, because the loop below dereferences children 0 to 4 and must not run with
        // fewer boxes.
        ASSERT_EQ(boxes.childCount(), 5);
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
            // ExpectLaidOut takes children by name, so each box gets a name of its own, Box0 to
            // Box4 by child index.
            boxes.GetChild(i)->SetName("Box" + std::to_string(i));
            names.push_back("Box" + std::to_string(i));
        }
        ExpectLaidOut(boxes, names);
        ExpectLaidOut(*boxes.GetChild(0), {"PortraitFrame", "DamageTextLabel", "DamageText", "HitTextLabel",
                                           "HitText", "HealTextLabel", "HealText", "ItemLabel", "ItemSlot0",
                                           "ItemSlot1", "ItemSlot2", "ItemSlot3"});
    }
    ExpectLaidOut(*panel.FindChild("RankExpPrint"),
                  {"RankText", "RankImage", "ExpSlider", "ExpText", "AddRankText"});

    // Any screen from 4:3 to 21:9, from 640 x 360 up, has room for the whole window, centred.
    const engine::Canvas& screen_canvas = *canvas->GetComponent<engine::Canvas>();
    for (const engine::Vec2 size : {engine::Vec2(640, 360), engine::Vec2(960, 720), engine::Vec2(1280, 1024),
                                    engine::Vec2(1920, 1080), engine::Vec2(2560, 1080)}) {
        engine.screen().width = static_cast<int>(size.x);
        engine.screen().height = static_cast<int>(size.y);
        Frames(1);
        // The panel is compared with the size the canvas reports after the frame, not with the
        // pixels in `size`, so the check holds whatever scale the canvas applies.
        const engine::Vec2 room = screen_canvas.size();
        const engine::Rect at = PlacedRect(*window.ResultWindow, "Panel");
        EXPECT_TRUE(engine::Rect({0.0f, 0.0f, room.x, room.y}).Encloses(at, 0.01f))
            << size.x << " x " << size.y;
        EXPECT_NEAR(at.center().x, room.x / 2.0f, 0.01f) << size.x << " x " << size.y;
    }
    // The loop ends at 2560 x 1080; the texts below are measured at 1280 x 720 again.
    engine.screen().width = 1280;
    engine.screen().height = 720;
    Frames(1);

    // Every text fits its element.
    for (const engine::Text* text : window.ResultWindow->GetComponentsInChildren<engine::Text>()) {
        const engine::Rect r = text->rectTransform()->canvasRect();
        const engine::Vec2 need = text->PreferredSize();
        EXPECT_LE(need.x, r.width + 0.01f) << text->gameObject().name() << " \"" << text->text << "\"";
        EXPECT_LE(need.y, r.height + 0.01f) << text->gameObject().name() << " \"" << text->text << "\"";
    }
}

// Each code is a separate run of the test and reaches ResultFixture through GetParam().
INSTANTIATE_TEST_SUITE_P(Languages, ResultWindowLayoutTest,
                         ::testing::Values("en", "de", "fr", "ko", "ja", "zh_CN", "zh_TW"));

}  // namespace
