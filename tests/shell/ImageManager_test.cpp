/*
 * Checks how ImageManager finds icons and class names. Icons are loaded from the resources by a
 * path made of a prefix and a decimal number, then kept in a cache of fixed size for each kind;
 * rank emblems come from a list instead, and class names from the message table. One table
 * describes the icon kinds, so the path and range tests run the same steps for each of them.
 * Pictures are registered by the tests themselves.
 */
#include "content/ImageManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

// One kind of icon: its label in failure messages, the path before the number, the cache size, and
// the getter. Valid indices run from 0 to entries - 1.
struct IconKind {
    const char* name;
    const char* prefix;
    int entries;
    std::function<engine::SpritePtr(ImageManager&, int)> get;
};

// The prefix joins the number without a separator, so attack class 3 is "TypeIcon/A3" and hero 17
// is "HeroIcon/17". The lambdas hide the differing parameter types behind a plain int.
const IconKind kIconKinds[] = {
    {"hero", "HeroIcon/", 18, [](ImageManager& m, int i) { return m.GetHeroImage(i); }},
    {"skill", "SkillIcon/", 60, [](ImageManager& m, int i) { return m.GetSkillImage(i); }},
    {"buff", "BuffIcon/", 50, [](ImageManager& m, int i) { return m.GetSkillBuffmage(i); }},
    {"item", "ItemIcon/", 31, [](ImageManager& m, int i) { return m.GetItemImage(static_cast<uint8_t>(i)); }},
    {"attack", "TypeIcon/A", 4,
     [](ImageManager& m, int i) { return m.GetHeroAttackImage(FromInt<HEROATTACKTYPE>(i)); }},
    {"armour", "TypeIcon/D", 4,
     [](ImageManager& m, int i) { return m.GetHeroDeffenceImage(FromInt<HERODEFFENCETYPE>(i)); }},
};

class ImageManagerTest : public ::testing::Test {
  protected:
    BattleWorld world{{.hud = false}};
    ImageManager& images = *world.images;
};

TEST_F(ImageManagerTest, EachIconKindLoadsItsPathByDecimalNumberOverItsWholeCache) {
    for (const IconKind& kind : kIconKinds) {
        SCOPED_TRACE(kind.name);
        // The first and last index show that the whole cache is usable; for heroes these are 0 and
        // 17.
        for (int index : {0, kind.entries - 1}) {
            const std::string path = kind.prefix + std::to_string(index);
            const engine::SpritePtr sprite = SpriteNamed(path);
            world.resources().Register(path, sprite);
            EXPECT_EQ(kind.get(images, index), sprite) << path;
        }
    }
}

TEST_F(ImageManagerTest, IndicesOutsideACacheGiveNoneEvenWhenSuchAPictureExists) {
    for (const IconKind& kind : kIconKinds) {
        SCOPED_TRACE(kind.name);
        // Registers a picture just past the end, such as "HeroIcon/18", so that nullptr can come
        // only from the range check and not from a missing picture.
        world.resources().Register(kind.prefix + std::to_string(kind.entries), SpriteNamed("beyond"));
        EXPECT_EQ(kind.get(images, kind.entries), nullptr);
        if (kind.entries < 256) {
            // 255 is the largest value a byte can hold, and so the highest index the item getter
            // can be given.
            EXPECT_EQ(kind.get(images, 255), nullptr);
        }
    }
    // The item getter is left out here, because its byte parameter would turn -1 into 255, which
    // is covered above.
    EXPECT_EQ(images.GetHeroImage(-1), nullptr);
    EXPECT_EQ(images.GetSkillImage(-1), nullptr);
    EXPECT_EQ(images.GetHeroAttackImage(FromInt<HEROATTACKTYPE>(-1)), nullptr);
}

TEST_F(ImageManagerTest, AMissingPictureIsLookedUpAgainAndAFoundOneIsKept) {
    // This miss must not be remembered, or the picture registered next would never be found.
    EXPECT_EQ(images.GetHeroImage(11), nullptr);
    const engine::SpritePtr first = SpriteNamed("HeroIcon/11");
    world.resources().Register("HeroIcon/11", first);
    EXPECT_EQ(images.GetHeroImage(11), first);

    // Once found, the cached picture answers; the resources are not asked again.
    world.resources().Register("HeroIcon/11", SpriteNamed("replacement"));
    EXPECT_EQ(images.GetHeroImage(11), first);
}

TEST_F(ImageManagerTest, RankEmblemsComeFromTheSceneList) {
    // Starts from an empty list, so index 0 is out of range at first.
    images.RankImage.clear();
    EXPECT_EQ(images.GetRankImage(0), nullptr);
    for (int tier = 0; tier < 12; ++tier)
        images.RankImage.push_back(SpriteNamed("rank" + std::to_string(tier)));
    // Twelve emblems give the valid indices 0 to 11; 12 and -1 lie just outside and give nullptr.
    EXPECT_EQ(images.GetRankImage(11), images.RankImage.back());
    EXPECT_EQ(images.GetRankImage(0), images.RankImage.front());
    EXPECT_EQ(images.GetRankImage(12), nullptr);
    EXPECT_EQ(images.GetRankImage(-1), nullptr);
}

TEST_F(ImageManagerTest, ClassNamesAreMessagesOfTheFourClassesAndEmptyOtherwise) {
    struct Case {
        int value;
        const char* attack;
        const char* armour;
    };
    // Values 0 to 3 are the four classes; 4 and -1 lie just beyond either end and must give an
    // empty string.
    const Case cases[] = {{0, "Normal", "Light"},
                          {1, "Piercing", "Medium"},
                          {2, "Magic", "Heavy"},
                          {3, "Siege", "UnArmored"},
                          {4, "", ""},
                          {-1, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(images.GetHeroAttackString(FromInt<HEROATTACKTYPE>(c.value)), c.attack);
        EXPECT_EQ(images.GetHeroDeffenceString(FromInt<HERODEFFENCETYPE>(c.value)), c.armour);
    }
}

TEST(ImageManager, ClassNamesFollowTheDeviceLanguage) {
    // The language is set when the world is created, so this test needs its own world rather than
    // the fixture's.
    BattleWorld world{{.language = "ko_KR.UTF-8", .hud = false}};
    EXPECT_EQ(world.images->GetHeroAttackString(HEROATTACKTYPE::SIEGE), "공성");
    EXPECT_EQ(world.images->GetHeroAttackString(FromInt<HEROATTACKTYPE>(4)), "");
}

TEST_F(ImageManagerTest, ASecondManagerLogsAndLeavesTheFirstCurrent) {
    auto& second = world.scene().CreateGameObject("ImageManager2").AddComponent<ImageManager>();
    EXPECT_TRUE(world.capture->Contains("Not Single ImageManager"));
    // The later manager exists as an object of its own, but current keeps pointing to the first.
    EXPECT_EQ(ImageManager::current.get(), &images);
    EXPECT_NE(&second, &images);
}

}  // namespace
