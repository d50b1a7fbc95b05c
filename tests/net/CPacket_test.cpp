/*
 * Checks the wire format of CPacket by building packets field by field, reading received ones back
 * and driving both directions past their limits. A message is a two-byte size, a two-byte protocol
 * id and then the fields, all little-endian; the size counts what follows it. Tables of cases
 * cover the encodings and the failing reads, and single tests cover reuse, copying and the
 * 1024-byte limit. Outgoing packets go through create, the pushes, record_size and destroy, in
 * that order.
 */
#include "net/korvid/CPacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "net/korvid/CPacketBufferManager.h"
#include "support/Frames.h"

namespace {

using Korvid::CPacket;
using korvid_test::Bytes;

// Copies the written bytes, so the result stays valid after the packet is destroyed and handed out
// again.
Bytes Written(const CPacket& packet) {
    return Bytes(packet.written().begin(), packet.written().end());
}

// What follows the size field and protocol id of a packet built with `build`.
Bytes PayloadOf(const std::function<void(CPacket&)>& build) {
    // push("abc") gives 07 00 01 00 03 00 61 62 63; the first four bytes, size 7 and protocol id
    // 1, are then cut off. `build` must leave that header in place.
    auto packet = CPacket::create(1);
    build(*packet);
    packet->record_size();
    Bytes all = Written(*packet);
    CPacket::destroy(packet);
    return Bytes(all.begin() + 4, all.end());
}

struct PushCase {
    const char* name;
    std::function<void(CPacket&)> build;
    Bytes payload;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PushCase; without it a failing case would be shown as a dump of raw bytes.
void PrintTo(const PushCase& c, std::ostream* out) {
    *out << c.name;
}

class CPacketPush : public testing::TestWithParam<PushCase> {};

TEST_P(CPacketPush, WritesLittleEndianFields) {
    EXPECT_EQ(PayloadOf(GetParam().build), GetParam().payload);
}

// A text starts with a two-byte count of bytes, not characters: the two Hangul syllables take
// three bytes each, so the count is 6. Negative numbers are two's complement: -10 is 0xFFFFFFF6
// and goes out as F6 FF FF FF.
INSTANTIATE_TEST_SUITE_P(
    Fields, CPacketPush,
    testing::Values(
        PushCase{"Text", [](CPacket& p) { p.push("abc"); }, {0x03, 0x00, 0x61, 0x62, 0x63}},
        PushCase{"EmptyText", [](CPacket& p) { p.push(std::string()); }, {0x00, 0x00}},
        PushCase{"HangulCountsBytes",
                 [](CPacket& p) { p.push("\xED\x95\x9C\xEA\xB8\x80"); },
                 {0x06, 0x00, 0xED, 0x95, 0x9C, 0xEA, 0xB8, 0x80}},
        PushCase{"NegativeInt32", [](CPacket& p) { p.push(std::int32_t{-10}); }, {0xF6, 0xFF, 0xFF, 0xFF}},
        PushCase{"Int32", [](CPacket& p) { p.push(std::int32_t{0x12345678}); }, {0x78, 0x56, 0x34, 0x12}},
        PushCase{"Int16", [](CPacket& p) { p.push_int16(0x1234); }, {0x34, 0x12}},
        PushCase{"NegativeInt16", [](CPacket& p) { p.push(std::int16_t{-2}); }, {0xFE, 0xFF}},
        PushCase{"Byte", [](CPacket& p) { p.push(std::uint8_t{0xAB}); }, {0xAB}},
        PushCase{"FieldsInOrder",
                 [](CPacket& p) {
                     // The argument's type picks the field width, so the literals are typed: a
                     // plain 7 would be pushed as four bytes. Nothing is padded: 1 + (2 + 1) + 2 =
                     // 6 bytes.
                     p.push(std::uint8_t{7});
                     p.push("x");
                     p.push(std::int16_t{-1});
                 },
                 {0x07, 0x01, 0x00, 0x78, 0xFF, 0xFF}}),
    [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// The size is 2 because it covers the id but not itself. 4103 is 0x1007, low byte first 07 10.
TEST(CPacket, ProtocolWithoutPayloadIsFourBytes) {
    auto packet = CPacket::create(4103);
    EXPECT_EQ(packet->position(), 4);
    EXPECT_EQ(packet->protocol_id(), 4103);
    packet->record_size();
    EXPECT_EQ(Written(*packet), (Bytes{0x02, 0x00, 0x07, 0x10}));
    CPacket::destroy(packet);
}

// The size is the position less the size field, 9 - 2 = 7. If writing it moved the position, the
// next push would land in the wrong place.
TEST(CPacket, RecordSizeWritesLengthWithoutMovingPosition) {
    auto packet = CPacket::create(1);
    packet->push(std::int32_t{0});
    packet->push(std::uint8_t{0});
    ASSERT_EQ(packet->position(), 9);
    packet->record_size();
    EXPECT_EQ(packet->buffer()[0], 0x07);
    EXPECT_EQ(packet->buffer()[1], 0x00);
    EXPECT_EQ(packet->position(), 9);
    CPacket::destroy(packet);
}

TEST(CPacket, ReusedPacketStartsOverWithItsNewProtocol) {
    Korvid::CPacketBufferManager::initialize(4);
    auto first = CPacket::create(100);
    first->push(std::string(300, 'z'));
    // Kept only to compare addresses, since the handle itself is given up on the next line.
    const CPacket* used = first.get();
    CPacket::destroy(std::move(first));

    auto again = CPacket::create(7);
    // Without the same packet coming back, the checks below would say nothing about the 300 bytes
    // it held before.
    ASSERT_EQ(again.get(), used);
    EXPECT_EQ(again->position(), 4);
    EXPECT_EQ(again->protocol_id(), 7);
    again->record_size();
    EXPECT_EQ(Written(*again), (Bytes{0x02, 0x00, 0x07, 0x00}));
    CPacket::destroy(again);
}

TEST(CPacket, ReceivedPacketReadsBackEveryField) {
    auto sent = CPacket::create(-300);
    sent->push(std::uint8_t{200});
    sent->push(std::int16_t{-12345});
    sent->push(std::int32_t{-2000000000});
    sent->push("\xED\x95\x9C\xEA\xB8\x80 ok");
    sent->push(std::string());
    sent->record_size();

    CPacket received(sent->written(), {});
    // Reading starts behind the size field, so the protocol id is the first thing popped.
    EXPECT_EQ(received.position(), 2);
    EXPECT_EQ(received.pop_protocol_id(), -300);
    EXPECT_EQ(received.pop_byte(), 200);
    EXPECT_EQ(received.pop_int16(), -12345);
    EXPECT_EQ(received.pop_int32(), -2000000000);
    EXPECT_EQ(received.pop_string(), "\xED\x95\x9C\xEA\xB8\x80 ok");
    EXPECT_EQ(received.pop_string(), "");
    EXPECT_TRUE(received.ok());
    // Both ends stand at 4 + 1 + 2 + 4 + (2 + 9) + 2 = 24: every pop consumed just what its push
    // wrote.
    EXPECT_EQ(received.position(), sent->position());
    CPacket::destroy(sent);
}

struct ReadCase {
    const char* name;
    Bytes message;  // size field included
    // Pops in order; the last one (and only it) is expected to fail.
    std::function<void(CPacket&)> read_ok;
    std::function<void(CPacket&)> read_failing;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class CPacketCheckedRead : public testing::TestWithParam<ReadCase> {};

// A pop past the announced end, or a string count that is negative or too long, fails: it returns 0 or
// "", the packet stays failed, and every later pop returns 0 too.
TEST_P(CPacketCheckedRead, FailsAtTheEndOfTheMessage) {
    CPacket packet(GetParam().message, {});
    GetParam().read_ok(packet);
    // Shows that the failure below comes from the last pop and not from an earlier one.
    ASSERT_TRUE(packet.ok());
    GetParam().read_failing(packet);
    EXPECT_FALSE(packet.ok());
    // A failed read and a refused push are told apart: both clear ok(), but only the push sets
    // overflowed().
    EXPECT_FALSE(packet.overflowed());
    // A byte may still be left here. In Int16WithOneByteLeft it is 7, yet pop_byte returns 0,
    // because the failure sticks.
    EXPECT_EQ(packet.pop_byte(), 0);
    EXPECT_EQ(packet.pop_int16(), 0);
    EXPECT_EQ(packet.pop_int32(), 0);
    EXPECT_EQ(packet.pop_string(), "");
    EXPECT_FALSE(packet.ok());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CPacketCheckedRead,
    testing::Values(
        ReadCase{"ByteAfterProtocolOnly", korvid_test::Frame(9),
                 [](CPacket& p) { EXPECT_EQ(p.pop_protocol_id(), 9); },
                 [](CPacket& p) { EXPECT_EQ(p.pop_byte(), 0); }},
        ReadCase{"Int32WithThreeBytesLeft", korvid_test::Frame(9, {1, 2, 3}),
                 [](CPacket& p) { p.pop_protocol_id(); }, [](CPacket& p) { EXPECT_EQ(p.pop_int32(), 0); }},
        ReadCase{"Int16WithOneByteLeft", korvid_test::Frame(9, {5, 6, 7}),
                 [](CPacket& p) {
                     // 05 06 reads as 0x0605 and leaves the single byte 07, half of what the next
                     // pop needs.
                     p.pop_protocol_id();
                     EXPECT_EQ(p.pop_int16(), 0x0605);
                 },
                 [](CPacket& p) { EXPECT_EQ(p.pop_int16(), 0); }},
        ReadCase{"NegativeStringCount", korvid_test::Frame(9, {0xFF, 0xFF, 'a', 'b'}),
                 [](CPacket& p) { p.pop_protocol_id(); }, [](CPacket& p) { EXPECT_EQ(p.pop_string(), ""); }},
        ReadCase{"StringCountPastTheMessage", korvid_test::Frame(9, {0x05, 0x00, 'a', 'b', 'c'}),
                 [](CPacket& p) { p.pop_protocol_id(); }, [](CPacket& p) { EXPECT_EQ(p.pop_string(), ""); }},
        // Bytes after the announced message (here the start of a next one) are not part of it.
        ReadCase{"BytesBeyondTheSizeField",
                 korvid_test::Concat({korvid_test::Frame(9, {1}), {0x10, 0x20, 0x30, 0x40}}),
                 [](CPacket& p) {
                     // The size field says 3, for the id and one byte, so reading ends at offset 5
                     // although four more bytes were passed in.
                     p.pop_protocol_id();
                     EXPECT_EQ(p.pop_byte(), 1);
                 },
                 [](CPacket& p) { EXPECT_EQ(p.pop_byte(), 0); }},
        // A size field larger than the buffer is held to the buffer's 1024 bytes.
        ReadCase{"HugeSizeFieldStopsAtTheBuffer", korvid_test::Concat({{0xFF, 0x7F}, Bytes(2000, 0x41)}),
                 [](CPacket& p) {
                     // The id ends at offset 4, and 255 four-byte pops take the position to 4 +
                     // 1020 = 1024, the end of the buffer.
                     p.pop_protocol_id();
                     for (int i = 0; i < 255; ++i)
                         p.pop_int32();
                 },
                 [](CPacket& p) { EXPECT_EQ(p.pop_int32(), 0); }},
        ReadCase{"FewerBytesThanAnnounced", Bytes{0x0A, 0x00, 0x09, 0x00, 0x01},
                 [](CPacket& p) {
                     // The size field announces 10 bytes but only 3 follow it, the id and one
                     // byte, so the bytes received set the end here.
                     p.pop_protocol_id();
                     p.pop_byte();
                 },
                 [](CPacket& p) { EXPECT_EQ(p.pop_byte(), 0); }},
        ReadCase{"NegativeSizeField", Bytes{0xFE, 0xFF, 0x09, 0x00}, [](CPacket&) {},
                 [](CPacket& p) { EXPECT_EQ(p.pop_protocol_id(), 0); }},
        ReadCase{"NoSizeField", Bytes{0x02}, [](CPacket&) {},
                 [](CPacket& p) { EXPECT_EQ(p.pop_protocol_id(), 0); }}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(CPacket, LargestMessageReadsToItsLastByte) {
    // 2 + 2 + 1020 = 1024 bytes, the most a packet holds.
    const Bytes message = korvid_test::Frame(3, korvid_test::Counting(1020));
    CPacket packet(message, {});
    packet.pop_protocol_id();
    for (int i = 0; i < 1019; ++i)
        packet.pop_byte();
    // 1019 does not fit in a byte; its low eight bits are 251.
    EXPECT_EQ(packet.pop_byte(), static_cast<std::uint8_t>(1019));
    EXPECT_TRUE(packet.ok());
    packet.pop_byte();
    EXPECT_FALSE(packet.ok());
}

TEST(CPacket, PopFieldsReadsEveryFieldOrReportsTheFailure) {
    const Bytes message = korvid_test::Frame(5, {0x2A, 0x02, 0x00, 'h', 'i', 0x10, 0x00});
    {
        CPacket packet(message, {});
        std::int16_t protocol = 0;
        std::uint8_t kind = 0;
        std::string text;
        std::int16_t count = 0;
        EXPECT_TRUE(packet.pop_fields(protocol, kind, text, count));
        EXPECT_EQ(protocol, 5);
        EXPECT_EQ(kind, 0x2A);
        EXPECT_EQ(text, "hi");
        EXPECT_EQ(count, 16);
    }
    {
        CPacket packet(message, {});
        std::int16_t protocol = 0;
        std::uint8_t kind = 0;
        std::string text;
        // Starts at 7 to show that the failing pop stores 0. Only 10 00 is left, two bytes for a
        // field of four.
        std::int32_t too_wide = 7;
        EXPECT_FALSE(packet.pop_fields(protocol, kind, text, too_wide));
        EXPECT_EQ(too_wide, 0);
    }
}

TEST(CPacket, PushPastTheBufferIsRefusedAndMarked) {
    auto packet = CPacket::create(1);
    packet->push(std::string(1018, 'a'));  // 4 + 2 + 1018 = 1024: exactly full
    ASSERT_FALSE(packet->overflowed());
    ASSERT_EQ(packet->position(), 1024);

    packet->push(std::uint8_t{1});
    EXPECT_TRUE(packet->overflowed());
    EXPECT_FALSE(packet->ok());
    EXPECT_EQ(packet->position(), 1024);

    // set_protocol starts a clean message.
    packet->set_protocol(2);
    // The overflow mark would otherwise outlive the message it belongs to and block the pushes of
    // the next one.
    EXPECT_FALSE(packet->overflowed());
    EXPECT_EQ(packet->position(), 4);
    CPacket::destroy(packet);
}

TEST(CPacket, AfterARefusedPushNoLaterFieldIsWritten) {
    CPacket packet;
    packet.set_protocol(1);
    packet.push(std::string(1000, 'a'));
    // 4 + 2 + 1000 = 1006, which leaves 18 bytes: too few for the 102 of the next text, enough for
    // the single byte after it.
    const std::int32_t before = packet.position();
    packet.push(std::string(100, 'b'));  // does not fit: neither count nor bytes are written
    packet.push(std::uint8_t{9});        // would fit, but the message is already broken
    EXPECT_TRUE(packet.overflowed());
    EXPECT_EQ(packet.position(), before);
    // The position alone would not show a stray write, so the byte right behind it is checked as
    // well.
    EXPECT_EQ(packet.buffer()[before], 0);
}

TEST(CPacket, CopyToTakesProtocolBufferPositionAndOverflow) {
    auto source = CPacket::create(77);
    source->push(std::int32_t{123456});
    CPacket target;
    // Gives the target more content than the source's 8 bytes, and a position that copy_to has to
    // move back.
    target.push(std::string(50, 'q'));
    source->copy_to(target);
    EXPECT_EQ(target.protocol_id(), 77);
    EXPECT_EQ(target.position(), source->position());
    EXPECT_EQ(target.buffer(), source->buffer());
    EXPECT_FALSE(target.overflowed());

    // 2000 bytes cannot fit, so the source is marked, and the mark has to travel with the copy.
    source->push(std::string(2000, 'x'));
    source->copy_to(target);
    EXPECT_TRUE(target.overflowed());
    CPacket::destroy(source);
}

}  // namespace
