// How long the server waits for an action to play out, and how --pace shortens every wait.
#include "server/common/ServerTiming.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ActionTiming, ExpectedDurationsFollowTheHeroTemplates) {
    struct Case {
        ANIM_TYPE anim;
        int targets;
        float seconds;
    };
    const Case cases[] = {
        {ANIM_TYPE::MOVE, 0, 0.5f},      // one hop
        {ANIM_TYPE::DIRECTLY, 1, 2.0f},  // hop, strike, hop back; missiles land during the hop back
        {ANIM_TYPE::THROW, 3, 1.4f},     // impact at 0.4, flight 0.5, a single missile's 0.5 after landing
        {ANIM_TYPE::THROW, 0, 1.0f},     // nothing to fly to: the strike alone
        {ANIM_TYPE::END, 1, 2.0f},       // unknown kinds get the longest
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(rules::ExpectedActionSeconds(c.anim, c.targets), c.seconds) << ToInt(c.anim);
}

TEST(ActionTiming, ARandomMissileSpeedIsTakenAtItsSlowestEnd) {
    EXPECT_FLOAT_EQ(rules::MissileFlightSeconds(2.0f, 1.0f), 0.5f);  // 1: no random speed
    EXPECT_FLOAT_EQ(rules::MissileFlightSeconds(2.0f, 4.0f), 0.5f);  // between 2 and 4: 2 is slowest
    EXPECT_FLOAT_EQ(rules::MissileFlightSeconds(2.0f, 1.6f), 0.625f);
}

TEST(ServerTiming, PaceDividesEveryWait) {
    using std::chrono::duration;
    const ServerTiming real{1.0};
    const ServerTiming fast{20.0};
    EXPECT_DOUBLE_EQ(duration<double>(real.Turn()).count(), 18.0);
    EXPECT_DOUBLE_EQ(duration<double>(fast.Turn()).count(), 0.9);
    EXPECT_DOUBLE_EQ(duration<double>(fast.Invitation()).count(), 0.5);
    EXPECT_DOUBLE_EQ(duration<double>(fast.Idle()).count(), 30.0);
    EXPECT_DOUBLE_EQ(duration<double>(fast.ChatInterval()).count(), 0.15);
    EXPECT_NEAR(duration<double>(fast.Action(ANIM_TYPE::THROW, 1)).count(), 0.07, 1e-6);
    EXPECT_NEAR(duration<double>(fast.Margin()).count(), 0.05, 1e-9);
}

}  // namespace
}  // namespace server
