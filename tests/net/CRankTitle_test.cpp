/*
 * Tests CRankTitle by letting a loopback server answer it in a simulated scene, and checks what
 * each message changes in the profile, the windows, the match and the log. A lobby test builds a
 * NetScene, adds the title, connects and delivers payloads; many first wait for the version check,
 * because later traffic follows from its answer. Battle tests use OnlineBattle, whose constructor
 * has already connected, passed the version check and collected the receivers. RankList,
 * MatchFound and TurnList build the longer payloads field by field in wire order.
 */
#include "net/CRankTitle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/ItemTable.h"
#include "net/CKorvidVantorService.h"
#include "net/CNetworkManager.h"
#include "net/CPacketSender.h"
#include "net/GameResultWindow.h"
#include "net/NetSettings.h"
#include "net/ResultIDBox.h"
#include "net/korvid/CKorvidEventManager.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"
#include "shell/BattleFindLobby.h"
#include "shell/BeginMenu.h"
#include "shell/FindFriendWindow.h"
#include "shell/MultiChattingUI.h"
#include "shell/MultiLobbyUserUI.h"
#include "shell/RankingWindowManager.h"
#include "support/NetScene.h"
#include "support/WireFields.h"

namespace {

using net_test::Bytes;
using net_test::NetScene;
using net_test::Payload;

using net_test::I16;
using net_test::I32;
using net_test::Id;
using net_test::Only;
using net_test::U8;
using net_test::Wire;

// Length 4, id 0, then the 16-bit value 0x1000, little-endian throughout. It is the frame that the
// lobby sends as its version check; the battle scene sends a longer one with the profile.
const Bytes kLobbyVersionRequest = {0x04, 0x00, 0x00, 0x00, 0x00, 0x10};

// Runs frames until the version check has gone out; the messages sent so far are then exactly it.
bool UntilVersionCheck(NetScene& scene) {
    // Any sent message ends the wait, so call this before the scene has sent anything else. The
    // limit of 200 frames leaves room for the delay of one and a half seconds: at 1/30 of a second
    // per frame that is 45 frames.
    return scene.FramesUntil([&] { return !scene.Sent().empty(); }, 200);
}

// An xdg-open of the test's own first on PATH: it writes how many arguments it got and each one.
class FakeOpener {
  public:
    FakeOpener() {
        {
            // The inner block closes the stream before the script can be run. Without that its
            // text might still be in the buffer, and Linux refuses to execute a file that is open
            // for writing. The script writes to a .part file and renames it, so the record appears
            // only when it is complete and Arguments() never reads half of it.
            std::ofstream out(bin_ / "xdg-open");
            out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << Record().string() << ".part'\nmv '"
                << Record().string() << ".part' '" << Record().string() << "'\n";
        }
        // A file created through a stream has no execute permission, and a search along PATH
        // passes over files that cannot be executed.
        std::filesystem::permissions(bin_ / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        saved_ = path ? path : "";
        // The folder goes in front of the old value instead of replacing it, because the script
        // itself still needs mv from the usual folders. The old value was copied to saved_
        // beforehand, since setenv may invalidate the pointer that getenv returned.
        setenv("PATH", (bin_.Path().string() + ":" + saved_).c_str(), 1);
    }
    // Members are destroyed after this body, so PATH has stopped naming the folder by the time
    // bin_ goes. Tests declare the opener before the scene, which makes the scene go first while
    // the opener is still in place.
    ~FakeOpener() { setenv("PATH", saved_.c_str(), 1); }
    std::filesystem::path Record() const { return bin_ / "opened"; }
    std::filesystem::path Folder() const { return bin_.Path(); }
    // The arguments of the one call, once it has been made.
    std::optional<std::vector<std::string>> Arguments() const {
        if (!korvid_test::WaitUntil([&] { return std::filesystem::exists(Record()); })) return std::nullopt;
        std::ifstream in(Record());
        std::string line;
        std::vector<std::string> lines;
        while (std::getline(in, line))
            lines.push_back(line);
        // The first line is the argument count and has to match the lines after it. One address
        // gives the lines "1" and the address, so 2 - 1 = 1 fits. An argument containing a line
        // break would add a line and give nullopt, as does a call that never happens.
        if (lines.empty() || lines[0] != std::to_string(lines.size() - 1)) return std::nullopt;
        lines.erase(lines.begin());
        return lines;
    }

  private:
    testing_support::TempFolder bin_;
    std::string saved_;
};

// --- The lobby scene's connection --------------------------------------------------------------

TEST(LobbyTitle, TheVersionCheckGoesOutOneAndAHalfSecondsAfterConnecting) {
    NetScene scene;
    CRankTitle& title = scene.AddRankTitle(true);
    // The state is already CONNECTED while the connection is still being opened, and becomes
    // WAITING_MATCHING once it is up. Do not read the first value as a sign that messages can be
    // sent.
    EXPECT_EQ(title.user_state, USER_STATE::CONNECTED) << "connecting";
    ASSERT_TRUE(scene.Connect());
    EXPECT_EQ(title.user_state, USER_STATE::WAITING_MATCHING);
    const double connected_at = scene.Now();
    ASSERT_TRUE(UntilVersionCheck(scene));
    // Every frame is synced with the server, so the message went out in the frame just run.
    const double elapsed = scene.Now() - connected_at;
    // A timer can only fire in a frame, so the message may be up to one frame of 1/30 second late
    // but never early. The 1e-4 on both sides absorbs rounding in the summed frame times.
    EXPECT_GE(elapsed, 1.5 - 1e-4);
    EXPECT_LT(elapsed, 1.5 + 1.0 / 30.0 + 1e-4);
    EXPECT_EQ(scene.Sent(), Only(kLobbyVersionRequest));
}

TEST(LobbyTitle, AMatchingVersionReportsPendingPointsThenAsksForTheRecord) {
    struct Case {
        int serial;
        int points;
        std::vector<Bytes> expected;
        int points_after;
    };
    const Case cases[] = {
        // Sent after the result's id, and still pending until the server's answer shows it has them.
        {5,
         25,
         {Wire(static_cast<PROTOCOL>(protocol_ext::kEndGameId), Payload(I16(1), I32(0))),
          Wire(PROTOCOL::END_GAME_REQ, Payload(I32(5), std::string_view("Kim"), I32(25))),
          Wire(PROTOCOL::MY_RANK_REQ, Payload(I32(5)))},
         25},
        {5, 0, {Wire(PROTOCOL::MY_RANK_REQ, Payload(I32(5)))}, 0},
        // No serial yet: the points wait, and the first serial is asked for.
        {0, 25, {Wire(PROTOCOL::FIRST_SN_REQ)}, 25},
    };
    // Each case gets its own scene, because the version answer is handled once per connection here
    // and points or a serial from one case would change what the next one sends.
    for (const auto& c : cases) {
        NetScene scene;
        scene.data().SetID("Kim");
        scene.data().SetSN(c.serial);
        scene.data().SetEndGamePoint(c.points);
        scene.AddRankTitle(true);
        ASSERT_TRUE(scene.Connect());
        ASSERT_TRUE(UntilVersionCheck(scene));
        // A copy, since the table is const and the id inside the first frame is only a
        // placeholder. The real id is read before the version answer is delivered, so the report
        // has to carry the id the profile already gives at that moment.
        auto expected = c.expected;
        // The id is random: take this run's.
        if (expected.size() == 3)
            expected[0] = Wire(static_cast<PROTOCOL>(protocol_ext::kEndGameId),
                               Payload(I16(1), I32(scene.data().GetEndGameId())));
        // The ASSERT inside the lambda leaves only the lambda, not the test. A failed delivery is
        // still recorded, and the comparison below runs on whatever was sent.
        const auto replies =
            scene.SentDuring([&] { ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1})); });
        EXPECT_EQ(replies, expected) << c.serial << " " << c.points;
        EXPECT_EQ(scene.data().GetEndGamePoint(), c.points_after);
    }
}

// The game keeps the points of its last match until the lobby server has them: its answer to the report
// says so, or, from a server that gives none, the reply to the record request that follows (the lobby
// answers a connection's messages in order). A server that could not store them yet keeps them pending,
// and the player is told.
TEST(LobbyTitle, PendingPointsGoOnlyOnceTheServerHasThem) {
    enum class Then { Answer, RecordOnly, ConnectionLost };
    struct Case {
        const char* name;
        Then then;
        std::uint8_t outcome;
        int points_after;
        bool notice;
    };
    // The outcome byte matters only for the cases that deliver an answer. Outcomes 0, 1 and 2 all
    // settle the report and clear the points; 3 keeps the 25 points and is the one case that shows
    // a notice.
    const Case cases[] = {
        {"stored", Then::Answer, 0, 0, false},
        {"counted by the referee", Then::Answer, 1, 0, false},
        {"refused for good", Then::Answer, 2, 0, false},
        {"not stored yet", Then::Answer, 3, 25, true},
        {"a server without answers", Then::RecordOnly, 0, 0, false},
        {"lost before any reply", Then::ConnectionLost, 0, 25, false},
    };
    for (const Case& c : cases) {
        NetScene scene;
        BeginMenu& menu = scene.AddBeginMenu();
        engine::Text* notice = nullptr;
        {
            engine::Scene::BuildScope scope(scene.engine().scene());
            notice = &scene.engine().scene().CreateGameObject("Notice").AddComponent<engine::Text>();
        }
        menu.NoticeText = engine::Ref<engine::Text>(notice);
        scene.data().SetID("Kim");
        scene.data().SetSN(5);
        scene.data().SetEndGamePoint(25);
        scene.AddRankTitle(true);
        ASSERT_TRUE(scene.Connect());
        ASSERT_TRUE(UntilVersionCheck(scene));
        ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1}));
        switch (c.then) {
            case Then::Answer:
                // An answer about other points is not about this report.
                ASSERT_TRUE(scene.Deliver(4200, Payload(I16(1), U8(0), I32(-10))));
                // The answer names the points it is about. This one says -10 while 25 are pending,
                // so even its outcome 0 must leave them alone; the next answer names 25 and takes
                // effect.
                EXPECT_EQ(scene.data().GetEndGamePoint(), 25) << c.name;
                ASSERT_TRUE(scene.Deliver(4200, Payload(I16(1), U8(c.outcome), I32(25))));
                break;
            case Then::RecordOnly:
                break;
            case Then::ConnectionLost:
                scene.StopSync();
                scene.server().CloseClient();
                ASSERT_TRUE(scene.FramesUntil([&] { return scene.Disconnections() == 1; }));
                break;
        }
        // The record reply is delivered after an answer too. That matters for outcome 3: a record
        // alone settles the points when the server gave no answer, but after "not stored yet" the
        // same record must leave the 25 in place.
        if (c.then != Then::ConnectionLost) {
            ASSERT_TRUE(
                scene.Deliver(Id(PROTOCOL::MY_RANK_REQ), Payload(I32(3), I32(40), I32(2), I32(1), U8(0))));
        }
        EXPECT_EQ(scene.data().GetEndGamePoint(), c.points_after) << c.name;
        EXPECT_EQ(!notice->text.empty(), c.notice) << c.name;
    }
}

// A registration the server could not make is answered with serial 0: the game asks again later.
TEST(LobbyTitle, AFailedRegistrationIsAskedForAgain) {
    NetScene scene;
    scene.AddBeginMenu();
    scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    ASSERT_TRUE(UntilVersionCheck(scene));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1}));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::FIRST_SN_REQ), Payload(I32(0))));
    EXPECT_EQ(scene.data().GetSN(), 0);
    const double answered_at = scene.Now();
    // Only() demands exactly one request in the 10.5 seconds of scene time after the answer. No
    // request would mean that the retry was never scheduled, and two that it repeats too fast.
    const auto retried = scene.SentDuring(
        [&] { ASSERT_TRUE(scene.FramesUntil([&] { return scene.Now() > answered_at + 10.5; })); });
    EXPECT_EQ(retried, Only(Wire(PROTOCOL::FIRST_SN_REQ)));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::FIRST_SN_REQ), Payload(I32(777))));
    EXPECT_EQ(scene.data().GetSN(), 777);
}

TEST(LobbyTitle, AVersionMismatchLeavesForTheStoreTwoSecondsLater) {
    FakeOpener opener;
    NetScene scene;
    CRankTitle& title = scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    ASSERT_TRUE(UntilVersionCheck(scene));
    // Counted after the version check and before the refusal, so the comparison at the end catches
    // anything the client sends once it has been refused.
    const std::size_t sent = scene.Sent().size();
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {0}));
    const double replied_at = scene.Now();
    EXPECT_EQ(scene.log().Count("Client version does not match the game server version"), 1);
    EXPECT_TRUE(title.IsInvoking("GotoStore"));

    const char* no_store = "no store page is set";
    // With no store address in the settings, GotoStore ends in this log line, which makes the line
    // the visible moment at which the timer fired. The 30 frames run afterwards show that the
    // timer does not repeat.
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.log().Contains(no_store); }, 200));
    const double waited = scene.Now() - replied_at;
    EXPECT_GE(waited, 2.0 - 1e-4);
    EXPECT_LT(waited, 2.0 + 1.0 / 30.0 + 1e-4);
    scene.Frames(30);
    EXPECT_EQ(scene.log().Count(no_store), 1);
    EXPECT_FALSE(std::filesystem::exists(opener.Record())) << "no store page is set: nothing is opened";
    EXPECT_EQ(scene.Sent().size(), sent) << "nothing else is sent";
    EXPECT_TRUE(title.network_manager->is_connected()) << "the connection stays";
}

// The refusal tells the scene at once (its window opens), and again with the version
// the server names in the note that follows; a note without a refusal tells nothing.
TEST(LobbyTitle, ARefusalAndTheServersVersionNoteReachTheScene) {
    NetScene scene;
    CRankTitle& title = scene.AddRankTitle(true);
    std::vector<std::optional<int16_t>> told;
    title.on_version_refused = [&](std::optional<int16_t> version) { told.push_back(version); };
    ASSERT_TRUE(scene.Connect());
    ASSERT_TRUE(UntilVersionCheck(scene));
    ASSERT_TRUE(scene.Deliver(4202, Payload(I16(1), I16(4097))));
    EXPECT_TRUE(told.empty()) << "no refusal yet";
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {0}));
    ASSERT_TRUE(scene.Deliver(4202, Payload(I16(1))));  // short: dropped
    ASSERT_TRUE(scene.Deliver(4202, Payload(I16(1), I16(4097))));
    // Four messages lead to two calls. The note before the refusal and the short note add nothing,
    // the refusal gives nullopt because no version is known yet, and the complete note gives 4097.
    EXPECT_EQ(told, (std::vector<std::optional<int16_t>>{std::nullopt, int16_t{4097}}));
    EXPECT_EQ(scene.log().Count("Dropped a server version note"), 1);
}

// The store page goes to the opener as one argument: nothing in it is read by a shell.
TEST(LobbyTitle, TheStorePageIsOpenedWithTheAddressAsOneArgument) {
    FakeOpener opener;
    NetScene scene;
    // The address contains a space, a command substitution and a semicolon. A shell would split it
    // or create the named file, so one unchanged argument and a missing file together show that it
    // was passed on directly.
    const std::string url =
        "https://store.test/app?id=1&x=$(touch " + (opener.Folder() / "pwned").string() + "); echo";
    scene.engine().Service<NetSettings>().store_url = url;
    CRankTitle& title = scene.AddRankTitle(true);
    title.GotoStore();
    const auto arguments = opener.Arguments();
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, std::vector<std::string>{url});
    // This check has to come after Arguments(), which waits until the opener has run. Earlier, a
    // missing file could simply mean that nothing had happened yet.
    EXPECT_FALSE(std::filesystem::exists(opener.Folder() / "pwned"));
}

TEST(LobbyTitle, LeavingTheSceneClosesTheConnectionAndComingBackOpensANewOne) {
    NetScene scene;
    CRankTitle& title = scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    engine::GameObject& object = title.gameObject();
    object.SetActive(false);
    // The closing shows up at the server without any further frames, so this waits in real time.
    // The new connection below is awaited by running frames, as the scene has to do its part for
    // it.
    ASSERT_TRUE(korvid_test::WaitUntil([&] { return scene.server().Disconnects() == 1; }));
    object.SetActive(true);
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.server().Connections() == 2; }));
    scene.Frames(3);
    // One manager and one connection service on the object: the old pair is gone with its thread.
    EXPECT_EQ(object.GetComponents<CNetworkManager>().size(), 1u);
    EXPECT_EQ(object.GetComponents<KorvidVantor::CKorvidVantorService>().size(), 1u);
    EXPECT_TRUE(title.network_manager);
    // The senders reach the network through this static reference. It has to follow the title to
    // the new manager, or messages sent after coming back would go to the one that is gone.
    EXPECT_EQ(CPacketSender::network_manager.get(), title.network_manager.get());
}

TEST(LobbyTitle, TheOwnRecordIsStoredAndShown) {
    NetScene scene;
    BeginMenu& menu = scene.AddBeginMenu();
    scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    ASSERT_TRUE(
        scene.Deliver(Id(PROTOCOL::MY_RANK_REQ), Payload(I32(17), I32(1234), I32(40), I32(22), U8(6))));
    PlayDataManager& data = scene.data();
    EXPECT_EQ(data.GetRanking(), 17);
    EXPECT_EQ(data.GetRankPoint(), 1234);
    EXPECT_EQ(data.GetTotal(), 40);
    EXPECT_EQ(data.GetWinCount(), 22);
    EXPECT_EQ(data.GetRankImage(), 6);
    EXPECT_EQ(menu.RankingText->text, "No.17");

    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::FIRST_SN_REQ), Payload(I32(777001))));
    EXPECT_EQ(data.GetSN(), 777001);
}

// The profile is told, the windows are not, when nothing above the network layer listens.
TEST(LobbyTitle, WithoutScreensOnlyTheProfileIsTold) {
    NetScene scene;
    BeginMenu& menu = scene.AddBeginMenu();
    CRankTitle& title = scene.AddRankTitle(true);
    title.screens.reset();
    ASSERT_TRUE(scene.Connect());
    ASSERT_TRUE(
        scene.Deliver(Id(PROTOCOL::MY_RANK_REQ), Payload(I32(17), I32(1234), I32(40), I32(22), U8(6))));
    EXPECT_EQ(scene.data().GetRanking(), 17);
    EXPECT_EQ(menu.RankingText->text, "");
    // Serial 0 is the answer to a registration that failed. The retry belongs to the title's own
    // timers, so it must be scheduled even though no screen was told.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::FIRST_SN_REQ), Payload(I32(0))));
    EXPECT_EQ(scene.data().GetSN(), 0);
    EXPECT_TRUE(title.IsInvoking("RetryFirstSerial")) << "the retry does not wait for a window";
    // These two messages would go to windows. There is nothing to read back afterwards; the point
    // is that they are taken from the queue and handled with no listener present.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::LOBBY_USER_LIST),
                              Payload(I32(1), std::string_view("Ann"), U8(2), I32(11))));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::FIREND_FIND_REG), Payload(I32(5150), std::string_view("Ann"))));
}

// A message with bytes after its last field is not the message it claims to be: dropped whole.
TEST(LobbyTitle, AMessageLongerThanItsFieldsIsDroppedWhole) {
    NetScene scene;
    scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    const int ranking = scene.data().GetRanking();
    // If the profile already held 17, an applied message and a dropped one would look the same
    // below.
    ASSERT_NE(ranking, 17);
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::MY_RANK_REQ),
                              Payload(I32(17), I32(1234), I32(40), I32(22), U8(6), U8(0))));
    EXPECT_EQ(scene.data().GetRanking(), ranking);
    EXPECT_EQ(scene.log().Count("Dropped a MY_RANK_REQ message"), 1);
}

struct Named {
    std::string name;
    int points;
};

// A RANK_LIST_REQ reply: the top list, then (flag 1) the player's index and entry and those around it.
Bytes RankList(const std::vector<Named>& top, std::uint8_t flag, int own_index = 0, const Named& own = {},
               const std::vector<Named>& around = {}) {
    // The list starts with its count, followed by a name and points for each entry.
    // RankList({{"A", 300}}, 1, 4, {"Me", 50}, others) gives 1, A, 300, then flag 1, index 4, Me,
    // 50, and finally 3 with the three neighbours.
    Bytes out = Payload(I32(static_cast<int>(top.size())));
    for (const auto& e : top) {
        net_test::Put(out, std::string_view(e.name));
        net_test::Put(out, I32(e.points));
    }
    net_test::Put(out, flag);
    // With another flag the message ends right here. Adding the player's part anyway would leave
    // bytes behind the last field, and such a message is dropped whole.
    if (flag != 1) return out;
    net_test::Put(out, I32(own_index));
    net_test::Put(out, std::string_view(own.name));
    net_test::Put(out, I32(own.points));
    net_test::Put(out, I32(static_cast<int>(around.size())));
    for (const auto& e : around) {
        net_test::Put(out, std::string_view(e.name));
        net_test::Put(out, I32(e.points));
    }
    return out;
}

TEST(LobbyTitle, RankingListsAreNumberedAroundThePlayer) {
    NetScene scene;
    scene.data().SetSN(31);
    scene.data().SetEndGamePoint(-10);
    scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    RankingWindowManager& window = scene.AddRankingWindow();
    // The open window asks once, a second later, on the same connection.
    ASSERT_TRUE(
        scene.FramesUntil([&] { return scene.server().CountOf(Id(PROTOCOL::RANK_LIST_REQ)) == 1; }, 100));
    EXPECT_EQ(scene.Sent().back(), Wire(PROTOCOL::RANK_LIST_REQ, Payload(I32(31), I32(-10))));

    const std::vector<Named> others = {{"X", 90}, {"Y", 80}, {"Z", 70}};
    struct Case {
        const char* name;
        Bytes reply;
        std::vector<std::string> top;
        std::vector<std::string> around;
    };
    // Neighbours are shown in the reverse of their order in the message, with the player last as k
    // + 1. The first neighbour gets the larger of k and 10 and the others count down from it. For
    // k = 20 that makes X 20, Y 19, Z 18 and the player 21; for k = 4 it makes X 10, Y 9, Z 8 and
    // the player 5.
    const Case cases[] = {
        {"flag 0 fills only the top list", RankList({{"A", 300}, {"B", 200}}, 0), {"1.A 300", "2.B 200"}, {}},
        {"k = 4, m = 3",
         RankList({{"A", 300}}, 1, 4, {"Me", 50}, others),
         {"1.A 300"},
         {"8.Z 70", "9.Y 80", "10.X 90", "5.Me 50"}},
        {"k = 9 still counts down from 10",
         RankList({}, 1, 9, {"Me", 50}, others),
         {},
         {"8.Z 70", "9.Y 80", "10.X 90", "10.Me 50"}},
        {"k = 10 counts down from k",
         RankList({}, 1, 10, {"Me", 50}, others),
         {},
         {"8.Z 70", "9.Y 80", "10.X 90", "11.Me 50"}},
        {"k = 20, m = 3",
         RankList({}, 1, 20, {"Me", 50}, others),
         {},
         {"18.Z 70", "19.Y 80", "20.X 90", "21.Me 50"}},
        {"an empty reply clears both lists", RankList({}, 0), {}, {}},
    };
    // The cases share one window, so each reply also has to replace the rows of the one before.
    // The last case relies on this: the rows it must clear are those left by k = 20.
    for (const auto& c : cases) {
        ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::RANK_LIST_REQ), c.reply)) << c.name;
        EXPECT_EQ(net_test::ListTexts(*window.RankPar[0]), c.top) << c.name;
        EXPECT_EQ(net_test::ListTexts(*window.RankPar[1]), c.around) << c.name;
    }
    EXPECT_EQ(scene.server().CountOf(Id(PROTOCOL::RANK_LIST_REQ)), 1u) << "one request per window";
}

// Everything that arrived before a frame is handled in that frame, in arrival order: the last serial
// is the one kept.
TEST(LobbyTitle, MessagesOfOneFrameAreHandedOverInThatFrame) {
    NetScene scene;
    CRankTitle& title = scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    for (int serial : {101, 102, 103})
        ASSERT_TRUE(scene.server().Send(Id(PROTOCOL::FIRST_SN_REQ), Payload(I32(serial))));
    Korvid::CKorvidEventManager& queue = title.network_manager->gameserver->client().event_manager();
    // No frame runs while this waits, so the three messages pile up in the queue that the network
    // thread fills. Running frames here would hand them over one by one, and the test would no
    // longer show that a single frame empties the queue.
    ASSERT_TRUE(korvid_test::WaitUntil([&] { return queue.message_count() == 3; }));
    scene.Frame();
    EXPECT_EQ(scene.data().GetSN(), 103);
    EXPECT_EQ(scene.Delivered(), 3);
    EXPECT_EQ(queue.message_count(), 0u);
}

TEST(LobbyTitle, ALostConnectionIsReportedOnceAndStillCountsAsConnected) {
    NetScene scene;
    CRankTitle& title = scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    scene.StopSync();
    scene.server().CloseClient();
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.Disconnections() == 1; }));
    scene.Frames(30);
    EXPECT_EQ(scene.Disconnections(), 1);
    // is_connected() tells that the connection was opened, not that it is still alive. Callers
    // learn of the loss from the disconnection report, and a sender that sees true here may still
    // reach nobody.
    EXPECT_TRUE(title.network_manager->is_connected());
    EXPECT_EQ(scene.server().Connections(), 1) << "no reconnection";
}

TEST(LobbyTitle, MessagesTheClientDoesNotHandleAreIgnored) {
    NetScene scene;
    BeginMenu& menu = scene.AddBeginMenu();
    CRankTitle& title = scene.AddRankTitle(true);
    ASSERT_TRUE(scene.Connect());
    // The version check would otherwise go out during the many frames below and break the check
    // that nothing was sent.
    title.CancelInvoke("ConnectCheck");
    scene.data().SetSN(9);
    const std::size_t lines = scene.log().Entries().size();
    // The list mixes protocol ids for which the client has no handler with numbers outside the
    // enum's use, down to -32768, the lowest a 16-bit id can hold. Each is delivered with and
    // without a payload, and none may leave even a log line.
    const std::int16_t ids[] = {Id(PROTOCOL::VERSION),
                                Id(PROTOCOL::ROOM_WAITING_REG),
                                Id(PROTOCOL::TURN_SKIP_REG),
                                Id(PROTOCOL::END_GAME_REQ),
                                Id(PROTOCOL::REWARD_REQ),
                                Id(PROTOCOL::EMOTICON_REQ),
                                Id(PROTOCOL::END),
                                4299,
                                -1,
                                -32768,
                                1,
                                4095};
    for (std::int16_t id : ids) {
        ASSERT_TRUE(scene.Deliver(id, Payload(I32(5), U8(1)))) << id;
        ASSERT_TRUE(scene.Deliver(id)) << id;
    }
    // Lobby messages without a lobby window are dropped unread, even when short.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::LOBBY_USER_LIST), {1}));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::LOBBY_USER_CHAT)));
    EXPECT_EQ(scene.log().Entries().size(), lines);
    EXPECT_TRUE(scene.Sent().empty());
    EXPECT_EQ(scene.data().GetSN(), 9);
    EXPECT_EQ(menu.RankingText->text, "");
}

// --- The battle scene's connection -------------------------------------------------------------

TEST(BattleTitle, ASoloGameOpensNoConnection) {
    NetScene scene(true, false);
    CRankTitle& title = scene.RankTitle();
    EXPECT_FALSE(title.LobbyCheck);
    // A connection would need some frames to appear, so checking straight after the scene was
    // built would prove little.
    scene.Frames(60);
    EXPECT_FALSE(title.network_manager);
    EXPECT_FALSE(CPacketSender::isNetManager());
    EXPECT_EQ(scene.server().Connections(), 0);
}

TEST(BattleTitle, AnOnlineGameSendsTheProfileWithTheVersion) {
    NetScene scene(true, true);
    PlayDataManager& data = scene.data();
    // The profile is filled after the scene has been built but before it connects. The message is
    // put together when the delayed version check fires, so it has to carry these values.
    data.SetID("Ana");
    data.SetRankImage(2);
    data.SetRanking(300);
    data.SetTotal(12);
    data.SetWinCount(5);
    data.SetSN(4242);
    ASSERT_TRUE(scene.Connect());
    const double connected_at = scene.Now();
    ASSERT_TRUE(UntilVersionCheck(scene));
    const double elapsed = scene.Now() - connected_at;
    EXPECT_GE(elapsed, 1.5 - 1e-4);
    EXPECT_LT(elapsed, 1.5 + 1.0 / 30.0 + 1e-4);
    EXPECT_EQ(scene.Sent(),
              Only(Wire(PROTOCOL::PROGRAM_VER_REQ, Payload(Id(PROTOCOL::VERSION), std::string_view("Ana"),
                                                           U8(2), I32(300), I32(12), I32(5), I32(4242)))));
}

// The battle scene of an online game, connected to the match server, past the version check, so its
// matchmaking lobby is shown; with a ranking window besides.
class OnlineBattle : public testing::Test {
  protected:
    OnlineBattle() : scene(true, true) {
        ranking = &scene.AddRankingWindow();
        // Its own request a second later would be one more message in what the tests look at.
        ranking->SencCheck = true;
        title = &scene.RankTitle();
        // Each step runs only if the one before it succeeded, so a failed connection does not go
        // on to wait for a version check that cannot come.
        connected =
            scene.Connect() && UntilVersionCheck(scene) && scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1});
        battle = MainBattleManager::current.get();
        lobby = BattleFindLobby::current.get();
        invite = FindFriendWindow::current.get();
        // Folds every receiver into one flag, testing lobby itself before its members are touched.
        // A test that has asserted connected may therefore use battle, lobby, its two panels and
        // invite without checking them again.
        connected = connected && battle && lobby && invite && lobby->UserList && lobby->Chatting;
    }

    // What the messages may change, read back from the receivers.
    struct Snapshot {
        int serial, ranking, points, total, wins, image;
        std::vector<std::string> top, around;
        int users, chat_lines, invitation;
        bool online, ended, choosing, store_pending;
        std::vector<std::string> heroes;  // team, kind, floor, SP, items of each hero in turn order
        std::string acting;
        std::size_t sent;
        // Compares all members, so a field added above takes part in the comparison at once. It
        // also has to be added in Take(), whose initializer lists the values in exactly the order
        // of declaration.
        bool operator==(const Snapshot&) const = default;
    };
    static std::string Describe(const HeroActor& h) {
        std::ostringstream out;
        out << ToInt(h.GetTeam()) << "/" << ToInt(h.GetHeroType()) << "@" << h.GetPos() << " sp " << h.GetSp()
            << " items";
        // Item numbers are bytes, and a stream would print a byte as a character. The conversion
        // to int keeps the text readable when a comparison fails.
        for (const auto item : h.GetEquipItemList())
            out << " " << int(item);
        if (h.GetUsingSkill()) out << " skill " << h.GetUsingSkill()->SkillIndex;
        return out.str();
    }
    Snapshot Take() {
        PlayDataManager& d = scene.data();
        Snapshot s{d.GetSN(),
                   d.GetRanking(),
                   d.GetRankPoint(),
                   d.GetTotal(),
                   d.GetWinCount(),
                   d.GetRankImage(),
                   net_test::ListTexts(*ranking->RankPar[0]),
                   net_test::ListTexts(*ranking->RankPar[1]),
                   lobby->UserList->EntryCount(),
                   lobby->Chatting->LineCount(),
                   invite->roomcode,
                   battle->IsOnlineStart(),
                   battle->GetEndCheck(),
                   battle->GetTargeting(),
                   title->IsInvoking("GotoStore"),
                   {},
                   {},
                   scene.Sent().size()};
        for (HeroActor* h : battle->GetHeroList())
            s.heroes.push_back(Describe(*h));
        // When nobody has the turn, acting stays empty. The start of a turn is thus a visible
        // change even if no hero's own values move.
        if (HeroActor* h = battle->GetPlayingHero()) s.acting = Describe(*h);
        return s;
    }

    // ROOM_CONNECTED_REQ: this player is number 1; the opponent brings `enemies` (kind, floor).
    static Bytes MatchFound(const std::vector<std::pair<int, int>>& enemies) {
        // The payload holds the player's number, the opponent's name, one more byte, and the
        // number of enemies followed by kind and floor of each. With kEnemies the count is 2 and
        // the floors are 0 and 4.
        Bytes out = Payload(U8(1), std::string_view("Rival"), U8(4), U8(static_cast<int>(enemies.size())));
        for (const auto& [kind, floor] : enemies) {
            net_test::Put(out, U8(kind));
            net_test::Put(out, U8(floor));
        }
        return out;
    }
    struct Entry {
        int player, kind, floor, sp;
    };
    static Bytes TurnList(const std::vector<Entry>& entries, int flag) {
        // One count byte, then player, kind, floor and a 16-bit SP for each hero, and the flag at
        // the very end. TurnList({}, 3) is therefore just the two bytes 0 and 3.
        Bytes out = Payload(U8(static_cast<int>(entries.size())));
        for (const auto& e : entries) {
            net_test::Put(out, U8(e.player));
            net_test::Put(out, U8(e.kind));
            net_test::Put(out, U8(e.floor));
            net_test::Put(out, I16(e.sp));
        }
        net_test::Put(out, U8(flag));
        return out;
    }
    // Every hero of the match, the player's first hero at `first_sp` and first in turn order.
    std::vector<Entry> EveryHero(int first_sp) {
        std::vector<Entry> entries;
        // The player's heroes get 10, 11, 12 and so on by position and both enemies 20, after
        // which the first entry is overwritten. With three own heroes, EveryHero(100) gives 100,
        // 11, 12, 20, 20. The roster must not be empty, or the first entry would be an enemy.
        for (const auto& r : scene.data().GetHeroTypeList())
            entries.push_back({1, ToInt(r.herotype), r.slotIndex, 10 + static_cast<int>(entries.size())});
        for (const auto& [kind, floor] : kEnemies)
            entries.push_back({2, kind, floor, 20});
        entries.front().sp = first_sp;
        return entries;
    }

    static inline const std::vector<std::pair<int, int>> kEnemies = {{ToInt(HEROTYPE::ORC_WARRIOR), 0},
                                                                     {ToInt(HEROTYPE::DWARF_ARCHER), 4}};

    NetScene scene;
    CRankTitle* title = nullptr;
    bool connected = false;
    MainBattleManager* battle = nullptr;
    BattleFindLobby* lobby = nullptr;
    FindFriendWindow* invite = nullptr;
    RankingWindowManager* ranking = nullptr;
};

TEST_F(OnlineBattle, ServerStepsDriveTheMatch) {
    ASSERT_TRUE(connected);
    ASSERT_NE(battle, nullptr);
    const auto roster = scene.data().GetHeroTypeList();
    ASSERT_FALSE(roster.empty());

    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::ROOM_CONNECTED_REQ), MatchFound(kEnemies)));
    EXPECT_TRUE(battle->IsOnlineStart());
    EXPECT_EQ(battle->GetOnlineUserNum(), 1);
    ASSERT_EQ(battle->GetHeroList().size(), roster.size() + kEnemies.size());
    int enemies = 0;
    for (HeroActor* h : battle->GetHeroList())
        enemies += h->GetTeam() == TeamIndex::TEAM2;
    EXPECT_EQ(enemies, 2);
    // The match has begun, yet the order of turns belongs to the server. If the client picked a
    // hero by itself, it would show within these frames.
    scene.Frames(3);
    EXPECT_EQ(battle->GetPlayingHero(), nullptr) << "nobody acts before the server's turn list";

    // The turn list sets every SP and the order; the first hero at 100 takes the turn.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::TURN_HEROLIST_REG), TurnList(EveryHero(100), 0)));
    const auto order = battle->GetHeroList();
    ASSERT_EQ(order.size(), roster.size() + kEnemies.size());
    EXPECT_EQ(order.front()->GetHeroType(), roster.front().herotype);
    EXPECT_EQ(order.front()->GetSp(), 100.0f);
    EXPECT_EQ(order.back()->GetSp(), 20.0f);
    ASSERT_TRUE(scene.FramesUntil([&] { return battle->GetPlayingHero() != nullptr; }, 10));
    HeroActor* acting = battle->GetPlayingHero();
    EXPECT_EQ(acting, order.front());
    EXPECT_TRUE(battle->GetTargeting());

    // The player's purchase comes back from the server and is paid for then.
    const int gold = scene.data().GetGold();
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::BUY_ITEM_REG), {0}));
    EXPECT_EQ(acting->GetEquipItemList(), std::vector<std::uint8_t>{0});
    EXPECT_EQ(scene.data().GetGold(), gold - rules::GetItemPrice(0));

    // A skill use: the acting hero uses that skill on that floor.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::FINGER_MOVE_REQ), {1, 1, 4}));
    ASSERT_TRUE(acting->GetUsingSkill().has_value());
    EXPECT_EQ(acting->GetUsingSkill()->SkillIndex, 1);
    EXPECT_FALSE(battle->GetTargeting());

    // The opponent's leaving waits, like every step, until the skill under way has played out.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::EXIT_USER_REQ)));
    // Delivery alone must not end the match, since the skill started just above is still playing.
    // The 1200 frames that follow are only an upper limit for it to finish.
    EXPECT_FALSE(battle->GetEndCheck()) << "the match ended before the skill under way had played out";
    ASSERT_TRUE(scene.FramesUntil([&] { return battle->GetEndCheck(); }, 1200));
    EXPECT_TRUE(battle->GetWin()) << "the opponent left";
}

TEST_F(OnlineBattle, AnEmptyTurnListWithFlagThreeEndsTheTurnAndReplacesTheOrder) {
    ASSERT_TRUE(connected);
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::ROOM_CONNECTED_REQ), MatchFound(kEnemies)));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::TURN_HEROLIST_REG), TurnList(EveryHero(100), 0)));
    ASSERT_TRUE(scene.FramesUntil([&] { return battle->GetPlayingHero() != nullptr; }, 10));
    std::vector<engine::Ref<HeroActor>> heroes;
    std::vector<float> sp;
    for (HeroActor* h : battle->GetHeroList()) {
        // The heroes and their SP are kept here because the empty turn list removes them from the
        // battle's own list, and afterwards they could not be found through it.
        heroes.emplace_back(h);
        sp.push_back(h->GetSp());
    }
    const int round = battle->GetTurnCount();

    // A list that keeps the order but has no flag 3 leaves the turn running.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::TURN_HEROLIST_REG), TurnList(EveryHero(100), 2)));
    EXPECT_NE(battle->GetPlayingHero(), nullptr);
    EXPECT_EQ(battle->GetTurnCount(), round);

    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::TURN_HEROLIST_REG), TurnList({}, 3)));
    EXPECT_EQ(battle->GetPlayingHero(), nullptr) << "TurnEnd";
    EXPECT_EQ(battle->GetTurnCount(), round + 1) << "TurnEnd starts the next round once";
    EXPECT_TRUE(battle->GetHeroList().empty()) << "ClearOnlineHeroList took the empty list";
    for (size_t i = 0; i < heroes.size(); ++i) {
        ASSERT_TRUE(heroes[i]);
        EXPECT_EQ(heroes[i]->GetSp(), sp[i]) << "no hero record was applied";
    }
}

// The server ends a match lost by time-outs with a turn list that no longer names the player's
// heroes: they leave play alive, and each still has its box in the player's column.
TEST_F(OnlineBattle, HeroesLeftOutOfTheLastTurnListKeepTheirBoxesInTheResult) {
    ASSERT_TRUE(connected);
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::ROOM_CONNECTED_REQ), MatchFound(kEnemies)));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::TURN_HEROLIST_REG), TurnList(EveryHero(100), 0)));
    ASSERT_TRUE(scene.FramesUntil([&] { return battle->GetPlayingHero() != nullptr; }, 10));
    std::vector<Entry> enemies_only;
    // Keeps player 2's entries only, so the list names nobody from the player's side. Together
    // with flag 3 it ends the match as a defeat as soon as it is delivered.
    for (const Entry& e : EveryHero(100))
        if (e.player == 2) enemies_only.push_back(e);
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::TURN_HEROLIST_REG), TurnList(enemies_only, 3)));
    ASSERT_TRUE(battle->GetEndCheck());
    EXPECT_FALSE(battle->GetWin());
    ASSERT_TRUE(GameResultWindow::current);
    const auto boxes = [](const engine::GameObject& column) {
        size_t n = 0;
        // Counts the entries of the column that hold a box, each at most once. The red column must
        // have one for every hero of the player's roster, though none of them is in the turn order
        // any more.
        for (const auto& child : column.children())
            n += child->GetComponentInChildren<ResultIDBox>(true) != nullptr;
        return n;
    };
    EXPECT_EQ(boxes(*GameResultWindow::current->RedHeroParant), scene.data().GetHeroTypeList().size());
    EXPECT_EQ(boxes(*GameResultWindow::current->BlueHeroParant), kEnemies.size());
}

// Every message cut short at every byte is dropped whole with one log line; the full message then
// shows what it would have changed.
TEST_F(OnlineBattle, ShortMessagesAreDroppedWhole) {
    ASSERT_TRUE(connected);
    // Something in every list, so that a clear would show.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::LOBBY_USER_LIST),
                              Payload(I32(1), std::string_view("Old"), U8(1), I32(8))));
    ASSERT_TRUE(
        scene.Deliver(Id(PROTOCOL::RANK_LIST_REQ), RankList({{"Old", 1}}, 1, 2, {"Me", 2}, {{"O", 3}})));

    struct Case {
        PROTOCOL id;
        const char* name;
        Bytes full;
    };
    // The order of the cases matters. The found match has to come before the turn list, and the
    // turn list before the purchase and the skill, because those two act on the hero whose turn it
    // is.
    const std::vector<Case> cases = {
        {PROTOCOL::PROGRAM_VER_REQ, "PROGRAM_VER_REQ", {0}},
        {PROTOCOL::FIRST_SN_REQ, "FIRST_SN_REQ", Payload(I32(1234567))},
        {PROTOCOL::MY_RANK_REQ, "MY_RANK_REQ", Payload(I32(17), I32(1234), I32(40), I32(22), U8(6))},
        {PROTOCOL::RANK_LIST_REQ, "RANK_LIST_REQ", RankList({{"Top", 900}}, 1, 4, {"Me", 50}, {{"Up", 60}})},
        {PROTOCOL::LOBBY_USER_LIST, "LOBBY_USER_LIST",
         Payload(I32(2), std::string_view("Ann"), U8(2), I32(11), std::string_view("Bo"), U8(3), I32(12))},
        {PROTOCOL::LOBBY_USER_CHAT, "LOBBY_USER_CHAT",
         Payload(std::string_view("Ann"), std::string_view("hi all"), U8(2))},
        {PROTOCOL::FIREND_FIND_REG, "FIREND_FIND_REG", Payload(I32(5150), std::string_view("Ann"))},
        {PROTOCOL::ROOM_CONNECTED_REQ, "ROOM_CONNECTED_REQ", MatchFound(kEnemies)},
        {PROTOCOL::TURN_HEROLIST_REG, "TURN_HEROLIST_REG", {}},  // filled once the match has started
        {PROTOCOL::BUY_ITEM_REG, "BUY_ITEM_REG", {0}},
        {PROTOCOL::FINGER_MOVE_REQ, "FINGER_MOVE_REQ", {1, 1, 4}},
    };
    for (const auto& c : cases) {
        // The turn list cannot stand in the table, because it is built from the roster and has to
        // fit the match that an earlier case starts.
        const Bytes full = c.id == PROTOCOL::TURN_HEROLIST_REG ? TurnList(EveryHero(100), 0) : c.full;
        const std::string dropped = std::string("Dropped a ") + c.name + " message";
        // Starts with an empty payload and stops one byte before the full one. The serial message
        // has four bytes and is thus tried with 0, 1, 2 and 3. A new snapshot before each cut ties
        // a change to the exact length that caused it.
        for (size_t cut = 0; cut < full.size(); ++cut) {
            const Snapshot before = Take();
            const std::size_t lines = scene.log().Entries().size();
            ASSERT_TRUE(scene.Deliver(Id(c.id), Bytes(full.begin(), full.begin() + static_cast<long>(cut))))
                << c.name << " cut at " << cut;
            EXPECT_TRUE(Take() == before) << c.name << " cut at " << cut;
            const auto entries = scene.log().Entries();
            // Exactly one new line, and it must be the last one. An ASSERT guards the count so
            // that entries.back() below is surely the line written for this cut.
            ASSERT_EQ(entries.size(), lines + 1) << c.name << " cut at " << cut;
            EXPECT_NE(entries.back().message.find(dropped), std::string::npos) << entries.back().message;
        }
        const Snapshot before = Take();
        ASSERT_TRUE(scene.Deliver(Id(c.id), full)) << c.name;
        // The purchase and the skill that follow need an acting hero, and the turn begins only
        // some frames after the list has arrived.
        if (c.id == PROTOCOL::TURN_HEROLIST_REG) {
            ASSERT_TRUE(scene.FramesUntil([&] { return battle->GetPlayingHero() != nullptr; }, 10));
        }
        // This gives the cut messages their meaning: if even the full message left the snapshot
        // unchanged, the checks above would pass without proving that anything was dropped. The
        // refused version, for example, shows up as store_pending.
        EXPECT_FALSE(Take() == before) << c.name << " whole changes nothing";
        // The store page would open later, in the middle of the next cases.
        title->CancelInvoke("GotoStore");
    }
}

}  // namespace
