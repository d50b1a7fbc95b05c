// The fuzz seed writers are Python; this reads what they write back through the wire's description, so
// a seed that drifts from a layout shows here rather than as a fuzzer that never gets past its reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "common/TempFolder.h"
#include "protocol/Messages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Whether a layout that travels to the game reads these whole message bytes.
bool GameReads(std::span<const uint8_t> message) {
    const auto id = static_cast<int16_t>(message[2] | (message[3] << 8));
    return std::apply(
        [&](const auto&... layout) {
            const auto reads = [&](const auto& sample) {
                using Layout = std::decay_t<decltype(sample)>;
                return Layout::kId == id && Layout::kDirection != protocol::Direction::ToServer &&
                       protocol::Decode<Layout>(message).has_value();
            };
            return (reads(layout) || ...);
        },
        protocol::AllMessages{});
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A dispatch seed: the messages from the front; from the back the lobby flag, the random seed and per
// chunk its length (two bytes, high first) and its frames.
std::vector<Bytes> DispatchSeedMessages(const Bytes& seed) {
    // The chunks' lengths, read from the back until they and the tail account for the whole seed.
    std::size_t front = 0;
    std::size_t chunks = 0;
    while (front + 2 + 3 * chunks < seed.size()) {
        const std::size_t high = seed.size() - 3 - 3 * chunks;
        front += static_cast<std::size_t>(seed[high] << 8 | seed[high - 1]);
        ++chunks;
    }
    EXPECT_EQ(front + 2 + 3 * chunks, seed.size());
    std::vector<Bytes> messages;
    for (std::size_t at = 0; at + 4 <= front;) {
        const std::size_t length = 2 + static_cast<std::size_t>(seed[at] | (seed[at + 1] << 8));
        messages.emplace_back(seed.begin() + static_cast<long>(at),
                              seed.begin() + static_cast<long>(at + length));
        at += length;
    }
    return messages;
}

TEST(FuzzSeeds, DispatchSeedsHoldMessagesTheGameReads) {
    const char* source = std::getenv("NINEFOLD_SOURCE");
    ASSERT_NE(source, nullptr) << "NINEFOLD_SOURCE names the source tree";
    testing_support::TempFolder folder;
    const std::string command = "python3 '" + std::string(source) + "/tests/fuzz/make_dispatch_seeds.py' '" +
                                folder.Path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++seeds;
        const auto messages = DispatchSeedMessages(ReadFile(entry.path()));
        EXPECT_FALSE(messages.empty()) << entry.path();
        for (const Bytes& message : messages)
            EXPECT_TRUE(GameReads(message))
                << entry.path().filename() << ": message id " << (message[2] | (message[3] << 8));
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
