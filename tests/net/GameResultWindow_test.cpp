/*
 * Checks the window that closes a match. It stays hidden until ActiveWindow, which stops the
 * music, plays the end sound and stores the match's points before the rank bar shows them.
 * AddHeroData works on a window that is not yet open, so the box tests call it directly and read
 * the two team columns. GameResultWindow::current holds one window, and a test that wants a fresh
 * one must destroy the old one first. The last tests follow OnGotoLobby with and without a
 * SceneLoader.
 */
#include "net/GameResultWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/ItemInvenSlot.h"
#include "net/RankExpPrint.h"
#include "net/ResultIDBox.h"
#include "shell/SceneLoader.h"
#include "support/result_fixture.h"

namespace {

class GameResultWindowTest : public ::testing::Test, protected result_support::ResultFixture {
  protected:
    // Keeps the order of the children, which the newest-first test relies on, and its size counts
    // the children.
    static std::vector<ResultIDBox*> Boxes(const engine::GameObject& column) {
        std::vector<ResultIDBox*> boxes;
        for (const auto& child : column.children())
            boxes.push_back(child->GetComponent<ResultIDBox>());
        return boxes;
    }
};

TEST_F(GameResultWindowTest, HiddenUntilTheMatchEnds) {
    GameResultWindow& window = Window();
    EXPECT_EQ(GameResultWindow::current.get(), &window);
    EXPECT_FALSE(window.ResultWindow->activeSelf());
    // The bar sits under an inactive window here, so the search passes true; after ActiveWindow
    // the default search finds it.
    auto* bar = window.ResultWindow->GetComponentInChildren<RankExpPrint>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ExpText->text, "") << "the rank bar waits for the window";
}

TEST_F(GameResultWindowTest, OpeningStopsTheMusicPlaysTheEndAndStoresThePoints) {
    struct Case {
        bool victory;
        const char* title;
        int points;
    };
    for (const Case c : {Case{true, "Victory", 25}, Case{false, "Defeat", -10}}) {
        // Both rounds begin with -10 pending, so a victory has to replace it: 25, not the 15 that
        // adding would give.
        data->SetEndGamePoint(-10);
        music->PlayBGM();
        ASSERT_TRUE(music->source()->isPlaying());
        GameResultWindow& window = Window();
        // Read before ActiveWindow, because the end sound is expected on the channel PlayIndex
        // names at the time of the call.
        const int channel = effects->PlayIndex;
        window.ActiveWindow(c.victory);
        EXPECT_FALSE(music->source()->isPlaying()) << c.title;
        EXPECT_EQ(effects->GamePlaySound[channel]->clip()->name, "ZENDGAME") << c.title;
        EXPECT_TRUE(effects->GamePlaySound[channel]->isPlaying()) << c.title;
        EXPECT_EQ(window.WinloseText->text, c.title);
        EXPECT_EQ(data->GetEndGamePoint(), c.points) << c.title;
        EXPECT_TRUE(window.ResultWindow->activeInHierarchy()) << c.title;
        const auto* bar = window.ResultWindow->GetComponentInChildren<RankExpPrint>();
        EXPECT_EQ(bar->AddRankText->text, (c.points > 0 ? "+" : "") + std::to_string(c.points) + "p")
            << "the bar read this match's points";
        // A second window beside this one would log an error and not become current, so the next
        // round needs it gone; the frame lets the destruction finish.
        scene().Destroy(window.gameObject());
        Frames(1);
    }
}

TEST_F(GameResultWindowTest, BoxesGoToTheirTeamsColumnNewestFirst) {
    GameResultWindow& window = Window();
    window.AddHeroData(HEROTYPE::HUMAN_WARRIOR, 10, 0, 0, TeamIndex::TEAM1, {});
    window.AddHeroData(HEROTYPE::ORC_SCOUT, 1, 2, 3, TeamIndex::TEAM2, {});
    window.AddHeroData(HEROTYPE::UNDEAD_NECRO, 4, 5, 6, TeamIndex::TEAM2, {});
    window.AddHeroData(HEROTYPE::DWARF_ARCHER, 7, 8, 9, TeamIndex::END, {});  // no team, no box

    const auto red = Boxes(*window.RedHeroParant);
    const auto blue = Boxes(*window.BlueHeroParant);
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(blue.size(), 2u);
    EXPECT_EQ(red[0]->HeroImage->sprite, ImageManager::current->GetHeroImage(1));
    // UNDEAD_NECRO was added after ORC_SCOUT, so its box comes first, with 4, the first of its
    // three numbers, as damage.
    EXPECT_EQ(blue[0]->HeroImage->sprite, ImageManager::current->GetHeroImage(15)) << "the last added first";
    EXPECT_EQ(blue[1]->HeroImage->sprite, ImageManager::current->GetHeroImage(7));
    EXPECT_EQ(blue[0]->DamageText->text, "4");
}

TEST_F(GameResultWindowTest, NumbersAreRoundedHalfToEven) {
    GameResultWindow& window = Window();
    // The two halves tell the rounding rules apart: rounding half up would turn 12.5 into 13, and
    // cutting off the fraction would turn 13.5 into 13.
    window.AddHeroData(HEROTYPE::HUMAN_CLERIC, 12.5f, 13.5f, 0.49f, TeamIndex::TEAM1, {});
    const ResultIDBox& box = *Boxes(*window.RedHeroParant)[0];
    EXPECT_EQ(box.DamageText->text, "12");
    EXPECT_EQ(box.HitText->text, "14");
    EXPECT_EQ(box.HealText->text, "0");
}

TEST_F(GameResultWindowTest, ItemsFillTheFirstSlotsAndTheRestHaveNoTooltip) {
    GameResultWindow& window = Window();
    window.AddHeroData(HEROTYPE::ORC_GLADIATOR, 0, 0, 0, TeamIndex::TEAM1, {7, 22});
    const ResultIDBox& box = *Boxes(*window.RedHeroParant)[0];
    ASSERT_EQ(box.ItemImage.size(), 4u);
    EXPECT_EQ(box.ItemImage[0]->m_ObjImage->sprite, ImageManager::current->GetItemImage(7));
    EXPECT_EQ(box.ItemImage[1]->m_ObjImage->sprite, ImageManager::current->GetItemImage(22));
    EXPECT_FALSE(box.ItemImage[0]->IsDisableTip);
    EXPECT_FALSE(box.ItemImage[1]->IsDisableTip);
    EXPECT_EQ(box.ItemImage[0]->m_pivotpos, engine::Vec2(0.5f, 1.2f));
    // Without this check, empty slots with a null sprite would match a null EmptyImage and the
    // loop below would prove nothing.
    ASSERT_NE(box.EmptyImage, nullptr);
    for (int k = 2; k < 4; ++k) {
        EXPECT_TRUE(box.ItemImage[k]->IsDisableTip) << k;
        EXPECT_EQ(box.ItemImage[k]->m_ObjImage->sprite, box.EmptyImage) << k;
    }
}

TEST_F(GameResultWindowTest, ASecondWindowLogsAnErrorAndStaysOut) {
    GameResultWindow& first = Window();
    Window();
    const auto entries = capture->Entries();
    int errors = 0;
    for (const auto& e : entries)
        if (e.message == "GameResultWindow Not Single" && e.level == base::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(GameResultWindow::current.get(), &first);
}

TEST_F(GameResultWindowTest, WithASceneLoaderTheWayBackGoesThroughItsLoadingScreen) {
    bool built = false;
    engine.scenes().Register("1.Lobby", [&built](engine::Scene&) { built = true; });
    scene().CreateGameObject("SceneLoader").AddComponent<SceneLoader>();
    Window().OnGotoLobby();
    // The loader delays the switch: the lobby is not built after 30 frames but is after 70,
    // whereas without a loader one frame is enough.
    Frames(30);
    EXPECT_FALSE(built) << "the loading screen shows first";
    Frames(40);
    EXPECT_TRUE(built);
}

TEST_F(GameResultWindowTest, TheControlLeadsBackToTheLobby) {
    bool built = false;
    engine.scenes().Register("1.Lobby", [&built](engine::Scene&) { built = true; });
    Window().OnGotoLobby();
    EXPECT_FALSE(built) << "the switch comes at the end of the frame";
    Frames(1);
    EXPECT_TRUE(built);
    EXPECT_EQ(engine.scene().name(), "1.Lobby");
}

}  // namespace
