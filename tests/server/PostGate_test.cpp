// Work handed to a network thread through the gate: in order, only when the thread takes it, never
// waiting for a poster, and never after the gate has closed.
#include "server/common/PostGate.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace server {
namespace {

TEST(PostGate, WorkRunsInOrderWhenTheThreadTakesIt) {
    PostGate gate;
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 5; ++i)
            gate.Post([&ran, i] { ran.push_back(i); });
    });
    poster.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs on the poster's thread";
    // Work posted by work that runs waits for the next turn.
    gate.Post([&] { gate.Post([&ran] { ran.push_back(6); }); });
    gate.RunWaiting();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    gate.RunWaiting();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 6}));
}

TEST(PostGate, NothingRunsOnceClosed) {
    PostGate gate;
    int ran = 0;
    gate.Post([&ran] { ++ran; });
    gate.Close();
    gate.Post([&ran] { ++ran; });
    gate.RunWaiting();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace server
