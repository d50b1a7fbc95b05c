#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/result_fixture.h"

namespace {

engine::Rect RectOf(const engine::GameObject& parent, const std::string& path) {
    const engine::GameObject* o = &parent;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        o = o ? o->FindChild(part) : nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<engine::RectTransform>()->canvasRect() : engine::Rect{};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
           inner.x + inner.width <= outer.x + outer.width + 0.01f &&
           inner.y + inner.height <= outer.y + outer.height + 0.01f;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width - 0.01f && b.x < a.x + a.width - 0.01f && a.y < b.y + b.height - 0.01f &&
           b.y < a.y + a.height - 0.01f;
}

// Every named element lies inside `parent` and none overlaps another.
void ExpectLaidOut(const engine::GameObject& parent, const std::vector<std::string>& names) {
    const engine::Rect outer = parent.GetComponent<engine::RectTransform>()->canvasRect();
    std::vector<engine::Rect> rects;
    for (const std::string& name : names) {
        rects.push_back(RectOf(parent, name));
        EXPECT_TRUE(Inside(rects.back(), outer)) << parent.name() << ": " << name << " sticks out";
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j]))
                << parent.name() << ": " << names[i] << " and " << names[j];
}

// In every language of the game.
class ResultWindowLayoutTest : public ::testing::TestWithParam<const char*>,
                               protected result_support::ResultFixture {
  protected:
    ResultWindowLayoutTest() : ResultFixture(GetParam()) {}
};

TEST_P(ResultWindowLayoutTest, AFullResultFitsTheScreenWithoutOverlaps) {
    GameResultWindow& window = Window();
    for (int i = 0; i < 5; ++i) {
        window.AddHeroData(HEROTYPE::HUMAN_WARRIOR, 1234.5f, 987.0f, 55.0f, TeamIndex::TEAM1, {1, 2, 3, 4});
        window.AddHeroData(HEROTYPE::ORC_SHAMAN, 10.0f, 20.0f, 30.0f, TeamIndex::TEAM2, {5});
    }
    window.ActiveWindow(true);
    Frames(1);

    const engine::GameObject& panel = *window.ResultWindow->FindChild("Panel");
    EXPECT_TRUE(Inside(RectOf(*window.ResultWindow, "Panel"), {0.0f, 0.0f, 1280.0f, 720.0f}));
    const engine::Rect p = RectOf(*window.ResultWindow, "Panel");
    EXPECT_NEAR(p.center().x, 640.0f, 0.01f);
    EXPECT_NEAR(p.center().y, 360.0f, 0.01f);
    ExpectLaidOut(panel, {"WinloseText", "RedHeroParantHeader", "RedHeroParant", "BlueHeroParantHeader",
                          "BlueHeroParant", "RankExpPrint", "GotoLobby"});
    EXPECT_LT(RectOf(panel, "RedHeroParant").center().x, RectOf(panel, "BlueHeroParant").center().x)
        << "the player's team on the left";

    for (const char* column : {"RedHeroParant", "BlueHeroParant"}) {
        const engine::GameObject& boxes = *panel.FindChild(column);
        ASSERT_EQ(boxes.childCount(), 5);
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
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

    // Every text fits its element.
    for (const engine::Text* text : window.ResultWindow->GetComponentsInChildren<engine::Text>()) {
        const engine::Rect r = text->rectTransform()->canvasRect();
        const engine::Vec2 need = text->PreferredSize();
        EXPECT_LE(need.x, r.width + 0.01f) << text->gameObject().name() << " \"" << text->text << "\"";
        EXPECT_LE(need.y, r.height + 0.01f) << text->gameObject().name() << " \"" << text->text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultWindowLayoutTest,
                         ::testing::Values("en", "de", "fr", "ko", "ja", "zh_CN", "zh_TW"));

}  // namespace
