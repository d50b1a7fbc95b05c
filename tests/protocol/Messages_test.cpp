#include "protocol/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One sample of every message, each field set to a value unlike its default, so that a field the
// writer skips or the reader drops shows as a difference.
protocol::AllMessages Samples() {
    using namespace protocol;
    const std::string korean = "\xed\x86\xa0\xeb\xa0\x8c";  // two Hangul syllables
    return {
        LobbyVersionCheck{4096},
        MatchVersionCheck{4096, "Aria", 3, 17, 40, 22, 123456},
        RoomWaiting{77, {{1, 0}, {5, 4}, {17, 8}}},
        FingerMove{1, 1, 4},
        TurnSkip{},
        DeathReport{2, 6},
        BuyItem{30},
        ExitUser{},
        SerialRequest{},
        MyRankRequest{1234},
        EndGameReport{99, korean, -10},
        RankListRequest{99, 25},
        FriendInvite{31337},
        ChatSay{"hello " + korean},
        Emoticon{7},
        EndGameId{1, 424242},
        RejoinRequest{1, "c0ffee"},
        SeatQuery{1, "c0ffee"},
        VersionResult{1},
        RoomConnected{2, "Borin", 4, {{3, 1}, {9, 2}}},
        FriendInvitation{5555, "Cale"},
        TurnHeroList{{{1, 3, 0, 100}, {2, 9, 8, -5}, {1, 17, 4, 32000}}, 3},
        LobbyUserList{{{"Dax", 2, 10}, {korean, 0, -1}}},
        ChatLine{"Eve", "gg", 5},
        SerialAssigned{8080},
        RankLists{{{"Top", 900}, {"Second", 800}},
                  OwnRanking{20, {"Me", 120}, {{"Above", 130}, {"Next", 140}}}},
        MyRank{21, 120, 40, 22, 3},
        EndGameResult{1, 2, 25},
        ServerVersion{1, 4097},
        SeatToken{1, "0f3a9c"},
        RejoinResult{2, 0, 2, 4500, 18000},
        HistoryPart{1, 1, {{'N'}, {0}, {0xff}, {0x80}}},
        OpponentSeat{1, 1, 57},
        WatchRequest{1, 77},
        PlayingList{1, {{"Ari", 3, 901}, {korean, 0, 901}}},
        WatchResult{1, 2},
        WatchEnd{1, 1},
        WatcherCount{1, 20},
        SeatState{1, 1},
    };
}

// The same bytes with the size field saying how many follow it.
Bytes Framed(Bytes bytes) {
    const auto size = static_cast<uint16_t>(bytes.size() - 2);
    bytes[0] = static_cast<uint8_t>(size);
    bytes[1] = static_cast<uint8_t>(size >> 8);
    return bytes;
}

template <typename Message>
void CheckOne(const Message& sample) {
    SCOPED_TRACE(::testing::Message() << "message id " << Message::kId);
    const Bytes bytes = protocol::Encode(sample);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), static_cast<uint16_t>(Message::kId));
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), bytes.size() - 2);

    const auto back = protocol::Decode<Message>(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sample);

    // Built through the pool the same bytes come out.
    auto pooled = protocol::Build(sample);
    pooled->record_size();
    EXPECT_EQ(Bytes(pooled->written().begin(), pooled->written().end()), bytes);
    Korvid::CPacket::destroy(std::move(pooled));

    // Every shorter message misses a field.
    for (std::size_t cut = 4; cut < bytes.size(); ++cut)
        EXPECT_FALSE(protocol::Decode<Message>(Framed(Bytes(bytes.begin(), bytes.begin() + cut))))
            << "cut to " << cut << " bytes";

    // A byte past the last field: refused, unless later versions may append fields.
    Bytes longer = bytes;
    longer.push_back(0x5A);
    const auto grown = protocol::Decode<Message>(Framed(longer));
    if (protocol::MayGrow<Message>()) {
        ASSERT_TRUE(grown.has_value());
        EXPECT_EQ(*grown, sample);
    } else {
        EXPECT_FALSE(grown.has_value());
    }
}

TEST(WireMessages, EveryMessageRoundTripsAndEveryDamagedFormIsRefused) {
    std::apply([](const auto&... sample) { (CheckOne(sample), ...); }, Samples());
}

TEST(WireMessages, EveryHandledIdHasALayout) {
    std::vector<int16_t> described;
    std::apply(
        [&](const auto&... sample) { (described.push_back(std::decay_t<decltype(sample)>::kId), ...); },
        Samples());
    const auto has = [&](int16_t id) {
        return std::find(described.begin(), described.end(), id) != described.end();
    };
    for (int16_t id = ToProtocolId(PROTOCOL::ROOM_CONNECTED_REQ); id < ToProtocolId(PROTOCOL::END); ++id)
        if (id != ToProtocolId(PROTOCOL::REWARD_REQ)) {
            EXPECT_TRUE(has(id)) << "protocol " << id;
        }
    EXPECT_TRUE(has(ToProtocolId(PROTOCOL::PROGRAM_VER_REQ)));
}

// Bytes as the game has always sent them.
TEST(WireMessages, KnownMessagesKeepTheirBytes) {
    struct Case {
        const char* what;
        Bytes encoded;
        Bytes expected;
    };
    const Case cases[] = {
        {"MY_RANK_REQ 1234",
         protocol::Encode(protocol::MyRankRequest{1234}),
         {0x06, 0x00, 0x0F, 0x10, 0xD2, 0x04, 0x00, 0x00}},
        {"FINGER_MOVE_REQ 1 1 4",
         protocol::Encode(protocol::FingerMove{1, 1, 4}),
         {0x05, 0x00, 0x02, 0x10, 0x01, 0x01, 0x04}},
        {"FIRST_SN_REQ", protocol::Encode(protocol::SerialRequest{}), {0x02, 0x00, 0x0B, 0x10}},
        {"PROGRAM_VER_REQ lobby",
         protocol::Encode(protocol::LobbyVersionCheck{}),
         {0x04, 0x00, 0x00, 0x00, 0x00, 0x10}},
        {"END_GAME_REQ",
         protocol::Encode(protocol::EndGameReport{7, "ab", 25}),
         {0x0E, 0x00, 0x0C, 0x10, 0x07, 0x00, 0x00, 0x00, 0x02, 0x00, 'a', 'b', 0x19, 0x00, 0x00, 0x00}},
        {"RANK_LIST_REQ unranked",
         protocol::Encode(protocol::RankLists{{{"x", 1}}, std::nullopt}),
         {0x0E, 0x00, 0x0D, 0x10, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 'x', 0x01, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.encoded, c.expected) << c.what;
}

TEST(WireMessages, ReaderRefusesValuesOutsideTheirLimits) {
    struct Case {
        const char* what;
        bool read;
    };
    // A count that is negative, or larger than the entries that follow.
    const Bytes negative_users = {0x06, 0x00, 0x09, 0x10, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes count_past_end = {0x07, 0x00, 0x01, 0x10, 0x01, 0x00, 0x00, 0x00, 0x09};
    // A text whose count runs past the message.
    const Bytes long_text = {0x06, 0x00, 0x0A, 0x10, 0x10, 0x00, 'h', 'i'};
    // An extension of a version older than the first.
    const Bytes old_version = protocol::Encode(protocol::EndGameResult{0, 0, 25});
    // A ranking flag other than 1 carries no own part.
    const Bytes flag_two = {0x07, 0x00, 0x0D, 0x10, 0x00, 0x00, 0x00, 0x00, 0x02};
    const Case cases[] = {
        {"negative user count", protocol::Decode<protocol::LobbyUserList>(negative_users).has_value()},
        {"roster count past the end", protocol::Decode<protocol::RoomConnected>(count_past_end).has_value()},
        {"text past the end", protocol::Decode<protocol::ChatSay>(long_text).has_value()},
        {"extension version 0", protocol::Decode<protocol::EndGameResult>(old_version).has_value()},
        {"another id",
         protocol::Decode<protocol::FingerMove>(protocol::Encode(protocol::BuyItem{1})).has_value()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.read) << c.what;
    const auto flagged = protocol::Decode<protocol::RankLists>(flag_two);
    ASSERT_TRUE(flagged.has_value());
    EXPECT_FALSE(flagged->own.has_value());
}

// The rejoin answer as its first version laid it out.
struct FirstRejoinResult {
    static constexpr int16_t kId = protocol_ext::kRejoinResult;
    static constexpr bool kMayGrow = true;
    int16_t version = 1;
    uint8_t outcome = 0;
    uint8_t usernum = 0;
    static constexpr auto Fields() {
        return std::tuple{protocol::Member(&FirstRejoinResult::version, {1, INT16_MAX}),
                          protocol::Member(&FirstRejoinResult::outcome),
                          protocol::Member(&FirstRejoinResult::usernum)};
    }
};

// A field a later version appended: the answer of a server of the first version (without it) still
// reads, with the field at its default, and a reader of the first version reads the new answer.
TEST(WireMessages, AnExtensionsLaterFieldsAreReadOnlyFromTheVersionThatAddedThem) {
    const Bytes first = protocol::Encode(FirstRejoinResult{1, 0, 2});
    EXPECT_EQ(first, protocol::Encode(protocol::RejoinResult{1, 0, 2, 4500, 18000}))
        << "a version 1 answer leaves the later fields out";
    const auto read = protocol::Decode<protocol::RejoinResult>(first);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (protocol::RejoinResult{1, 0, 2, 0, 0}));

    const auto old_reader =
        protocol::Decode<FirstRejoinResult>(protocol::Encode(protocol::RejoinResult{2, 0, 1, 7, 9}));
    ASSERT_TRUE(old_reader.has_value());
    EXPECT_EQ(old_reader->version, 2);
    EXPECT_EQ(old_reader->usernum, 1);
}

}  // namespace
