#include "engine/ui/Rect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;

TEST(Rect, EnclosesAndOverlapsCountEdgesAndSlackAsLaidOut) {
    const Rect outer{0.0f, 0.0f, 100.0f, 50.0f};
    struct Case {
        Rect other;
        float slack;
        bool enclosed;
        bool overlaps;
    };
    const Case cases[] = {
        {{10.0f, 10.0f, 20.0f, 20.0f}, 0.0f, true, true},    // well inside
        {{0.0f, 0.0f, 100.0f, 50.0f}, 0.0f, true, true},     // the same rectangle
        {{-0.3f, 0.0f, 20.0f, 20.0f}, 0.0f, false, true},    // a little out on the left
        {{-0.3f, 0.0f, 20.0f, 20.0f}, 0.5f, true, true},     // within the slack
        {{100.0f, 0.0f, 20.0f, 20.0f}, 0.0f, false, false},  // touching the right edge
        {{99.8f, 0.0f, 20.0f, 20.0f}, 0.5f, false, false},   // sharing less than the slack
        {{99.0f, 49.0f, 20.0f, 20.0f}, 0.5f, false, true},   // sharing a corner square
        {{20.0f, 60.0f, 10.0f, 10.0f}, 0.0f, false, false},  // above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.other.x << "," << c.other.y << " slack " << c.slack);
        EXPECT_EQ(outer.Encloses(c.other, c.slack), c.enclosed);
        EXPECT_EQ(outer.Overlaps(c.other, c.slack), c.overlaps);
        EXPECT_EQ(c.other.Overlaps(outer, c.slack), c.overlaps);  // either way round
    }
}

}  // namespace
