// The lobby's question whether a running match still keeps the held seat, against a stand-in match
// server: asked only with a token of the server set now, answered once, and a seat that no longer waits
// forgotten.
#include "net/SeatProbe.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "net/CRankTitle.h"
#include "profile/PlayDataManager.h"
#include "protocol/ProtocolExtensions.h"
#include "support/NetScene.h"

namespace {

using net_test::NetScene;
using net_test::Payload;

const std::string kToken = "00112233445566778899aabbccddeeff";

// What a test sees of the probe. It has to stay in place while frames run, since the callback
// counts through a pointer to `offered`.
struct Probed {
    SeatProbe* probe = nullptr;
    int offered = 0;
};

// Sets the callback before any frame has run, so even an answer in the first frames is counted.
void AddProbe(NetScene& scene, Probed& out) {
    engine::Scene::BuildScope scope(scene.engine().scene());
    out.probe = &scene.engine().scene().CreateGameObject("SeatProbe").AddComponent<SeatProbe>();
    int* offered = &out.offered;
    out.probe->on_waiting = [offered] { ++*offered; };
}

class SeatProbeAnswer : public testing::TestWithParam<bool> {};

TEST_P(SeatProbeAnswer, TheHeldTokenIsAskedAboutAndTheAnswerKeepsOrForgetsIt) {
    const bool waiting = GetParam();
    NetScene scene;
    // The address has to be the one NetScene set for the match server; with another one the probe
    // asks nothing, as the last test shows.
    scene.data().SetHeldSeat(kToken, "127.0.0.1:" + std::to_string(scene.server().port()));
    Probed probed;
    AddProbe(scene, probed);
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.server().ReceivedCount() > 0; }, 300));
    const auto received = scene.server().Received();
    // No CRankTitle is in this scene, so NetScene sends no markers and the count is exact.
    ASSERT_EQ(received.size(), 1u) << "the question alone: no version check, no lobby";
    EXPECT_EQ(net_test::IdOf(received[0]), protocol_ext::kSeatQuery);
    // The int16 1, then the token behind its int16 byte count: 2 + 2 + 32 = 36 bytes.
    EXPECT_EQ(net_test::PayloadOf(received[0]), Payload(std::int16_t{1}, std::string_view(kToken)));
    EXPECT_EQ(probed.probe->answer(), SeatProbe::Answer::None);

    // The bytes 1, 0 are the int16 1 in little-endian order, as at the start of the question; the
    // last byte is 1 for a waiting seat and 0 otherwise.
    ASSERT_TRUE(scene.server().Send(protocol_ext::kSeatState, {1, 0, static_cast<uint8_t>(waiting ? 1 : 0)}));
    ASSERT_TRUE(scene.FramesUntil([&] { return probed.probe->answer() != SeatProbe::Answer::None; }, 300));
    EXPECT_EQ(probed.probe->answer(), waiting ? SeatProbe::Answer::Waiting : SeatProbe::Answer::NotWaiting);
    EXPECT_EQ(probed.offered, waiting ? 1 : 0);
    // Only a waiting seat keeps its token; the other answer clears it from the player's data.
    EXPECT_EQ(scene.data().GetHeldSeat().has_value(), waiting);
    // The short connection is closed once answered.
    EXPECT_TRUE(scene.FramesUntil([&] { return scene.server().Disconnects() == 1; }, 300));
}

INSTANTIATE_TEST_SUITE_P(WaitingOrNot, SeatProbeAnswer, testing::Bool());

TEST(SeatProbe, NothingIsAskedWithoutATokenOrWithOneOfAnotherServer) {
    for (const bool other_server : {false, true}) {
        SCOPED_TRACE(other_server ? "a token of another match server" : "no token");
        NetScene scene;
        if (other_server) scene.data().SetHeldSeat(kToken, "elsewhere.example:34200");
        Probed probed;
        AddProbe(scene, probed);
        // There is no event to wait for when nothing should happen, so a fixed number of frames
        // gives the probe its chance to ask.
        scene.Frames(30);
        EXPECT_FALSE(probed.probe->asked());
        EXPECT_EQ(scene.server().Connections(), 0);
        EXPECT_EQ(scene.data().GetHeldSeat().has_value(), other_server) << "kept for its own server";
    }
}

}  // namespace
