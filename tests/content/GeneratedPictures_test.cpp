/*
 * Loads every numbered and single picture by its path and checks the pixels themselves. AllPaths
 * expands the two tables into the list that most cases walk, so a picture added to a table is
 * covered by them at once. Covered and MeanDifference reduce pixels to one number, which the cases
 * hold against a threshold. The size-only variant is loaded in a second engine and compared with
 * the drawn pictures path by path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/RegisterGeneratedArt.h"
#include "content/icons/IconArt.h"
#include "engine/core/engine.h"
#include "engine/resources/Resources.h"
#include "support/GeneratedArtTest.h"

namespace {

// The pictures of a set are numbered from 0 to count - 1, the number following the prefix
// directly: TypeIcon/A with 4 gives TypeIcon/A0 to TypeIcon/A3.
struct PictureSet {
    const char* prefix;
    int count;
};

// Every numbered picture the game looks up.
const PictureSet kSets[] = {
    {"HeroIcon/", 18}, {"SkillIcon/", 60}, {"BuffIcon/", 50}, {"ItemIcon/", 31},
    {"TypeIcon/A", 4}, {"TypeIcon/D", 4},  {"RankIcon/", 12}, {"DamageIcon/", 7},
};
// Pictures outside the numbered sets; the comparison within sets and the check past their ends
// leave them out.
const char* const kSingles[] = {"UI/TurnRed/0", "UI/TurnRed/1", "UI/TurnBlue/0", "UI/TurnBlue/1",
                                "UI/EmptySlot"};

class GeneratedPicturesTest : public content_test::GeneratedArtTest {};

// With the tables above this gives 186 numbered paths and 5 single ones, 191 in all.
std::vector<std::string> AllPaths() {
    std::vector<std::string> paths;
    for (const PictureSet& set : kSets)
        for (int i = 0; i < set.count; ++i)
            paths.push_back(set.prefix + std::to_string(i));
    for (const char* single : kSingles)
        paths.emplace_back(single);
    return paths;
}

// Share of pixels that are not fully transparent.
double Covered(const engine::Texture& t) {
    size_t seen = 0;
    // Each pixel is four bytes, red, green, blue and opacity, so opacity sits at 3, 7, 11 and so
    // on.
    for (size_t i = 3; i < t.rgba.size(); i += 4)
        seen += t.rgba[i] > 0 ? 1 : 0;
    return static_cast<double>(seen) / static_cast<double>(t.width * t.height);
}

// Mean difference per channel (0..255) of two pictures of the same size, each colour
// weighted by its opacity so that invisible pixels count for nothing.
double MeanDifference(const engine::Texture& a, const engine::Texture& b) {
    // Walks the bytes of a and reads b at the same places, so the caller must make sure first that
    // the sizes match.
    double sum = 0.0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            // Opacity itself gets full weight, so it is compared as it is. A red of 200 counts as
            // 200 in an opaque pixel and as 0 in an invisible one, which adds 200 for red and 255
            // for opacity when the two meet.
            const double wa = c == 3 ? 255.0 : a.rgba[i + 3];
            const double wb = c == 3 ? 255.0 : b.rgba[i + 3];
            sum += std::abs(a.rgba[i + c] * wa - b.rgba[i + c] * wb) / 255.0;
        }
    }
    return sum / static_cast<double>(a.rgba.size());
}

TEST_F(GeneratedPicturesTest, EveryPathLoadsAWholeVisiblePicture) {
    for (const std::string& path : AllPaths()) {
        SCOPED_TRACE(path);
        const engine::SpritePtr sprite = Load(path);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->texture, nullptr);
        const engine::Texture& t = *sprite->texture;
        EXPECT_EQ(sprite->name, path);
        EXPECT_GE(t.width, 12);
        EXPECT_GE(t.height, 12);
        EXPECT_EQ(t.rgba.size(), static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4u);
        // The sprite must cover its whole texture, not a part of it.
        EXPECT_EQ(sprite->x, 0);
        EXPECT_EQ(sprite->y, 0);
        EXPECT_EQ(sprite->width, t.width);
        EXPECT_EQ(sprite->height, t.height);
        EXPECT_GT(Covered(t), 0.03) << "almost nothing drawn";
        std::set<uint32_t> colours;
        // Stops at the eighth colour, which is all the check needs. Invisible pixels are skipped,
        // since their colours would make a flat picture seem varied.
        for (size_t i = 0; i + 3 < t.rgba.size() && colours.size() < 8; i += 4)
            if (t.rgba[i + 3] > 0) colours.insert(t.rgba[i] << 16 | t.rgba[i + 1] << 8 | t.rgba[i + 2]);
        EXPECT_GE(colours.size(), 8u) << "a flat picture";
    }
}

TEST_F(GeneratedPicturesTest, PicturesAreMadeOnceAndEachHasItsOwnTextureId) {
    // Shared by all sets and singles, so an id may not come back in another set either.
    std::set<uint64_t> ids;
    for (const std::string& path : AllPaths()) {
        const engine::SpritePtr sprite = Load(path);
        ASSERT_NE(sprite, nullptr) << path;
        // The second load must return the very same sprite, not an equal copy.
        EXPECT_EQ(Load(path), sprite) << path << " was made twice";
        EXPECT_NE(sprite->texture->id, 0u) << path;
        EXPECT_TRUE(ids.insert(sprite->texture->id).second) << path << " shares a texture id";
    }
}

TEST_F(GeneratedPicturesTest, NoTwoPicturesOfASetLookAlike) {
    for (const PictureSet& set : kSets) {
        std::vector<engine::SpritePtr> sprites;
        for (int i = 0; i < set.count; ++i)
            sprites.push_back(Load(set.prefix + std::to_string(i)));
        // Compares each pair once; a set of 60 makes 1770 pairs.
        for (int i = 0; i < set.count; ++i) {
            for (int j = i + 1; j < set.count; ++j) {
                const engine::Texture& a = *sprites[static_cast<size_t>(i)]->texture;
                const engine::Texture& b = *sprites[static_cast<size_t>(j)]->texture;
                // MeanDifference relies on equal sizes, so a mismatch ends the case before it
                // runs.
                ASSERT_EQ(a.width, b.width);
                ASSERT_EQ(a.height, b.height);
                // Neighbours are the pictures a player sees side by side; they must differ most.
                const double least = j == i + 1 ? 6.0 : 2.0;
                // Pictures 0 and 1 must differ by more than 6 of 255 on average, pictures 0 and 2
                // only by more than 2.
                EXPECT_GT(MeanDifference(a, b), least) << set.prefix << i << " and " << set.prefix << j;
            }
        }
    }
}

TEST_F(GeneratedPicturesTest, TheTimerColoursOfTheTwoSidesDiffer) {
    for (const char* part : {"0", "1"}) {
        const engine::SpritePtr red = Load(std::string("UI/TurnRed/") + part);
        const engine::SpritePtr blue = Load(std::string("UI/TurnBlue/") + part);
        ASSERT_TRUE(red && blue);
        const engine::Texture& r = *red->texture;
        const engine::Texture& b = *blue->texture;
        // One index is used for both pictures below, so their pixel data must be equally long.
        ASSERT_EQ(r.rgba.size(), b.rgba.size());
        // The middle pixel: red leads on the player's side, blue on the opponent's.
        const size_t mid =
            (static_cast<size_t>(r.height / 2) * static_cast<size_t>(r.width) + r.width / 2) * 4;
        // At mid lies the red byte and at mid + 2 the blue one. In a 12 x 12 picture mid is (6 x
        // 12 + 6) x 4 = 312.
        EXPECT_GT(r.rgba[mid], r.rgba[mid + 2]) << part;
        EXPECT_GT(b.rgba[mid + 2], b.rgba[mid]) << part;
    }
}

// A run that draws nothing gets each picture at the size it is drawn at, so that
// layout is the same, without its pixels.
TEST_F(GeneratedPicturesTest, SizeOnlyPicturesHaveTheDrawnSizesAndNoPixels) {
    // A separate engine keeps the size-only pictures from mixing with the drawn ones, which Load
    // still returns under the same paths.
    engine::Engine headless;
    auto& resources = headless.Service<engine::Resources>();
    RegisterSizeOnlyIconArt(resources);
    std::set<uint64_t> ids;
    for (const std::string& path : AllPaths()) {
        SCOPED_TRACE(path);
        const engine::SpritePtr drawn = Load(path);
        const engine::SpritePtr sized = resources.LoadSprite(path);
        ASSERT_NE(sized, nullptr);
        ASSERT_NE(sized->texture, nullptr);
        EXPECT_EQ(sized->name, path);
        EXPECT_EQ(sized->width, drawn->width);
        EXPECT_EQ(sized->height, drawn->height);
        EXPECT_EQ(sized->texture->width, drawn->texture->width);
        EXPECT_EQ(sized->texture->height, drawn->texture->height);
        // The sizes above are set although there are no pixels, so code that reads pixels must not
        // go by width and height alone.
        EXPECT_TRUE(sized->texture->rgba.empty());
        EXPECT_EQ(resources.LoadSprite(path), sized) << "made twice";
        // Ids must be unique among the size-only pictures; they are not compared with those of the
        // drawn ones.
        EXPECT_TRUE(ids.insert(sized->texture->id).second) << "shares a texture id";
    }
}

TEST_F(GeneratedPicturesTest, NumbersPastEachSetHaveNoPicture) {
    for (const PictureSet& set : kSets) {
        // Numbering starts at 0, so the count itself is the first number without a picture:
        // HeroIcon/18 for a set of 18.
        EXPECT_EQ(Load(set.prefix + std::to_string(set.count)), nullptr) << set.prefix;
        EXPECT_EQ(Load(set.prefix + std::string("-1")), nullptr) << set.prefix;
    }
}

}  // namespace
