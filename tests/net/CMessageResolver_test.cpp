/*
 * Feeds byte streams to the message resolver in many chunkings and checks that the same messages
 * come out however the stream was cut. A message is a two-byte size, low byte first, then a
 * two-byte id and the payload; the size counts what follows it, so 2 to 1022 gives 4 to 1024 bytes
 * in all. Feed is the common driver: it hands over chunk after chunk, gathers what the callback
 * delivers and checks the resolver's state between chunks. A size out of range makes on_receive
 * return false.
 */
#include "net/korvid/CMessageResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "support/Frames.h"

namespace {

using Korvid::CMessageResolver;
using korvid_test::Bytes;
using korvid_test::Frame;

// True for an empty span as well, as all_of is over no elements.
bool AllZero(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// Several messages of different shapes: the smallest, a short one, one of 300 bytes, the largest,
// and a short one after it.
std::vector<Bytes> SampleMessages() {
    // With four header bytes each, these are 4, 7, 300, 1024 and 8 bytes long, 1343 together. The
    // negative id shows that ids pass through as signed values.
    return {Frame(4103), Frame(12, {1, 2, 3}), Frame(-7, korvid_test::Counting(296, 5)),
            Frame(0x7FFF, korvid_test::Counting(1020, 9)), Frame(1, {0, 0, 0, 0})};
}

Bytes Stream(const std::vector<Bytes>& messages) {
    Bytes stream;
    for (const auto& m : messages)
        stream.insert(stream.end(), m.begin(), m.end());
    return stream;
}

// Feeds `stream` cut at `cuts` (ascending offsets) and returns the delivered messages. Checks on the
// way that delivered bytes match their size field and that the buffer is clear after each message.
std::vector<Bytes> Feed(CMessageResolver& resolver, const Bytes& stream,
                        const std::vector<std::size_t>& cuts) {
    std::vector<Bytes> delivered;
    std::size_t start = 0;
    auto cut_points = cuts;
    // The stream's end serves as the last cut: no cuts gives one chunk, and cuts {5} on 20 bytes
    // gives 0 to 5 and 5 to 20.
    cut_points.push_back(stream.size());
    for (const std::size_t end : cut_points) {
        const std::span<const std::uint8_t> chunk(stream.data() + start, end - start);
        EXPECT_TRUE(resolver.on_receive(chunk, [&](const Korvid::MessageBytes& message) {
            const auto& bytes = message.Value;
            EXPECT_GE(bytes.size(), 4u);
            // For a 300-byte message the size bytes are 0x2A and 0x01: 42 + 256 = 298, plus the
            // two size bytes themselves.
            EXPECT_EQ(bytes.size(), static_cast<std::size_t>(2 + (bytes[0] | (bytes[1] << 8))));
            // Copied, so that later comparison does not depend on the resolver's buffer, which is
            // cleared between messages.
            delivered.emplace_back(bytes.begin(), bytes.end());
        }));
        // Position 0 means no partial message is pending; with one pending, the buffer rightly
        // holds its bytes.
        if (resolver.current_position() == 0) {
            EXPECT_TRUE(AllZero(resolver.message_buffer()));
        }
        start = end;
    }
    return delivered;
}

TEST(CMessageResolver, WholeStreamInOneChunk) {
    CMessageResolver resolver;
    EXPECT_EQ(Feed(resolver, Stream(SampleMessages()), {}), SampleMessages());
    EXPECT_EQ(resolver.current_position(), 0);
}

TEST(CMessageResolver, OneByteAtATime) {
    CMessageResolver resolver;
    const Bytes stream = Stream(SampleMessages());
    // Cuts at 1 to 1342 turn the 1343-byte stream into single-byte chunks.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < stream.size(); ++i)
        cuts.push_back(i);
    EXPECT_EQ(Feed(resolver, stream, cuts), SampleMessages());
}

TEST(CMessageResolver, EverySplitIntoTwoChunks) {
    const Bytes stream = Stream(SampleMessages());
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        // A fresh resolver for each cut, so state left by one split cannot hide or cause a failure
        // in the next.
        CMessageResolver resolver;
        ASSERT_EQ(Feed(resolver, stream, {cut}), SampleMessages()) << "cut at " << cut;
    }
}

TEST(CMessageResolver, RandomChunkings) {
    const Bytes stream = Stream(SampleMessages());
    // The fixed seed makes a failing run number repeatable with the same standard library.
    std::mt19937 random(1234);
    for (int run = 0; run < 300; ++run) {
        std::vector<std::size_t> cuts;
        std::size_t at = 0;
        for (;;) {
            // Steps of 1 to 40 bytes let a chunk end inside a size field or hold the first two
            // messages at once (11 bytes), while the 1024-byte message needs at least 26 chunks.
            at += std::uniform_int_distribution<std::size_t>(1, 40)(random);
            if (at >= stream.size()) break;
            cuts.push_back(at);
        }
        CMessageResolver resolver;
        ASSERT_EQ(Feed(resolver, stream, cuts), SampleMessages()) << "run " << run;
    }
}

TEST(CMessageResolver, SizeFieldIsReadOnlyWhenBothBytesArrived) {
    CMessageResolver resolver;
    const Bytes message = Frame(5, {9, 9});
    int delivered = 0;
    const auto count = [&](const Korvid::MessageBytes&) { ++delivered; };
    // One byte is half a size field, so message_size stays 0 although the position has moved. The
    // other five bytes then complete the 6-byte message.
    ASSERT_TRUE(resolver.on_receive(std::span(message).first(1), count));
    EXPECT_EQ(resolver.current_position(), 1);
    EXPECT_EQ(resolver.message_size(), 0);
    ASSERT_TRUE(resolver.on_receive(std::span(message).subspan(1), count));
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(resolver.current_position(), 0);
}

TEST(CMessageResolver, LongMessageSplit200And100IsDeliveredOnceWhole) {
    CMessageResolver resolver;
    const Bytes message = Frame(3, korvid_test::Counting(296));
    ASSERT_EQ(message.size(), 300u);
    std::vector<Bytes> delivered;
    const auto keep = [&](const Korvid::MessageBytes& m) {
        delivered.emplace_back(m.Value.begin(), m.Value.end());
    };
    ASSERT_TRUE(resolver.on_receive(std::span(message).first(200), keep));
    EXPECT_TRUE(delivered.empty());
    // The position counts the size field too: 200 bytes received, position 200.
    EXPECT_EQ(resolver.current_position(), 200);
    ASSERT_TRUE(resolver.on_receive(std::span(message).subspan(200), keep));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], message);
    EXPECT_TRUE(AllZero(resolver.message_buffer()));
}

TEST(CMessageResolver, EmptyChunkChangesNothing) {
    CMessageResolver resolver;
    const Bytes message = Frame(5, {1});
    // Three of five bytes complete no message, so the null callback is not called.
    ASSERT_TRUE(resolver.on_receive(std::span(message).first(3), nullptr));
    EXPECT_TRUE(resolver.on_receive({}, nullptr));
    EXPECT_EQ(resolver.current_position(), 3);
}

// low and high are the size field as it arrives, and size is the signed 16-bit value they form:
// 0xFF, 0x03 is 1023, and 0xFF, 0xFF is -1.
struct BadSizeCase {
    const char* name;
    std::uint8_t low;
    std::uint8_t high;
    std::int32_t size;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show raw bytes.
void PrintTo(const BadSizeCase& c, std::ostream* out) {
    *out << c.name;
}

class CMessageResolverBadSize : public testing::TestWithParam<BadSizeCase> {};

// A size field outside 2..1022 cannot be a packet: the resolver refuses it (the connection ends) after
// delivering the good messages before it, and consumes nothing after it.
TEST_P(CMessageResolverBadSize, RefusesTheStream) {
    const auto& param = GetParam();
    const Bytes good = Frame(1, {7});
    // The 1100 filler bytes exceed the largest message, so a refusal cannot come from too little
    // data.
    const Bytes stream = korvid_test::Concat({good, {param.low, param.high}, Bytes(1100, 0x55)});
    // Cut 0 hands over the stream in one call. Cut 6 gives the 5-byte good message and the low
    // byte of the bad size first; that call must still succeed, as half a field cannot be judged.
    for (const std::size_t cut : {std::size_t{0}, good.size() + 1}) {  // also with the bad field split in two
        CMessageResolver resolver;
        std::vector<Bytes> delivered;
        const auto keep = [&](const Korvid::MessageBytes& m) {
            delivered.emplace_back(m.Value.begin(), m.Value.end());
        };
        bool accepted = true;
        if (cut > 0) accepted = resolver.on_receive(std::span(stream).first(cut), keep);
        ASSERT_TRUE(accepted);
        EXPECT_FALSE(resolver.on_receive(std::span(stream).subspan(cut), keep));
        EXPECT_EQ(delivered, std::vector<Bytes>{good});
        // The refused size remains readable after the failure, while the buffer is cleared.
        EXPECT_EQ(resolver.message_size(), param.size);
        EXPECT_TRUE(AllZero(resolver.message_buffer()));
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CMessageResolverBadSize,
    testing::Values(BadSizeCase{"Zero", 0x00, 0x00, 0}, BadSizeCase{"One", 0x01, 0x00, 1},
                    BadSizeCase{"MinusOne", 0xFF, 0xFF, -1}, BadSizeCase{"Lowest", 0x00, 0x80, -32768},
                    BadSizeCase{"OnePastTheBuffer", 0xFF, 0x03, 1023},
                    BadSizeCase{"Highest", 0xFF, 0x7F, 32767}),
    [](const testing::TestParamInfo<BadSizeCase>& info) { return std::string(info.param.name); });

TEST(CMessageResolver, SmallestAndLargestSizesAreAccepted) {
    const Bytes smallest = Frame(2);
    const Bytes largest = Frame(2, Bytes(1020, 0xEE));
    ASSERT_EQ(largest.size(), 1024u);
    CMessageResolver resolver;
    // The small message after the largest shows that a completely filled buffer is reset
    // correctly.
    EXPECT_EQ(Feed(resolver, korvid_test::Concat({smallest, largest, smallest}), {}),
              (std::vector<Bytes>{smallest, largest, smallest}));
}

}  // namespace
