// Work handed to a network thread through the gate: in order, together when it comes in a burst, and
// never after the gate has closed.
#include "server/common/PostGate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace server {
namespace {

TEST(PostGate, ABurstRunsInOrderFromOneHandlerOfTheThread) {
    asio::io_context io;
    auto gate = std::make_shared<PostGate>(io);
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i)
        gate->Post([&ran, i] { ran.push_back(i); });
    // Posted while the thread was busy: one handler takes all five.
    EXPECT_EQ(io.run_one(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(io.poll(), 0u);

    // Work posted by work that runs comes in the next handler, after it.
    gate->Post([&] {
        ran.push_back(5);
        gate->Post([&ran] { ran.push_back(6); });
    });
    io.restart();
    io.run();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(PostGate, NothingRunsOnceClosed) {
    asio::io_context io;
    auto gate = std::make_shared<PostGate>(io);
    int ran = 0;
    gate->Post([&ran] { ++ran; });
    gate->Close();
    gate->Post([&ran] { ++ran; });
    io.run();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace server
