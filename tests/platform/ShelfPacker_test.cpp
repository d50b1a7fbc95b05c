// Packing glyph pictures onto an atlas page: no overlaps, padding kept, refusals.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "engine/platform/gl/ShelfPacker.h"

namespace {

struct Placed {
    int x, y, w, h;
};

TEST(ShelfPacker, PlacedRectanglesStayApartAndOnThePage) {
    engine::ShelfPacker packer(256, 256, 1);
    base::RandomStream random(3);
    std::vector<Placed> placed;
    for (int i = 0; i < 400; ++i) {
        const int w = random.Int(1, 30);
        const int h = random.Int(1, 30);
        const auto spot = packer.Insert(w, h);
        if (!spot) continue;
        placed.push_back({spot->x, spot->y, w, h});
    }
    ASSERT_GT(placed.size(), 40u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.w, 255);
        EXPECT_LE(a.y + a.h, 255);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            // With a pixel of padding, boxes grown by one pixel may touch but not overlap.
            const bool apart =
                a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x || a.y + a.h + 1 <= b.y || b.y + b.h + 1 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(ShelfPacker, RefusesWhatCannotFit) {
    engine::ShelfPacker packer(64, 64, 1);
    EXPECT_FALSE(packer.Insert(64, 10));  // no room for the padding
    EXPECT_TRUE(packer.Insert(62, 30));
    EXPECT_TRUE(packer.Insert(62, 30));
    EXPECT_FALSE(packer.Insert(10, 10));  // the page is full
}

}  // namespace
