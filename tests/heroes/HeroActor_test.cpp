// The hero on the real battle scene: hit points from real hits and from buffs, death,
// the buff list, equipment, labels, its actions and its SP in solo and online matches.
#include "heroes/HeroActor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/support/battle_scene.h"
#include "engine/anim/Animator.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/HeroSkill.h"
#include "heroes/HeroWorldUI.h"
#include "heroes/ThrowMissile.h"
#include "heroes/WorldDamageText.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
using battle_support::Skill;
using battle_support::Team;
constexpr TeamIndex T1 = TeamIndex::TEAM1;
constexpr TeamIndex T2 = TeamIndex::TEAM2;

// The options not set here keep their defaults. The gauge test starts from this setup too and then
// switches `online` itself.
SceneOptions Solo(Team teams) {
    SceneOptions o;
    o.teams = std::move(teams);
    return o;
}

// The animator is driven by this one integer. The tests below expect 0 for a hero that stands
// after a move, 3 for the reaction to a skill that does not hurt, and 8 for death.
int AnimState(const HeroActor& hero) {
    return hero.anim->GetInteger("AnimState");
}

// The player's hero on `floor` uses a skill on `target` floor of the board it aims at.
void Use(BattleScene& s, int floor, int slot, int target) {
    // The order matters: the turn makes the hero the playing one, the click chooses its skill and
    // opens targeting, and the floor then answers that targeting.
    s.StartTurnOf(T1, floor);
    HeroActor* hero = s.battle().GetPlayingHero();
    s.battle().OnSkillClick(Skill(hero->GetHeroType(), slot));
    s.battle().SelectFloor(static_cast<uint8_t>(target));
    // Targeting that is still open means the floor was not accepted. A fatal assertion leaves just
    // this helper, not the calling test, so callers still check the effect they wait for.
    ASSERT_FALSE(s.battle().GetTargeting());
}

// --- Hit points from skills ------------------------------------------------------

TEST(HeroHitPoints, AHealStopsAtTheMaximum) {
    // `hp` is the health before the heal and `after` the health expected from it. From 80 the heal
    // would reach 110 and stops at the warrior's maximum of 100; from 50 it lands on 80 in full.
    struct Case {
        float hp;
        float after;
    };
    // The cleric heals 20 + 20 x 0.5 = 30.
    for (const Case& c : {Case{80, 100}, Case{50, 80}}) {
        SCOPED_TRACE(c.hp);
        BattleScene s(Solo({{HEROTYPE::HUMAN_CLERIC, T1, 0},
                            {HEROTYPE::HUMAN_WARRIOR, T1, 3},
                            {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.Frames(1);
        HeroActor* warrior = s.Hero(T1, 3);
        BattleScene::SetHp(*warrior, c.hp);
        Use(s, 0, 2, 3);
        // The heal arrives some frames after the floor is chosen, when the cleric's action
        // delivers it, so the test runs frames until the health moves.
        ASSERT_GT(s.FramesUntil([&] { return warrior->GetHp() != c.hp; }, 120), 0);
        EXPECT_FLOAT_EQ(warrior->GetHp(), c.after);
        // The text and the caster's tally give the full 30 in both cases, even where 20 points
        // were enough to fill the warrior up.
        EXPECT_EQ(s.TextsOver(*warrior), std::vector<std::string>{"30"});
        EXPECT_EQ(AnimState(*warrior), 3);
        EXPECT_FLOAT_EQ(s.Hero(T1, 0)->tally().TotalHeal, 30.0f);
    }
}

TEST(HeroHitPoints, DamageOverTheRemainingHitPointsKillsAndTheHeroGoesFourSecondsLater) {
    BattleScene s(Solo(
        {{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}, {HEROTYPE::ORC_WARRIOR, T2, 2}}));
    s.Frames(1);
    // A Ref is needed because the hero is destroyed during the test: it turns false when its
    // object goes, while a plain pointer would dangle.
    engine::Ref<HeroActor> victim(s.Hero(T2, 1));
    // With one hit point left a single strike is enough, and the health must then read exactly 0
    // and not a negative rest.
    BattleScene::SetHp(*victim, 1.0f);
    Use(s, 1, 1, 1);
    ASSERT_GT(s.FramesUntil([&] { return victim->GetDie(); }, 120), 0);
    const double died = s.Now();
    EXPECT_EQ(victim->GetHp(), 0.0f);
    EXPECT_EQ(victim->GetHptoShort(), 0);
    EXPECT_EQ(AnimState(*victim), 8);
    EXPECT_FALSE(victim->HeroUI->gameObject().activeSelf());
    EXPECT_GT(s.Playing("ZDIE"), 0);

    // Nothing reaches a dead hero any more.
    victim->OnBuffDamage({HEROBUFF::HEAL, 0, 50.0f}, 0);
    // The health bar was hidden by the death, and a later request to show it must not bring it
    // back over the body.
    victim->SetHeroUIActive(true, 0);
    EXPECT_EQ(victim->GetHp(), 0.0f);
    EXPECT_FALSE(victim->HeroUI->gameObject().activeSelf());

    // The removal is pinned from both sides: the hero must still exist 3.9 s after its death and
    // be gone within the next ten frames, at 4 s give or take two frame steps.
    ASSERT_GT(s.FramesUntil([&] { return s.Now() - died >= 3.9; }, 200), 0);
    EXPECT_TRUE(victim);
    ASSERT_GT(s.FramesUntil([&] { return !victim; }, 10), 0);
    EXPECT_NEAR(s.Now() - died, 4.0, 2 * BattleScene::kStep);
}

// These skills deliver a strike without an amount. The hero still plays its reaction and shows a
// text, but neither its health nor its hit tally may move.
TEST(HeroHitPoints, AHitOfNothingReactsAndKeepsTheHitPoints) {
    struct Case {
        const char* name;
        HEROTYPE caster;
        int slot;
        bool buffs_before;
        size_t buffs_after;
    };
    // A heal over time and a removal of every buff, on a hero with and without buffs.
    for (const Case& c : {Case{"heal over time", HEROTYPE::HUMAN_CLERIC, 3, false, 1},
                          Case{"debuff", HEROTYPE::ORC_SHAMAN, 3, true, 0},
                          Case{"debuff on a hero without buffs", HEROTYPE::ORC_SHAMAN, 3, false, 0}}) {
        SCOPED_TRACE(c.name);
        BattleScene s(
            Solo({{c.caster, T1, 0}, {HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.Frames(1);
        HeroActor* warrior = s.Hero(T1, 1);
        BattleScene::SetHp(*warrior, 70);
        // Gives the removal something to remove; the third case runs the same skill on an empty
        // list to show that this is no special case.
        if (c.buffs_before) warrior->AddBuff(HEROBUFF::PATTACKUP, 9, 3);
        Use(s, 0, c.slot, 1);
        ASSERT_GT(s.FramesUntil([&] { return !s.TextsOver(*warrior).empty(); }, 120), 0);
        // With no amount to show, the floating text carries the skill's name.
        EXPECT_EQ(s.TextsOver(*warrior), std::vector<std::string>{Skill(c.caster, c.slot).Name});
        EXPECT_EQ(AnimState(*warrior), 3);
        EXPECT_EQ(warrior->GetHp(), 70.0f);
        EXPECT_EQ(warrior->GetBuffList().size(), c.buffs_after);
        // Setting the health from 100 down to 70 is itself booked as a hit of 30, so a total of
        // exactly 30 means the skill added nothing.
        EXPECT_EQ(warrior->tally().TotalHit, 30.0f) << "only the set-up counted";
    }
}

// --- Hit points from buffs ------------------------------------------------------

TEST(HeroBuffs, DamageOverTimeNeverKills) {
    BattleScene s(Solo({{HEROTYPE::UNDEAD_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(1);
    HeroActor* hero = s.Hero(T1, 1);
    BattleScene::SetHp(*hero, 5);
    hero->AddBuff(HEROBUFF::DAMAGE, 3, 12);
    hero->BuffTurnUpdate();
    EXPECT_EQ(hero->GetHp(), 1.0f);
    EXPECT_FALSE(hero->GetDie());
    EXPECT_EQ(s.TextsOver(*hero), std::vector<std::string>{"-12"});
    const std::vector<WorldDamageText*> texts = s.DamageTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back()->DamageIcon->sprite, texts.back()->DamageImageArray[5]);
}

// Rounding affects the text alone. A heal of 2.5 shows "+2" and one of 3.5 shows "+4", because
// halves go to the even neighbour, but the health rises by the exact power, from 50 to 52.5 in the
// first case.
TEST(HeroBuffs, AnImmediateHealShowsItsPowerRoundedHalfToEven) {
    struct Case {
        float power;
        const char* shown;
    };
    for (const Case& c : {Case{2.5f, "+2"}, Case{3.5f, "+4"}, Case{0.5f, "+0"}}) {
        SCOPED_TRACE(c.shown);
        BattleScene s(Solo({{HEROTYPE::UNDEAD_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.Frames(1);
        HeroActor* hero = s.Hero(T1, 1);
        BattleScene::SetHp(*hero, 50);
        hero->OnBuffDamage({HEROBUFF::HEAL, 0, c.power}, 0);
        EXPECT_FLOAT_EQ(hero->GetHp(), 50.0f + c.power);
        EXPECT_EQ(s.TextsOver(*hero), std::vector<std::string>{c.shown});
    }
}

// A repeated kind is merged into its entry: the turns add up, 3 + 10 = 13, and the power is
// replaced, so 6 becomes 4 even though it is weaker. The entry also keeps its place in the list,
// ahead of the buff added in between.
TEST(HeroBuffs, ABuffOfAKindAlreadyThereAddsTurnsAndTakesTheNewPower) {
    BattleScene s(Solo({{HEROTYPE::UNDEAD_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(1);
    HeroActor* hero = s.Hero(T1, 1);
    hero->AddBuff(HEROBUFF::DAMAGE, 3, 6);
    hero->AddBuff(HEROBUFF::PATTACKUP, 2, 1);
    hero->AddBuff(HEROBUFF::DAMAGE, 10, 4);
    const std::vector<HeroActorStateBuff>& buffs = hero->GetBuffList();
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_EQ(buffs[0].BUFFINDEX, HEROBUFF::DAMAGE);
    EXPECT_EQ(buffs[0].TurnCount, 13);
    EXPECT_EQ(buffs[0].power, 4.0f);
    EXPECT_EQ(buffs[1].BUFFINDEX, HEROBUFF::PATTACKUP);
    hero->AllBuffClear();
    EXPECT_TRUE(hero->GetBuffList().empty());
}

// The update that uses up the last turn removes the buff without letting it act, so a buff of n
// turns acts n - 1 times. Four turns of 5 damage take 15 from 60 and leave 45, and a buff of one
// turn does nothing at all.
TEST(HeroBuffs, ABuffActsAtEveryTurnUpdateButItsLast) {
    struct Case {
        int turns;
        int effects;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{4, 3}}) {
        SCOPED_TRACE(c.turns);
        BattleScene s(Solo({{HEROTYPE::UNDEAD_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.Frames(1);
        HeroActor* hero = s.Hero(T1, 1);
        BattleScene::SetHp(*hero, 60);
        hero->AddBuff(HEROBUFF::DAMAGE, c.turns, 5);
        // As many updates as the buff has turns, so the list must be empty right after the loop.
        for (int update = 0; update < c.turns; ++update)
            hero->BuffTurnUpdate();
        EXPECT_TRUE(hero->GetBuffList().empty());
        EXPECT_EQ(hero->GetHp(), 60.0f - 5.0f * static_cast<float>(c.effects));
        EXPECT_EQ(s.TextsOver(*hero).size(), static_cast<size_t>(c.effects));
    }
}

// --- Equipment and labels ---------------------------------------------------------

TEST(HeroEquipment, AFifthItemIsRefused) {
    BattleScene s(Solo({{HEROTYPE::UNDEAD_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(1);
    HeroActor* hero = s.Hero(T1, 1);
    // Item 5 comes twice and item 0 once: a duplicate takes a slot of its own, and 0 is an item
    // like the others, not an empty slot.
    for (uint8_t item : {5, 5, 9, 0}) {
        EXPECT_FALSE(hero->EquipMaxCheck());
        EXPECT_TRUE(hero->AddEquipItem(item));
    }
    EXPECT_TRUE(hero->EquipMaxCheck());
    // The refused item must leave the list as it was, with the four items in the order they were
    // added.
    EXPECT_FALSE(hero->AddEquipItem(1));
    EXPECT_EQ(hero->GetEquipItemList(), (std::vector<uint8_t>{5, 5, 9, 0}));
}

// Health is rescaled with the maximum: 60 of 100 is 60 percent, and 60 percent of 150 is 90.
TEST(HeroEquipment, ANewMaximumKeepsTheShareOfHealth) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(1);
    HeroActor* hero = s.Hero(T1, 1);
    BattleScene::SetHp(*hero, 60);
    hero->SetMaxHp(150);
    EXPECT_FLOAT_EQ(hero->GetHp(), 90.0f);
    EXPECT_EQ(hero->GetMaxHp(), 150);
}

// The label is the factor times 100 with a percent sign, and a factor of 0 clears the text instead
// of showing "0%". One hero serves all cases, so the last one also proves that an earlier label is
// wiped.
TEST(HeroLabels, TheCounterLabelShowsWholePercentsOrNothing) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(1);
    HeroActor* hero = s.Hero(T1, 1);
    struct Case {
        float factor;
        const char* shown;
    };
    for (const Case& c : {Case{1.5f, "150%"}, Case{0.75f, "75%"}, Case{1.75f, "175%"}, Case{0.0f, ""}}) {
        hero->SetTypeText(c.factor);
        EXPECT_EQ(hero->HeroUI->AtkTypeText->text, c.shown) << c.factor;
    }
}

// --- Actions ---------------------------------------------------------------------

TEST(HeroActions, AMoveEndsOnTheNewFloorFacingAsBeforeAfterHalfASecond) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(2);
    HeroActor* hero = s.Hero(T1, 1);
    // Taken before the move, because the hero may turn while it hops and has to end up facing this
    // way again.
    const engine::Quat facing = hero->transform().rotation();
    Use(s, 1, 0, 5);
    const int frames = s.FramesUntil([&] { return s.battle().GetPlayingHero() == nullptr; }, 60);
    // The hop takes 0.5 s (15 frames); the frame after it reports the action complete.
    EXPECT_GE(frames, 15);
    // The upper bound leaves two frames of slack for the start and the end of the action.
    EXPECT_LE(frames, 17);
    const engine::Vec3 floor = s.board().GetFloorPosition(T1, 5);
    // An exact comparison, so the hop has to finish on the floor's own position and not merely
    // close to it. The spawn position and the floor index must follow the hero, or they would
    // still name the floor it left.
    EXPECT_EQ(hero->transform().position(), floor);
    EXPECT_EQ(hero->GetSpawnPos(), floor);
    EXPECT_EQ(hero->transform().rotation(), facing);
    EXPECT_EQ(hero->GetPos(), 5);
    EXPECT_EQ(hero->GetActionState(), HEROSTATE::STAND);
    EXPECT_EQ(AnimState(*hero), 0);
    EXPECT_FALSE(hero->GetUsingSkill().has_value());
}

TEST(HeroActions, AThrowDoesNotFinishWhileItsMissileFlies) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_ARCHER, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(1);
    HeroActor* archer = s.Hero(T1, 1);
    HeroActor* target = s.Hero(T2, 1);
    // A slow arrow: two seconds in flight, long after the strike animation has ended.
    HeroSkill* skill = archer->GetHeroSkill();
    ASSERT_NE(skill, nullptr);
    // Every entry is replaced, so whichever effect number the strike animation asks for, the slow
    // arrow is what flies. At speed 0.5 the flight takes 1 / 0.5 = 2 s.
    for (auto& effect : skill->ParticleArray)
        effect = engine::MakePrefab("SlowArrow", [](engine::GameObject& root) {
            root.AddComponent<ThrowMissile>().MoveSpeed = 0.5f;
        });
    const float hp = target->GetHp();
    Use(s, 1, 1, 1);
    bool waited = false;
    bool finished_early = false;
    // The frame limit keeps a hung action from blocking the run; the check after the loop then
    // reports it.
    for (int frame = 0; frame < 200 && s.battle().GetPlayingHero(); ++frame) {
        // Read before the frame and again after it. A missile in the air at both moments, with the
        // hero already in its END state, shows that the action is being held back by the flight
        // alone.
        const bool flying = skill->GetMissileCount() > 0;
        s.Frames(1);
        if (flying && skill->GetMissileCount() > 0 && archer->GetActionState() == HEROSTATE::END)
            waited = true;
        if (!s.battle().GetPlayingHero() && skill->GetMissileCount() > 0) finished_early = true;
    }
    EXPECT_EQ(s.battle().GetPlayingHero(), nullptr);
    EXPECT_TRUE(waited) << "the action reached its end with the arrow still flying";
    EXPECT_FALSE(finished_early);
    EXPECT_LT(target->GetHp(), hp);
    EXPECT_EQ(archer->transform().position(), s.board().GetFloorPosition(T1, 1));
}

// Solo, the skill takes its 50 at once and the time-out takes 100 more, so 100 goes to 50 and then
// to -50: the gauge may fall below zero. Online, both calls leave the local value at 100.
TEST(HeroGauge, OnlineTheSkillAndTheTimeOutLeaveSpToTheServer) {
    struct Case {
        bool online;
        float after_skill;
        float after_timeout;
    };
    // Skill 1 of the warrior costs 50.
    for (const Case& c : {Case{false, 50.0f, -50.0f}, Case{true, 100.0f, 100.0f}}) {
        SCOPED_TRACE(c.online ? "online" : "solo");
        SceneOptions o = Solo({{HEROTYPE::HUMAN_CLERIC, T1, 0}, {HEROTYPE::ORC_WARRIOR, T2, 1}});
        o.online = c.online;
        BattleScene s(o);
        s.Frames(1);
        // The warrior is added next to the scene's own heroes and takes no turn, so nothing but
        // the two calls below touches its SP.
        HeroActor* hero = s.battle().CreateActor(ToInt(HEROTYPE::HUMAN_WARRIOR), T1, 4);
        ASSERT_NE(hero, nullptr);
        hero->SetSp(100);
        hero->SetUsingSkill(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
        EXPECT_EQ(hero->GetSp(), c.after_skill);
        hero->TimeTurnEndSp();
        EXPECT_EQ(hero->GetSp(), c.after_timeout);
    }
}

}  // namespace
