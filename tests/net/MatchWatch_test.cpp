// A game watching another pair's match from the battle scene, against a stand-in match server, when the
// match ends for it: decided, stopped by the server (WATCH_END "stopped"), or cut off with no WATCH_END
// at all. A match that ended without a result says why over the battle and leaves the same words for the
// main menu; none tries to reconnect (a watcher has no seat), and each goes back to the lobby.
#include "net/MatchWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "battle/MainBattleManager.h"
#include "battle/rules/MatchHistory.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "net/CRankTitle.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"
#include "shell/LobbyNotice.h"
#include "support/NetScene.h"
#include "support/WireFields.h"

namespace {

using net_test::Bytes;
using net_test::I16;
using net_test::I32;
using net_test::Id;
using net_test::NetScene;
using net_test::Payload;
using net_test::U8;

// Ana and Rival's match as far as its opening list: Ana's warrior acts first.
std::string OpenedMatch() {
    history::MatchHistory match;
    match.seats[0] = {"Ana", 4242, 2, {{HEROTYPE::HUMAN_WARRIOR, 0}}};
    match.seats[1] = {"Rival", 77, 4, {{HEROTYPE::ORC_WARRIOR, 1}}};
    history::Step list;
    list.kind = history::StepKind::TurnList;
    list.entries = {{1, static_cast<uint8_t>(ToInt(HEROTYPE::HUMAN_WARRIOR)), 0, 100},
                    {2, static_cast<uint8_t>(ToInt(HEROTYPE::ORC_WARRIOR)), 1, 20}};
    match.steps = {list};
    return history::Encode(match);
}

struct Ending {
    const char* name;
    std::function<bool(NetScene&)> end;
    bool told;  // the player is told the match was cut short
};

TEST(MatchWatchEnd, AMatchEndedWithoutAResultSaysWhyAndGoesBackToTheLobbyWithoutReconnecting) {
    const auto watch_end = [](uint8_t how) {
        return [how](NetScene& scene) {
            return scene.Deliver(protocol_ext::kWatchEnd, Payload(I16(1), U8(how)));
        };
    };
    const std::vector<Ending> endings = {
        {"decided", watch_end(0), false},
        {"stopped by the server", watch_end(1), true},
        {"connection lost",
         [](NetScene& scene) {
             scene.StopSync();
             scene.server().CloseClient();
             return scene.FramesUntil([&] { return scene.Disconnections() > 0; });
         },
         true},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        NetScene scene(true, true);
        ASSERT_TRUE(scene.Connect() && scene.FramesUntil([&] { return !scene.Sent().empty(); }, 200) &&
                    scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1}));
        MatchWatch* watch = scene.RankTitle().gameObject().GetComponent<MatchWatch>();
        ASSERT_NE(watch, nullptr);
        std::optional<std::string> went_to;
        watch->changeScene = [&](const std::string& name) {
            went_to = name;
            return true;
        };
        watch->Ask(5);
        ASSERT_TRUE(scene.Deliver(protocol_ext::kWatchResult, Payload(I16(1), U8(0))));
        const std::string history = OpenedMatch();
        Bytes part = Payload(I16(1), U8(1), I32(static_cast<int>(history.size())));
        part.insert(part.end(), history.begin(), history.end());
        ASSERT_TRUE(scene.Deliver(protocol_ext::kHistoryPart, part));
        ASSERT_TRUE(
            scene.FramesUntil([&] { return MainBattleManager::current->GetPlayingHero() != nullptr; }, 30));
        ASSERT_EQ(watch->phase(), MatchWatch::Phase::Watching);
        const int connections = scene.server().Connections();

        ASSERT_TRUE(ending.end(scene));
        ASSERT_TRUE(scene.FramesUntil([&] { return went_to.has_value(); }, 300));
        EXPECT_EQ(*went_to, "1.Lobby");
        EXPECT_EQ(scene.server().Connections(), connections) << "a watcher tries no reconnection";
        const engine::GameObject* status = scene.engine().scene().Find("MatchStatus");
        ASSERT_NE(status, nullptr);
        const std::string shown = status->GetComponent<engine::Text>()->text;
        const LobbyNotice* left = scene.engine().FindService<LobbyNotice>();
        if (ending.told) {
            EXPECT_EQ(shown, DeviceCaption(ShellCaption::WatchStopped));
            ASSERT_TRUE(left && left->pending);
            EXPECT_EQ(*left->pending, ShellCaption::WatchStopped);
        } else {
            EXPECT_NE(shown, DeviceCaption(ShellCaption::WatchStopped));
            EXPECT_FALSE(left && left->pending);
        }
    }
}

}  // namespace
