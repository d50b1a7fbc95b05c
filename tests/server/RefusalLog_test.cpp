// How many refusal lines one address may write, and how what was held back is reported.
#include "server/common/RefusalLog.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using std::chrono::seconds;

TEST(RefusalLog, LinesPerWindowPerAddressThenACountWithTheNextLine) {
    RefusalLog refusals(2, seconds(10));
    const auto a = asio::ip::make_address("127.0.0.2");
    const auto b = asio::ip::make_address("::1");
    const Clock::time_point t0{};
    struct Step {
        asio::ip::address address;
        Clock::duration at;
        bool write;
        std::size_t suppressed;
    };
    const Step steps[] = {
        {a, seconds(0), true, 0},  {a, seconds(1), true, 0},   {a, seconds(2), false, 0},
        {a, seconds(3), false, 0}, {b, seconds(3), true, 0},  // another address has its own share
        {a, seconds(10), true, 2},                            // a new window reports the two held back
        {a, seconds(11), true, 0}, {a, seconds(12), false, 0},
    };
    for (const Step& step : steps) {
        const auto verdict = refusals.Note(step.address, t0 + step.at);
        EXPECT_EQ(verdict.write, step.write) << step.address << " at " << step.at.count();
        EXPECT_EQ(verdict.suppressed, step.suppressed) << step.address << " at " << step.at.count();
    }
    EXPECT_EQ(refusals.Forget(a), 1u);
    EXPECT_EQ(refusals.Forget(a), 0u);
}

TEST(RefusalLog, SweepReportsWhatASilentAddressLeftAndForgetsIt) {
    RefusalLog refusals(1, seconds(10));
    const auto a = asio::ip::make_address("127.0.0.3");
    const auto b = asio::ip::make_address("127.0.0.4");
    const Clock::time_point t0{};
    refusals.Note(a, t0);
    refusals.Note(a, t0);
    refusals.Note(b, t0 + seconds(5));
    EXPECT_TRUE(refusals.Sweep(t0 + seconds(9)).empty());
    const auto reports = refusals.Sweep(t0 + seconds(10));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].address, a);
    EXPECT_EQ(reports[0].suppressed, 1u);
    // b's window had nothing held back; once it passes, b starts over.
    EXPECT_TRUE(refusals.Sweep(t0 + seconds(15)).empty());
    EXPECT_TRUE(refusals.Note(b, t0 + seconds(16)).write);
}

}  // namespace
}  // namespace server
