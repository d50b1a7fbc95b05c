/*
 * Draws every hero kind from 1 to 17 into a small canvas and judges the picture by which pixels
 * are opaque.
 */
#include "content/icons/HeroFigure.h"

#include <gtest/gtest.h>

namespace {

// Share of the canvas from 0 to 1. Only alpha above one half counts, so faint edge pixels are left
// out.
double Covered(const icons::Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            n += c.PixelAt(x, y).a > 0.5f ? 1 : 0;
    return static_cast<double>(n) / (c.width() * c.height());
}

TEST(HeroFigureTest, EveryKindIsDrawnFromItsModelHeadAndShoulders) {
    for (int kind = 1; kind <= 17; ++kind) {
        icons::Canvas c(64, 64);
        ASSERT_TRUE(icons::DrawHeroFigure(c, kind)) << kind;
        // Head and shoulders fill much of the picture; the head is in the upper middle.
        EXPECT_GT(Covered(c), 0.3) << kind;
        EXPECT_GT(c.PixelAt(32, 20).a, 0.5f) << kind;
        EXPECT_GT(c.PixelAt(32, 60).a, 0.5f) << kind;
    }
}

TEST(HeroFigureTest, NoFigureOutsideTheKinds) {
    // The neighbours of both ends of the range 1 to 17, and a negative value.
    for (int kind : {0, 18, -1}) {
        icons::Canvas c(16, 16);
        EXPECT_FALSE(icons::DrawHeroFigure(c, kind)) << kind;
        EXPECT_EQ(Covered(c), 0.0) << kind;
    }
}

}  // namespace
