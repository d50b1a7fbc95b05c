// The autoplayer plays the player's turns through the same controls a person uses: the
// shop's offers and the board under a moving view.
#include <gtest/gtest.h>

#include "battle/ShopItem.h"
#include "battle/ShopItemSlot.h"
#include "battle/support/battle_scene.h"
#include "camera/CamManager.h"
#include "heroes/tables/ItemTable.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
constexpr TeamIndex T1 = TeamIndex::TEAM1;
constexpr TeamIndex T2 = TeamIndex::TEAM2;

SceneOptions AutoplayOn(battle_support::Team teams) {
    SceneOptions o;
    o.autoplay = true;
    o.teams = std::move(teams);
    return o;
}

// Knocks the battle camera sideways the first time the pointer goes down, as the camera
// swinging between a press and its release does: the release then lands on another spot.
class ViewJolt : public engine::Component {
  public:
    bool jolted = false;
    void Update() override {
        if (jolted || !engine().input().GetMouseButtonDown(0) || !CamManager::current) return;
        engine::Transform& rig = CamManager::current->transform();
        rig.SetPosition(rig.position() + engine::Vec3(0.0f, 0.0f, 8.0f));
        jolted = true;
    }
};

TEST(BattleAutoPlayer, AimsAgainWhenTheViewMovedBetweenPressAndRelease) {
    BattleScene s(AutoplayOn(
        {{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}, {HEROTYPE::ORC_WIZARD, T2, 4}}));
    auto& jolt = s.scene().CreateGameObject("ViewJolt").AddComponent<ViewJolt>();
    s.StartTurnOf(T1, 1);
    HeroActor* hero = s.battle().GetPlayingHero();
    // The turn's time is about 16.7 s; the choice comes well before it.
    const int frames = s.FramesUntil([&] { return !s.battle().GetTargeting(); }, 8 * 30);
    EXPECT_TRUE(jolt.jolted) << "the pointer never went down";
    ASSERT_GT(frames, 0) << "the autoplayed hero is still aiming after 8 s";
    EXPECT_EQ(s.battle().GetPlayingHero(), hero);
}

// The match ending between the press on the board and its release (an opponent's leave arriving then)
// must not leave the pointer down: the result window's click would lose its press and the game would
// never leave the result.
TEST(BattleAutoPlayer, LetsThePointerGoWhenTheMatchEndsBetweenPressAndRelease) {
    const auto options = AutoplayOn({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}});
    // The same battle twice: the first finds the frame whose start applies the press, the second
    // ends the match in the frame before it, after the press was queued and before its release.
    int press_frame = 0;
    {
        BattleScene s(options);
        s.StartTurnOf(T1, 1);
        const engine::Input& input = s.engine.input();
        press_frame = s.FramesUntil([&] { return input.GetMouseButton(0); }, 8 * 30);
        ASSERT_GT(press_frame, 0) << "the pointer never went down";
    }
    BattleScene s(options);
    s.StartTurnOf(T1, 1);
    const engine::Input& input = s.engine.input();
    s.Frames(press_frame - 1);
    ASSERT_FALSE(input.GetMouseButton(0));
    s.battle().EndGameWindow(true);
    s.Frames(1);
    ASSERT_TRUE(input.GetMouseButton(0)) << "the press was not under way when the match ended";
    s.Frames(2);
    EXPECT_FALSE(input.GetMouseButton(0)) << "the pointer stayed down after the match ended";
}

TEST(BattleAutoPlayer, BuysTheDearestUsefulOfferItCanPayForThroughTheShop) {
    BattleScene s(AutoplayOn({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.StartTurnOf(T1, 1);
    HeroActor* hero = s.battle().GetPlayingHero();
    ShopItem& shop = *s.battle().ShopWindow;
    ASSERT_GE(shop.ItemSlot.size(), 3u);
    // A warrior deals physical damage: the magic staff (4 gold) is of no use to it, the
    // legend sword (4) is beyond 3 gold, so the giant's belt (3) beats the health belt (2).
    const std::vector<uint8_t> offers = {5, 0, 3, 1};
    for (size_t i = 0; i < shop.ItemSlot.size(); ++i)
        shop.ItemSlot[i]->SetSlotData(i < offers.size() ? offers[i] : uint8_t{0});
    s.data().AddGold(3 - s.data().GetGold());

    s.Frames(30);
    EXPECT_EQ(hero->GetEquipItemList(), (std::vector<uint8_t>{1}));
    EXPECT_EQ(s.data().GetGold(), 0);
    EXPECT_FALSE(shop.ItemSlot[3]->gameObject().activeSelf()) << "the bought offer stays shown";
    EXPECT_FALSE(s.battle().GetActiveShop()) << "the shop was left open over the board";
}

}  // namespace
