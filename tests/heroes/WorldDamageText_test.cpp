/*
 * Checks the floating text that shows damage, heals and messages over a hero. The tests create
 * texts from the damage text template under the fixture's canvas, hand them a value and a hero
 * object, step the engine at 1/30 s a frame, and compare wording, tint, picture, screen position
 * and lifetime with expected values. The movement test keeps its own copy of the drift and rise
 * and advances it beside the text, which pins the order of work within a frame too.
 */
#include "heroes/WorldDamageText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/battle/DamageTextRecipe.h"
#include "support/world_ui_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class WorldDamageTextTest : public ::testing::Test, protected world_ui_support::WorldUiFixture {
  protected:
    // The fixture base is built before this member, so the scene exists when the hero is made. The
    // hero stands off the origin, so a text that ignored its position would land elsewhere.
    WorldDamageTextTest() : hero(MakeHero(HEROTYPE::DWARF_WARRIOR, {1.0f, 0.0f, 2.0f})) {}

    WorldDamageText& Text() {
        engine::GameObject& o = scene().Instantiate(*MakeDamageTextTemplate(), &canvas->gameObject());
        return *o.GetComponent<WorldDamageText>();
    }
    // Where the text should be put for the followed point and the given motion state.
    Vec2 Expected(const Vec3& at, float dir, float up) const {
        // The offsets are added in world units before projecting: dir 0.5 with up 0 gives a point
        // half a unit along x and 1.5 above the hero, and sin(up) swings that height between 0.5
        // and 2.5.
        const Vec3 screen = camera->WorldToScreenPoint(at + Vec3(dir, std::sin(up) + 1.5f, 0.0f));
        return {screen.x, screen.y};
    }
    static Vec2 ShownAt(const WorldDamageText& t) {
        return t.gameObject().GetComponent<engine::RectTransform>()->screenPosition();
    }

    HeroActor& hero;
};

void ExpectColour(const Vec4& got, const Vec4& want, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[c], want[c], 1e-6f) << what << " channel " << c;
}

TEST_F(WorldDamageTextTest, NumbersReadAndTintByTheirKind) {
    struct Case {
        const char* what;
        int damage;
        float colors;
        const char* text;
        Vec4 colour;
    };
    // Zero reads Miss in green whatever the factor, and a negative number is a heal shown without
    // its sign. For damage, green and blue are both 2 minus the factor: 1.5 gives 0.5, and 0.75
    // gives 1.25, which is not clamped to 1.
    const Case cases[] = {
        {"hit rounded to 0", 0, 1.5f, "Miss", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"zero heal", 0, 0.0f, "Miss", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"heal of 17", -17, 0.0f, "17", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"counter 1.5", 30, 1.5f, "30", {0.7f, 0.5f, 0.5f, 1.0f}},
        {"counter 1 reads pale", 12, 1.0f, "12", {0.7f, 1.0f, 1.0f, 1.0f}},
        {"counter 2 reads red", 45, 2.0f, "45", {0.7f, 0.0f, 0.0f, 1.0f}},
        {"counter 0.75", 8, 0.75f, "8", {0.7f, 1.25f, 1.25f, 1.0f}},
    };
    for (const Case& c : cases) {
        WorldDamageText& t = Text();
        t.OnDamageText(c.damage, &hero.gameObject(), 0.0f, c.colors);
        EXPECT_EQ(t.txt->text, c.text) << c.what;
        ExpectColour(t.txt->color, c.colour, c.what);
    }
}

TEST_F(WorldDamageTextTest, MessagesAreYellow) {
    WorldDamageText& t = Text();
    t.OnDamageText(std::string("+4"), &hero.gameObject(), 2.0f);
    EXPECT_EQ(t.txt->text, "+4");
    ExpectColour(t.txt->color, {1.0f, 1.0f, 0.0f, 1.0f}, "message");
    EXPECT_FLOAT_EQ(t.upIndex(), 2.0f);
    EXPECT_EQ(t.createpoint(), &hero.gameObject());
}

TEST_F(WorldDamageTextTest, SevenPicturesByNumber) {
    WorldDamageText& t = Text();
    ASSERT_EQ(t.DamageImageArray.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(t.DamageImageArray[i], nullptr);
        t.SetDamageImage(i);
        EXPECT_EQ(t.DamageIcon->sprite, t.DamageImageArray[i]) << i;
    }
    // The loop left picture 6 showing, so both calls must leave it there.
    t.SetDamageImage(7);
    t.SetDamageImage(-1);
    EXPECT_EQ(t.DamageIcon->sprite, t.DamageImageArray[6]) << "numbers outside the pictures change nothing";
}

TEST_F(WorldDamageTextTest, FollowsItsHeroRisingBobbingAndDriftingFurther) {
    WorldDamageText& t = Text();
    t.OnDamageText(25, &hero.gameObject(), 1.0f, 1.0f);
    float dir = t.dir();
    EXPECT_GE(dir, -0.5f);
    EXPECT_LE(dir, 0.5f);
    float up = t.upIndex();
    const float dt = 1.0f / 30.0f;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        // dir and up still hold the values from before this frame, so the text has to be placed
        // first and advanced afterwards.
        const Vec2 want = Expected(hero.transform().position(), dir, up);
        EXPECT_NEAR(ShownAt(t).x, want.x, 0.05f) << frame;
        EXPECT_NEAR(ShownAt(t).y, want.y, 0.05f) << frame;
        // The drift grows by a thirtieth of itself and keeps its sign: 0.3 becomes 0.31 after one
        // frame.
        dir += dt * dir;
        up += dt * 4.0f;
        EXPECT_FLOAT_EQ(t.dir(), dir);
        EXPECT_FLOAT_EQ(t.upIndex(), up);
    }
    hero.transform().SetPosition({-2.0f, 0.0f, 2.0f});  // the hero hops away: the text goes with it
    Frames(1);
    EXPECT_NEAR(ShownAt(t).x, Expected(hero.transform().position(), dir, up).x, 0.05f);
}

TEST_F(WorldDamageTextTest, DriftStartsSpreadOnBothSides) {
    int left = 0;
    int right = 0;
    // No frame runs in this loop, so no text expires while the starts are counted; a start of
    // exactly 0 counts as right.
    for (int i = 0; i < 40; ++i) {
        WorldDamageText& t = Text();
        t.OnDamageText(std::string("x"), &hero.gameObject(), 0.0f);
        ASSERT_GE(t.dir(), -0.5f);
        ASSERT_LE(t.dir(), 0.5f);
        (t.dir() < 0.0f ? left : right) += 1;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(WorldDamageTextTest, ATextOutlivesItsHeroWhereItWasAndStillGoesAfterASecond) {
    WorldDamageText& t = Text();
    // The plain reference t dangles once the text is destroyed, so the lifetime checks ask this
    // one, which turns false instead.
    engine::Ref<engine::GameObject> text_object(&t.gameObject());
    t.OnDamageText(40, &hero.gameObject(), 0.0f, 1.25f);
    Frames(5);
    scene().Destroy(hero.gameObject());
    Frames(1);  // the hero goes at the end of this frame, after the text was put for it
    const Vec2 last = ShownAt(t);
    Frames(10);
    ASSERT_TRUE(text_object);
    EXPECT_EQ(t.createpoint(), nullptr);
    EXPECT_EQ(ShownAt(t), last);
    Frames(12);  // 28 frames, 0.93 s
    EXPECT_TRUE(text_object);
    Frames(4);  // 1.07 s
    EXPECT_FALSE(text_object);
}

TEST_F(WorldDamageTextTest, AnEmptyTextGoesAfterASecondToo) {
    // No value is handed over here, so the second must be counted from creation and not from
    // OnDamageText.
    engine::Ref<engine::GameObject> text_object(&Text().gameObject());
    Frames(28);
    EXPECT_TRUE(text_object);
    Frames(4);
    EXPECT_FALSE(text_object);
}

}  // namespace
