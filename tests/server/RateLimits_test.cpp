// Flood limit, chat pacing, the per-address connection limit and the per-address request budget.
#include "server/common/RateLimits.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using std::chrono::milliseconds;

TEST(FloodLimiter, AllowsFiftyInAnySecondAndRefusesTheFiftyFirst) {
    FloodLimiter limiter(50, std::chrono::seconds(1));
    const Clock::time_point start{};
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(limiter.Allow(start + milliseconds(i * 19))) << i;  // 50 within 931 ms
    // The call at 0 ms is 999 ms old here and still counts, so all 50 are in the window.
    EXPECT_FALSE(limiter.Allow(start + milliseconds(999)));
}

TEST(FloodLimiter, ASteadyFiftyPerSecondNeverTrips) {
    FloodLimiter limiter(50, std::chrono::seconds(1));
    const Clock::time_point start{};
    // Call 50 comes at 1000 ms, exactly one second after call 0. It passes only if a call one full
    // window old no longer counts; otherwise the steady pace would trip there.
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(limiter.Allow(start + milliseconds(i * 20))) << i;
}

TEST(FloodLimiter, TheWindowSlides) {
    FloodLimiter limiter(3, std::chrono::seconds(1));
    const Clock::time_point start{};
    EXPECT_TRUE(limiter.Allow(start));
    EXPECT_TRUE(limiter.Allow(start + milliseconds(400)));
    EXPECT_TRUE(limiter.Allow(start + milliseconds(800)));
    EXPECT_FALSE(limiter.Allow(start + milliseconds(900)));   // 4 within 900 ms
    EXPECT_TRUE(limiter.Allow(start + milliseconds(1500)));   // 0 has left the window
    // This also shows that the call refused at 900 was not recorded: with it the window would
    // already hold 800, 900 and 1500, and this one would be refused.
    EXPECT_TRUE(limiter.Allow(start + milliseconds(1700)));   // 800, 1500 and this one
    EXPECT_FALSE(limiter.Allow(start + milliseconds(1750)));  // 800, 1500, 1700 and this one
}

TEST(ChatPacer, OneLinePerIntervalAndARefusedLineDoesNotRestartIt) {
    ChatPacer pacer(std::chrono::seconds(3));
    const Clock::time_point start{};
    EXPECT_TRUE(pacer.Allow(start));
    EXPECT_FALSE(pacer.Allow(start + milliseconds(1000)));
    EXPECT_FALSE(pacer.Allow(start + milliseconds(2999)));
    // Exactly one interval after the accepted line at 0 is enough. Had the refusal at 2999
    // restarted the wait, the next line would pass only at 5999.
    EXPECT_TRUE(pacer.Allow(start + milliseconds(3000)));
    EXPECT_FALSE(pacer.Allow(start + milliseconds(5999)));
    EXPECT_TRUE(pacer.Allow(start + milliseconds(6000)));
}

TEST(AddressLimiter, CountsEachAddressOnItsOwn) {
    AddressLimiter limiter(64);
    const auto a = asio::ip::make_address("127.0.0.1");
    const auto b = asio::ip::make_address("::1");
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(limiter.TryAdd(a));
    EXPECT_FALSE(limiter.TryAdd(a));
    EXPECT_EQ(limiter.CountOf(a), 64);
    EXPECT_TRUE(limiter.TryAdd(b));
    limiter.Remove(a);
    EXPECT_TRUE(limiter.TryAdd(a));
    EXPECT_FALSE(limiter.TryAdd(a));
    // The count is back at 64 here: one removal, one addition, and two refused calls that must not
    // count. Were refusals counted, 64 removals would leave something over.
    for (int i = 0; i < 64; ++i)
        limiter.Remove(a);
    EXPECT_EQ(limiter.CountOf(a), 0);
    limiter.Remove(a);  // more removals than additions change nothing
    EXPECT_EQ(limiter.CountOf(a), 0);
}

TEST(AddressBudget, RefusesPastTheBurstReportsOnceAndRecoversWithTime) {
    AddressBudget budget(10, 20);  // 10 per second, 20 at once
    const auto flooder = asio::ip::make_address("127.0.0.2");
    const auto other = asio::ip::make_address("127.0.0.1");
    const Clock::time_point start{};
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(budget.Spend(flooder, start).allowed) << i;
    int first_refusals = 0;
    // These calls fall within 4 ms, which at 10 per second gives back only 0.04 of a request, so
    // none can pass.
    for (int i = 0; i < 5; ++i) {
        const BudgetVerdict verdict = budget.Spend(flooder, start + milliseconds(i));
        EXPECT_FALSE(verdict.allowed);
        first_refusals += verdict.first_refusal ? 1 : 0;
    }
    EXPECT_EQ(first_refusals, 1);
    EXPECT_TRUE(budget.Spend(other, start).allowed);  // another address has its own budget
    // 100 ms later one request's worth has come back; the recovery reports what was refused.
    const BudgetVerdict back = budget.Spend(flooder, start + milliseconds(100));
    EXPECT_TRUE(back.allowed);
    // The five refusals of the loop above. They cost nothing from the budget, or 100 ms would not
    // have been enough to recover.
    EXPECT_EQ(back.refused_before, 5u);
    EXPECT_FALSE(budget.Spend(flooder, start + milliseconds(101)).allowed);
    // Only the refusal at 101 ms is left to tell, since the recovery at 100 ms already reported
    // the five. Taking the number clears it, so the second call gets 0.
    EXPECT_EQ(budget.TakeRefused(flooder), 1u);  // told when its connection goes
    EXPECT_EQ(budget.TakeRefused(flooder), 0u);
    EXPECT_EQ(budget.TakeRefused(other), 0u);
    // A steady 10 per second is always served; after a long pause a whole burst again.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(budget.Spend(flooder, start + milliseconds(300 + 100 * i)).allowed) << i;
    // The last steady call was at 5200 ms, so 54.8 seconds would give back 548 requests. The
    // budget stops at the burst of 20, and the 21st call is refused.
    const Clock::time_point later = start + std::chrono::seconds(60);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(budget.Spend(flooder, later).allowed) << i;
    EXPECT_FALSE(budget.Spend(flooder, later).allowed);
}

// The burst of 1 and the unmoving clock matter: if zero were taken as a real rate, nothing would
// come back and the second call would be refused.
TEST(AddressBudget, ZeroPerSecondMeansNoLimit) {
    AddressBudget budget(0, 1);
    const auto address = asio::ip::make_address("::1");
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(budget.Spend(address, Clock::time_point{}).allowed);
}

}  // namespace
}  // namespace server
