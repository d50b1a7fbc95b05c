// The two boards on the real battle scene: their floors, where heroes stand, the
// selectable floors for the heroes in play, and the pointer over the board.
#include "battle/FloorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/FloorObj.h"
#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "engine/render/MeshRenderer.h"
#include "heroes/HeroActor.h"
#include "hud/SelectHeroSkillUI.h"
#include "support/battle_scene.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
using battle_support::Skill;
using battle_support::Team;
constexpr TeamIndex T1 = TeamIndex::TEAM1;
constexpr TeamIndex T2 = TeamIndex::TEAM2;
constexpr FLOORTYPE D = FLOORTYPE::DISABLE;
constexpr FLOORTYPE S = FLOORTYPE::SELECT;
constexpr FLOORTYPE A = FLOORTYPE::ACTION;

SceneOptions Solo(Team teams) {
    SceneOptions o;
    o.teams = std::move(teams);
    return o;
}

// Reads the type each floor object currently displays. This can differ from GetFloorTypeList,
// which holds the selectable floors: hovering marks a pattern on the floors, and on the opponent's
// turn the map is not shown at all.
std::vector<FLOORTYPE> Shown(const FloorManager& board, TeamIndex team) {
    std::vector<FLOORTYPE> types;
    for (int i = 0; i < 9; ++i)
        types.push_back(board.GetFloor(team, i)->GetFloorType());
    return types;
}

TEST(Boards, NineFloorsPerBoardGrowAwayFromTheOtherBoardAndStartHidden) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    FloorManager& board = s.board();
    EXPECT_FALSE(board.gameObject().activeSelf());
    for (TeamIndex team : {T1, T2}) {
        const int b = team == T1 ? 0 : 1;
        const engine::Vec3 anchor = board.FloorBasePar[static_cast<size_t>(b)]->transform().position();
        // TEAM1's columns run toward negative x and TEAM2's toward positive x, so both boards grow
        // outward from the gap between them.
        const float away = team == T1 ? -3.0f : 3.0f;
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(std::to_string(b) + "/" + std::to_string(i));
            FloorObj* floor = board.GetFloor(team, i);
            ASSERT_NE(floor, nullptr);
            EXPECT_EQ(floor->GetTeam(), team);
            EXPECT_EQ(floor->GetFloorindex(), i);
            EXPECT_EQ(floor->gameObject().name(), std::to_string(i));
            EXPECT_EQ(floor->gameObject().parent(), board.FloorBasePar[static_cast<size_t>(b)].get());
            // The column i / 3 moves along x and the row i % 3 along z, three units each. Floor 5
            // of TEAM1 is column 1, row 2, so it lies at (-3, 0, 6) from its anchor.
            const engine::Vec3 expected = anchor + engine::Vec3(away * static_cast<float>(i / 3), 0.0f,
                                                                3.0f * static_cast<float>(i % 3));
            EXPECT_NEAR(glm::length(floor->transform().position() - expected), 0.0f, 1e-4f);
            EXPECT_EQ(board.GetFloorPosition(team, i), floor->transform().position());
        }
        // One past the last floor gives a null pointer instead of reading outside the board.
        EXPECT_EQ(board.GetFloor(team, 9), nullptr);
    }
    // Column 0 of each board is the one nearest the other board.
    EXPECT_LT(std::abs(board.GetFloorPosition(T1, 0).x - board.GetFloorPosition(T2, 0).x),
              std::abs(board.GetFloorPosition(T1, 6).x - board.GetFloorPosition(T2, 6).x));
}

TEST(Boards, HeroesStandOnTheirFloorFacingTheOtherBoard) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 5}, {HEROTYPE::ORC_WARRIOR, T2, 7}}));
    s.Frames(1);
    struct Case {
        TeamIndex team;
        int floor;
        float facing_x;
    };
    for (const Case& c : {Case{T1, 5, 1.0f}, Case{T2, 7, -1.0f}}) {
        HeroActor* hero = s.Hero(c.team, c.floor);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->transform().position(), s.board().GetFloorPosition(c.team, c.floor));
        EXPECT_NEAR(hero->transform().forward().x, c.facing_x, 1e-5f);
        // The other board lies that way.
        const engine::Vec3 other = s.board().GetFloorPosition(c.team == T1 ? T2 : T1, 0);
        // Multiplying by the facing direction lets one check serve both teams: the product is
        // positive only when the other board lies on the side the hero looks toward.
        EXPECT_GT((other.x - hero->transform().position().x) * c.facing_x, 0.0f);
    }
}

TEST(Boards, SelectableFloorsFollowTheHeroesInPlay) {
    struct Case {
        const char* name;
        Team teams;
        HEROTYPE kind;  // the acting hero, on TEAM1 floor `acting`
        int slot;
        int acting;
        TeamIndex aimed;
        rules::FloorTypeList map;
    };
    // Floors 1, 4 and 7 share row 1, so in the front-first cases a hero on 1 hides those on 4 and
    // 7, while the one on 6 is alone in row 0 and stays selectable. From floor 5, which is row 2,
    // the same-row skill reaches only floor 2, since 0 and 4 lie in other rows.
    const std::vector<Case> cases = {
        {"front first: floor 1 before 7",
         {{HEROTYPE::HUMAN_WARRIOR, T1, 0}, {HEROTYPE::ORC_WARRIOR, T2, 1}, {HEROTYPE::ORC_WARRIOR, T2, 7}},
         HEROTYPE::HUMAN_WARRIOR,
         1,
         0,
         T2,
         {D, S, D, D, D, D, D, D, D}},
        {"front first with a third in the middle",
         {{HEROTYPE::HUMAN_WARRIOR, T1, 0},
          {HEROTYPE::ORC_WARRIOR, T2, 1},
          {HEROTYPE::ORC_WARRIOR, T2, 4},
          {HEROTYPE::ORC_WARRIOR, T2, 7},
          {HEROTYPE::ORC_WARRIOR, T2, 6}},
         HEROTYPE::HUMAN_WARRIOR,
         1,
         0,
         T2,
         {D, S, D, D, D, D, S, D, D}},
        {"same row from floor 5",
         {{HEROTYPE::HUMAN_ARCHER, T1, 5},
          {HEROTYPE::ORC_WARRIOR, T2, 0},
          {HEROTYPE::ORC_WARRIOR, T2, 2},
          {HEROTYPE::ORC_WARRIOR, T2, 4}},
         HEROTYPE::HUMAN_ARCHER,
         3,
         5,
         T2,
         {D, D, S, D, D, D, D, D, D}},
        {"own floor only, though occupied",
         {{HEROTYPE::HUMAN_WARRIOR, T1, 4}, {HEROTYPE::HUMAN_CLERIC, T1, 3}, {HEROTYPE::ORC_WARRIOR, T2, 1}},
         HEROTYPE::HUMAN_WARRIOR,
         2,
         4,
         T1,
         {D, D, D, D, S, D, D, D, D}},
        {"Move: the free floors of the own board",
         {{HEROTYPE::HUMAN_WARRIOR, T1, 4}, {HEROTYPE::HUMAN_CLERIC, T1, 3}, {HEROTYPE::ORC_WARRIOR, T2, 1}},
         HEROTYPE::HUMAN_WARRIOR,
         0,
         4,
         T1,
         {S, S, S, D, D, S, S, S, S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene s(Solo(c.teams));
        s.Frames(1);
        FloorManager& board = s.board();
        // Called directly, without starting a turn, so the map depends only on the heroes in play,
        // the skill and the acting floor.
        board.SetSelectTeam(c.aimed, s.battle().GetHeroList(), Skill(c.kind, c.slot), c.acting);
        EXPECT_EQ(board.GetFloorTypeList(), c.map);
        EXPECT_EQ(board.GetSelectTeam(), c.aimed);
        EXPECT_TRUE(board.gameObject().activeSelf());
        for (int i = 0; i < 9; ++i) {
            // The whole aimed board is switched on, including its disabled floors, and the whole
            // other board is switched off.
            EXPECT_EQ(board.GetFloor(c.aimed, i)->gameObject().activeSelf(), true);
            EXPECT_EQ(board.GetFloor(c.aimed == T1 ? T2 : T1, i)->gameObject().activeSelf(), false);
        }
    }
}

// A player's turn with a skill aimed at the enemy board, the view settled.
void AimWith(BattleScene& s, int slot) {
    // The teams passed in need a TEAM1 hero on floor 4, since this starts that hero's turn and
    // takes the skill from its type.
    s.StartTurnOf(T1, 4);
    s.battle().OnSkillClick(Skill(s.battle().GetPlayingHero()->GetHeroType(), slot));
    ASSERT_TRUE(s.board().gameObject().activeSelf());
    // Screen points of the floors depend on the view, so it has to come to rest before a test
    // points at one.
    s.Frames(30);
}

// The archer's floor 4 and the enemy floors 4 and 1 all lie in row 1, so a shot along the row can
// reach both enemies.
const Team kArcherAgainstTwo = {
    {HEROTYPE::DWARF_ARCHER, T1, 4}, {HEROTYPE::ORC_WARRIOR, T2, 4}, {HEROTYPE::ORC_WARRIOR, T2, 1}};

TEST(Pointer, AHorizontalShotReleasedOverFloorFourHitsTheHeroesOnFourThenOne) {
    BattleScene s(Solo(kArcherAgainstTwo));
    AimWith(s, 2);  // a row through the enemy board, from the archer's own row
    FloorManager& board = s.board();
    // Only the occupied floors 1 and 4 can be selected. Floor 7 is in the same row but empty.
    EXPECT_EQ(board.GetFloorTypeList(), (rules::FloorTypeList{D, S, D, D, S, D, D, D, D}));

    s.PointAtFloor(T2, 4);
    // The floor under the pointer comes first, then the rest of the row. Empty floor 7 is part of
    // the pattern and lights up, but it adds no hero to the target list checked after the release.
    EXPECT_EQ(board.GetTargetIndexList(), (std::vector<int>{4, 7, 1}));
    EXPECT_EQ(Shown(board, T2), (std::vector<FLOORTYPE>{D, A, D, D, A, D, D, A, D}));
    EXPECT_GT(s.Playing("ZSBUYITEM"), 0) << "the hover tick";
    EXPECT_TRUE(s.battle().GetTargeting()) << "hovering chooses nothing";

    // Press and release are queued in separate frames, so the board sees a held button before it
    // sees the release.
    s.engine.input().QueuePointerButton(0, true);
    s.Frames(1);
    // The screen point is computed again, so the release still lands on the floor if the view has
    // moved since the hover.
    s.engine.input().QueuePointerMove(board.GetFloorScreenPoint(T2, 4));
    s.engine.input().QueuePointerButton(0, false);
    s.Frames(1);
    EXPECT_FALSE(s.battle().GetTargeting());
    // The order matters: heroes are listed in the order of the pattern, so the one under the
    // pointer is first.
    EXPECT_EQ(s.battle().GetTargetHeroList(), (std::vector<HeroActor*>{s.Hero(T2, 4), s.Hero(T2, 1)}));
    EXPECT_GT(s.Playing("ZCLICK"), 0);
    EXPECT_FALSE(board.gameObject().activeSelf());
    EXPECT_FALSE(SelectHeroSkillUI::current->gameObject().activeSelf());
}

TEST(Pointer, AReleaseOverADisabledFloorOrOffTheBoardClicksAndChoosesNothing) {
    struct Case {
        const char* name;
        bool on_board;
        int floor;
        engine::Vec2 screen;
    };
    for (const Case& c :
         {Case{"an empty enemy floor", true, 7, {}}, Case{"off the board", false, 0, {4, 4}}}) {
        SCOPED_TRACE(c.name);
        BattleScene s(Solo(kArcherAgainstTwo));
        AimWith(s, 1);
        FloorManager& board = s.board();
        // Evaluated again on each use, because the screen point of a floor follows the view while
        // the off-board point is fixed.
        const auto at = [&] { return c.on_board ? board.GetFloorScreenPoint(T2, c.floor) : c.screen; };
        s.PointAt(at());
        // Hovering an unselectable floor builds no pattern, so there is nothing for the release to
        // act on.
        EXPECT_TRUE(board.GetTargetIndexList().empty());
        s.engine.input().QueuePointerButton(0, true);
        s.Frames(1);
        s.engine.input().QueuePointerMove(at());
        s.engine.input().QueuePointerButton(0, false);
        s.Frames(1);
        EXPECT_GT(s.Playing("ZCLICK"), 0);
        // The turn stays in targeting with the skill still chosen and the board still up, so the
        // player can aim again.
        EXPECT_TRUE(s.battle().GetTargeting());
        EXPECT_TRUE(s.battle().GetTargetHeroList().empty());
        EXPECT_TRUE(s.battle().GetUsingSkillData().has_value());
        EXPECT_TRUE(board.gameObject().activeSelf());
    }
}

TEST(Pointer, TheBoardDoesNoPointerWorkOnTheOpponentsTurn) {
    BattleScene s(Solo({{HEROTYPE::ORC_WARRIOR, T1, 1}, {HEROTYPE::HUMAN_WARRIOR, T2, 4}}));
    s.StartTurnOf(T2, 4);
    // Stops the opponent's delayed choice of a target, which could otherwise end the targeting
    // during the frames below and spoil the checks.
    s.battle().CancelInvoke("AiTargetDelay");
    s.battle().SetUsingSkill(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
    FloorManager& board = s.board();
    ASSERT_TRUE(board.gameObject().activeSelf());
    // Floor 1 has to be selectable, or the ignored release would prove nothing: on the player's
    // own turn the same release would count.
    ASSERT_EQ(board.GetFloorTypeList()[1], S);
    s.Frames(30);
    s.PointAtFloor(T1, 1);
    s.engine.input().QueuePointerButton(0, true);
    s.Frames(1);
    s.engine.input().QueuePointerMove(board.GetFloorScreenPoint(T1, 1));
    s.engine.input().QueuePointerButton(0, false);
    s.Frames(1);
    EXPECT_TRUE(board.GetTargetIndexList().empty());
    // The map is computed, as asserted above, but the floor objects still show their disabled
    // state.
    EXPECT_EQ(Shown(board, T1), std::vector<FLOORTYPE>(9, D)) << "the map was never shown";
    EXPECT_EQ(s.Playing("ZCLICK"), 0);
    EXPECT_EQ(s.Playing("ZSBUYITEM"), 0);
    EXPECT_TRUE(s.battle().GetTargeting());
}

TEST(Pointer, WhileTheShopIsOpenAReleaseChoosesNothing) {
    BattleScene s(Solo(kArcherAgainstTwo));
    AimWith(s, 1);
    s.battle().ShopBuyWindowActive();
    // Confirms that the shop really opened, since the missing click sound and target below are put
    // down to it.
    ASSERT_TRUE(s.battle().GetActiveShop());
    s.PointAtFloor(T2, 1);
    s.engine.input().QueuePointerButton(0, true);
    s.Frames(1);
    s.engine.input().QueuePointerMove(s.board().GetFloorScreenPoint(T2, 1));
    s.engine.input().QueuePointerButton(0, false);
    s.Frames(1);
    // The hover still updates the target list; only the release is ignored.
    EXPECT_EQ(s.board().GetTargetIndexList(), std::vector<int>{1}) << "the pattern still follows the pointer";
    EXPECT_TRUE(s.battle().GetTargeting());
    EXPECT_EQ(s.Playing("ZCLICK"), 0);
}

TEST(Pointer, TheMarkedTileShrinksWhilePressedAndTheOthersKeepFullSize) {
    BattleScene s(Solo(kArcherAgainstTwo));
    AimWith(s, 1);
    FloorManager& board = s.board();
    // Reads the tile's mesh, not the floor object, since the mesh is what changes size. One axis
    // stands for all.
    const auto scale = [&](int floor) {
        return board.GetFloor(T2, floor)->TargetMesh->transform().localScale().x;
    };
    for (int i = 0; i < 60; ++i)
        s.PointAtFloor(T2, 1);
    // The repeated pointing gives the size time to settle before it is measured, and the tolerance
    // allows for a small remainder.
    EXPECT_NEAR(scale(1), 0.9f, 0.01f);  // marked, not pressed
    EXPECT_NEAR(scale(4), 1.0f, 0.01f);  // selectable
    EXPECT_NEAR(scale(0), 1.0f, 0.01f);  // disabled
    // No release is queued, so the button stays down through the next loop and the marked tile
    // goes from 0.9 to 0.8.
    s.engine.input().QueuePointerButton(0, true);
    for (int i = 0; i < 60; ++i)
        s.PointAtFloor(T2, 1);
    EXPECT_NEAR(scale(1), 0.8f, 0.01f);
}

}  // namespace
