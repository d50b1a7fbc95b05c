// Skill effects and missiles on the real battle scene: a strike delivered with no effect,
// with an effect on each target, with one missile per target or one missile for all.
#include "heroes/HeroSkill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/support/battle_scene.h"
#include "engine/anim/Animator.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "heroes/HeroActor.h"
#include "heroes/ThrowMissile.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
using battle_support::Skill;
constexpr TeamIndex T1 = TeamIndex::TEAM1;
constexpr TeamIndex T2 = TeamIndex::TEAM2;

// An object without a ThrowMissile component, which is what makes the skill treat it as a plain
// effect that has no flight to wait for.
engine::PrefabRef Glow() {
    return engine::MakePrefab("Glow", [](engine::GameObject&) {});
}

// The defaults give one arcing missile per target with a flight of 1 / 2 = 0.5 s. A `rand_add` of
// 1 keeps the speed fixed, and another value makes it the second end of the range the speed is
// drawn from.
struct MissileShape {
    bool arcing = true;
    bool single = false;
    float one_shot = 0.0f;
    float speed = 2.0f;
    float rand_add = 1.0f;
};

engine::PrefabRef Missile(MissileShape shape) {
    // The shape is captured by value because the prefab runs this function when a copy is made,
    // after Missile has returned.
    return engine::MakePrefab("TestMissile", [shape](engine::GameObject& root) {
        auto& m = root.AddComponent<ThrowMissile>();
        m.ThrowType = shape.arcing;
        m.OneMissileType = shape.single;
        m.OneShotTime = shape.one_shot;
        m.MoveSpeed = shape.speed;
        m.SpeedRandAdd = shape.rand_add;
    });
}

// A dwarf archer's shot down the enemy's front column: three orc warriors on floors 1, 2
// and 0 are its targets, in that order. The archer's own strike animation is stopped so
// that only the test delivers the strike.
class Strike {
  public:
    // Leaves the skill aimed but not yet struck: the targets are known, and their health is noted
    // before anything can hurt them. Each test then sets its own effects and calls OnDirectly.
    Strike() : s(Options()) {
        s.StartTurnOf(T1, 1);
        archer = s.battle().GetPlayingHero();
        // Has to come before the skill is chosen, or the animation could start and deliver a
        // strike of its own.
        archer->anim->SetEnabled(false);
        s.battle().OnSkillClick(Skill(HEROTYPE::DWARF_ARCHER, 3));
        s.battle().SelectFloor(1);
        targets = s.battle().GetTargetHeroList();
        for (HeroActor* t : targets)
            hp.push_back(t->GetHp());
    }
    // Static because it supplies the constructor argument of `s` before the other members exist.
    static SceneOptions Options() {
        SceneOptions o;
        o.teams = {{HEROTYPE::DWARF_ARCHER, T1, 1},
                   {HEROTYPE::ORC_WARRIOR, T2, 0},
                   {HEROTYPE::ORC_WARRIOR, T2, 1},
                   {HEROTYPE::ORC_WARRIOR, T2, 2}};
        return o;
    }

    HeroSkill& skill() { return *archer->GetHeroSkill(); }
    // Which targets have lost hit points so far.
    std::vector<bool> Struck() const {
        // The flags follow the order of `targets`, not the floor numbers, so index 1 is the orc on
        // floor 2.
        std::vector<bool> out;
        for (size_t i = 0; i < targets.size(); ++i)
            out.push_back(targets[i]->GetHp() < hp[i]);
        return out;
    }
    // The heroes the floating texts stand over, in the order they were made.
    std::vector<HeroActor*> TextOrder() {
        // The texts form the outer loop, so the result keeps their order. A hero struck twice
        // would appear twice, and comparing with `targets` therefore also proves one hit each.
        std::vector<HeroActor*> out;
        for (WorldDamageText* t : s.DamageTexts())
            for (HeroActor* h : targets)
                if (t->createpoint() == &h->gameObject()) out.push_back(h);
        return out;
    }
    std::vector<engine::GameObject*> Roots(const std::string& name) {
        // An object whose destruction was requested can still be in the list of roots, so it is
        // left out here.
        std::vector<engine::GameObject*> out;
        for (const auto& root : s.scene().roots())
            if (root->name() == name && !root->destroyRequested()) out.push_back(root.get());
        return out;
    }
    std::vector<ThrowMissile*> Missiles() {
        std::vector<ThrowMissile*> out;
        for (const auto& root : s.scene().roots())
            if (auto* m = root->GetComponent<ThrowMissile>(); m && !root->destroyRequested())
                out.push_back(m);
        return out;
    }

    // The pointers below lead into this scene and are of use just as long as it lives.
    BattleScene s;
    HeroActor* archer = nullptr;
    std::vector<HeroActor*> targets;
    std::vector<float> hp;
};

const std::vector<bool> kNone = {false, false, false};
const std::vector<bool> kAll = {true, true, true};

TEST(HeroSkillStrike, TheTargetsAreThoseOfThePattern) {
    Strike k;
    ASSERT_EQ(k.targets.size(), 3u);
    // The aimed floor 1 comes first and floor 0 last. This differs from the order the orcs were
    // placed in, 0, 1, 2, so the later checks of the text order cannot pass by accident.
    EXPECT_EQ(k.targets, (std::vector<HeroActor*>{k.s.Hero(T2, 1), k.s.Hero(T2, 2), k.s.Hero(T2, 0)}));
}

TEST(HeroSkillStrike, AnEffectNumberBeyondTheTableStrikesEveryTargetAtOnceWithoutEffects) {
    Strike k;
    k.skill().ParticleArray = {Glow()};
    // Counted before the strike: the same number afterwards means no effect object was made in its
    // place.
    const size_t roots = k.s.scene().roots().size();
    k.skill().OnDirectly(1);
    EXPECT_EQ(k.Struck(), kAll);
    EXPECT_EQ(k.TextOrder(), k.targets);
    EXPECT_EQ(k.s.scene().roots().size(), roots);
    EXPECT_EQ(k.skill().GetMissileCount(), 0);
}

TEST(HeroSkillStrike, AnEffectThatIsNoMissileIsMadeOnEachTargetAndStrikesInOrderAtOnce) {
    Strike k;
    k.skill().ParticleArray = {Glow()};
    k.skill().OnDirectly(0);
    EXPECT_EQ(k.Struck(), kAll);
    EXPECT_EQ(k.TextOrder(), k.targets);
    const std::vector<engine::GameObject*> glows = k.Roots("Glow");
    ASSERT_EQ(glows.size(), 3u);
    for (size_t i = 0; i < glows.size(); ++i) {
        // The effect stands exactly where its target stands and takes no rotation from caster or
        // target.
        EXPECT_EQ(glows[i]->transform().position(), k.targets[i]->transform().position());
        EXPECT_EQ(glows[i]->transform().rotation(), engine::QuatIdentity());
    }
    EXPECT_EQ(k.skill().GetMissileCount(), 0);
}

TEST(HeroSkillStrike, OneMissilePerTargetEachStrikesOnLandingInTargetOrder) {
    Strike k;
    // The missile is the second entry, so number 1 must pick it and not the glow in front of it.
    k.skill().ParticleArray = {Glow(), Missile({})};
    k.skill().OnDirectly(1);
    ASSERT_EQ(k.Missiles().size(), 3u);
    EXPECT_EQ(k.skill().GetMissileCount(), 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(k.Missiles()[i]->GetTargethero(), k.targets[i]);
    // The launch alone hurts nobody; the damage waits for the landing.
    EXPECT_EQ(k.Struck(), kNone);
    // A flight of 0.5 s: its first step is taken at launch, the last lands 14 frames on.
    const int frames = k.s.FramesUntil([&] { return k.Struck() != kNone; }, 60);
    // At speed 2 and 30 frames a second each step covers 1/15 of the way, so 15 steps are needed.
    // One of them is taken at launch, which leaves 14.
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(k.Struck(), kAll) << "equal speeds land in the same frame";
    EXPECT_EQ(k.TextOrder(), k.targets);
    EXPECT_EQ(k.skill().GetMissileCount(), 0);
}

TEST(HeroSkillStrike, ARandomSpeedIsDrawnOnceBetweenTheTwoEnds) {
    Strike k;
    k.skill().ParticleArray = {Missile({true, false, 0.0f, 2.0f, 4.0f})};
    k.skill().OnDirectly(0);
    // -1 marks a missile that has not landed. If one never did, the lower bound below would fail
    // for it.
    std::vector<int> landed(3, -1);
    for (int frame = 1; frame <= 30; ++frame) {
        k.s.Frames(1);
        const std::vector<bool> struck = k.Struck();
        for (size_t i = 0; i < 3; ++i)
            if (struck[i] && landed[i] < 0) landed[i] = frame;
    }
    // Between 8 steps (speed 4) and 15 (speed 2), one at launch.
    for (int f : landed) {
        // At speed 4 a step covers 4/30 of the way, so 7.5 steps round up to 8, one of them at
        // launch. The bounds hold for every possible draw, so the test needs no fixed random seed.
        EXPECT_GE(f, 7);
        EXPECT_LE(f, 14);
    }
}

TEST(HeroSkillStrike, AnArcingMissileRisesAndAStraightOneKeepsToTheLine) {
    struct Case {
        const char* name;
        bool arcing;
        float min_rise;
        float max_rise;
    };
    // The arc peaks near 2, but the height is read once a frame and the reading may fall a little
    // short of the top, hence 1.9. The straight flight gets a small allowance for rounding.
    for (const Case& c : {Case{"arcing", true, 1.9f, 2.01f}, Case{"straight", false, 0.0f, 1e-4f}}) {
        SCOPED_TRACE(c.name);
        Strike k;
        k.skill().ParticleArray = {Missile({c.arcing})};
        k.skill().OnDirectly(0);
        ThrowMissile* first = k.Missiles().front();
        // The missile is destroyed when it lands, so the loop must be able to notice that before
        // it reads a position.
        engine::Ref<ThrowMissile> watched(first);
        const engine::Vec3 from = k.archer->transform().position();
        const engine::Vec3 to = k.targets.front()->transform().position();
        float rise = 0.0f;
        while (watched && k.Struck()[0] == false) {
            const engine::Vec3 p = watched->transform().position();
            // Height above the straight line at this distance along it.
            const float along = glm::length(glm::vec2(p.x - from.x, p.z - from.z)) /
                                glm::length(glm::vec2(to.x - from.x, to.z - from.z));
            // The line's own height at this point is taken off, so a difference in height between
            // caster and target does not count as rise.
            rise = std::max(rise, p.y - (from.y + (to.y - from.y) * along));
            k.s.Frames(1);
        }
        EXPECT_GE(rise, c.min_rise);
        EXPECT_LE(rise, c.max_rise);
    }
}

TEST(HeroSkillStrike, ASingleMissileFliesToTheFirstTargetAndItsLandingStrikesThemAll) {
    Strike k;
    // The third value is the wait between the landing and the strike, 0.2 s.
    k.skill().ParticleArray = {Missile({true, true, 0.2f})};
    k.skill().OnDirectly(0);
    const std::vector<ThrowMissile*> missiles = k.Missiles();
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles.front()->GetTargethero(), k.targets.front());
    engine::Ref<ThrowMissile> missile(missiles.front());

    // The missile object goes at the landing, so its disappearance gives the moment from which the
    // wait is measured.
    ASSERT_GT(k.s.FramesUntil([&] { return !missile; }, 60), 0);
    const double landed = k.s.Now();
    // Landing and strike are separate steps for a single missile: at this moment no target has
    // been hurt yet.
    EXPECT_EQ(k.Struck(), kNone);
    ASSERT_GT(k.s.FramesUntil([&] { return k.Struck() != kNone; }, 30), 0);
    EXPECT_EQ(k.Struck(), kAll) << "all at once";
    EXPECT_NEAR(k.s.Now() - landed, 0.2, BattleScene::kStep + 1e-4);
    EXPECT_EQ(k.TextOrder(), k.targets);
    const double struck = k.s.Now();
    // The action waits half a second more.
    EXPECT_EQ(k.skill().GetMissileCount(), 1);
    // The count stays at 1 although the missile object is long gone, so it stands for a strike
    // that is still being finished and not for objects in flight. It drops to 0 half a second
    // after the hits.
    ASSERT_GT(k.s.FramesUntil([&] { return k.skill().GetMissileCount() == 0; }, 30), 0);
    EXPECT_NEAR(k.s.Now() - struck, 0.5, BattleScene::kStep + 1e-4);
}

// The game's own effect table and animations: the dwarf bomber's super bomb is one bomb
// for every hero of its cross.
TEST(HeroSkillStrike, TheBombersSuperBombIsOneBombThatStrikesEveryTargetTogether) {
    SceneOptions o;
    o.teams = {{HEROTYPE::DWARF_ENGINEER, T1, 1},
               {HEROTYPE::ORC_WARRIOR, T2, 0},
               {HEROTYPE::ORC_WARRIOR, T2, 1},
               {HEROTYPE::ORC_WARRIOR, T2, 2}};
    // Nothing is replaced or switched off in this scene, so the bomb comes from the animation's
    // own strike and the test just watches each frame.
    BattleScene s(o);
    s.StartTurnOf(T1, 1);
    s.battle().OnSkillClick(Skill(HEROTYPE::DWARF_ENGINEER, 3));
    s.battle().SelectFloor(1);
    const std::vector<HeroActor*> targets = s.battle().GetTargetHeroList();
    ASSERT_EQ(targets.size(), 3u);
    std::vector<float> hp;
    for (HeroActor* t : targets)
        hp.push_back(t->GetHp());
    const auto struck = [&] {
        int n = 0;
        for (size_t i = 0; i < targets.size(); ++i)
            n += targets[i]->GetHp() < hp[i] ? 1 : 0;
        return n;
    };
    size_t most_missiles = 0;
    int hits_in_first_frame = -1;
    for (int frame = 0; frame < 200 && s.battle().GetPlayingHero(); ++frame) {
        s.Frames(1);
        size_t missiles = 0;
        for (const auto& root : s.scene().roots())
            if (root->GetComponent<ThrowMissile>() && !root->destroyRequested()) ++missiles;
        // The highest number seen at the end of any frame. One bomb per target would show up here
        // as 3.
        most_missiles = std::max(most_missiles, missiles);
        // Set once, in the first frame that shows a hit. If the targets were struck one after
        // another it would hold 1 or 2, and later hits could not hide that.
        if (hits_in_first_frame < 0 && struck() > 0) hits_in_first_frame = struck();
    }
    EXPECT_EQ(s.battle().GetPlayingHero(), nullptr);
    EXPECT_EQ(most_missiles, 1u);
    EXPECT_EQ(hits_in_first_frame, 3);
}

}  // namespace
