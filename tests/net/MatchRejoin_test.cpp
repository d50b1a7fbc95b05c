// The battle scene of an online game against a stand-in match server: the seat token kept in the
// profile, the retries after a lost connection, the seat taken back and the battle caught up on the
// history, the refusals, and the opponent's empty seat counted down.
#include "net/MatchRejoin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/MainBattleManager.h"
#include "battle/rules/MatchHistory.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "heroes/HeroActor.h"
#include "hud/TurnTimeUI.h"
#include "net/CNetworkManager.h"
#include "net/CRankTitle.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"
#include "shell/InGameLoadingImage.h"
#include "shell/MatchSeatNotice.h"
#include "shell/ServerWaitNotice.h"
#include "support/NetScene.h"
#include "support/WireFields.h"

namespace {

using net_test::Bytes;
using net_test::NetScene;
using net_test::Payload;

using net_test::I16;
using net_test::I32;
using net_test::Id;
using net_test::U8;

const std::string kToken = "0123456789abcdef0123456789abcdef";
const std::vector<HeroTypeSaveData> kEnemies = {{HEROTYPE::ORC_WARRIOR, 0}, {HEROTYPE::DWARF_ARCHER, 4}};

// The battle scene of an online game in a match with "Rival", holding its seat token, its own first
// hero acting.
class RejoinBattle : public testing::Test {
  protected:
    RejoinBattle() : scene(true, true) {
        ok = scene.Connect() && scene.FramesUntil([&] { return !scene.Sent().empty(); }, 200) &&
             scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1});
        battle = MainBattleManager::current.get();
        rejoin = scene.RankTitle().gameObject().GetComponent<MatchRejoin>();
        ok = ok && battle && rejoin && MatchSeatNotice::current;
        if (!ok) return;
        Bytes found = Payload(U8(1), std::string_view("Rival"), U8(4), U8(static_cast<int>(kEnemies.size())));
        for (const auto& hero : kEnemies) {
            net_test::Put(found, U8(ToInt(hero.herotype)));
            net_test::Put(found, U8(hero.slotIndex));
        }
        ok = scene.Deliver(Id(PROTOCOL::ROOM_CONNECTED_REQ), found) && Step(OpeningList()) &&
             scene.Deliver(protocol_ext::kSeatToken, Payload(I16(1), std::string_view(kToken))) &&
             scene.FramesUntil([&] { return battle->GetPlayingHero() != nullptr; }, 10);
    }

    // Every hero in play, this player's first one first at 100 SP.
    history::Step OpeningList() const {
        history::Step list;
        list.kind = history::StepKind::TurnList;
        for (const auto& r : scene_data().GetHeroTypeList())
            list.entries.push_back({1, static_cast<uint8_t>(ToInt(r.herotype)),
                                    static_cast<uint8_t>(r.slotIndex),
                                    static_cast<int16_t>(list.entries.empty() ? 100 : 10)});
        for (const auto& e : kEnemies)
            list.entries.push_back(
                {2, static_cast<uint8_t>(ToInt(e.herotype)), static_cast<uint8_t>(e.slotIndex), 20});
        return list;
    }
    static history::Step Buy(uint8_t item) {
        history::Step step;
        step.kind = history::StepKind::Buy;
        step.item = item;
        return step;
    }
    PlayDataManager& scene_data() const { return const_cast<NetScene&>(scene).data(); }

    // A step sent live, as the server sends it; kept for the history.
    bool Step(const history::Step& step) {
        sent.push_back(step);
        if (step.kind == history::StepKind::Buy)
            return scene.Deliver(Id(PROTOCOL::BUY_ITEM_REG), {step.item});
        Bytes list = Payload(U8(static_cast<int>(step.entries.size())));
        for (const auto& e : step.entries) {
            net_test::Put(list, e.usernum);
            net_test::Put(list, e.herotype);
            net_test::Put(list, e.heropos);
            net_test::Put(list, e.sp);
        }
        net_test::Put(list, step.closing);
        return scene.Deliver(Id(PROTOCOL::TURN_HEROLIST_REG), list);
    }

    // The match's history: the steps sent live, then `missed`.
    std::string History(const std::vector<history::Step>& missed) const {
        history::MatchHistory h;
        h.seats[0] = {"Ana", 4242, 2, scene_data().GetHeroTypeList()};
        h.seats[1] = {"Rival", 77, 4, kEnemies};
        h.steps = sent;
        h.steps.insert(h.steps.end(), missed.begin(), missed.end());
        return history::Encode(h);
    }

    // The server cuts the connection; the game's next connection is up.
    bool CutAndWaitForTheNextConnection() {
        const int connections = scene.server().Connections();
        const int lost = scene.Disconnections();
        // No markers while the connection goes: one sent into it would be lost.
        scene.StopSync();
        scene.server().CloseClient();
        const bool back =
            scene.FramesUntil([&] { return scene.Disconnections() > lost; }) &&
            scene.FramesUntil([&] { return scene.server().Connections() > connections; }, 600) &&
            scene.FramesUntil([&] {
                const CRankTitle& title = scene.RankTitle();
                return title.network_manager && title.network_manager->is_connected();
            });
        scene.ResumeSync();
        return back;
    }

    // The new connection passes its version check; what the game sends next.
    std::vector<Bytes> PassVersionCheck() {
        const size_t before = scene.Sent().size();
        if (!scene.FramesUntil([&] { return scene.Sent().size() > before; }, 200)) return {};
        return scene.SentDuring([&] { scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1}); });
    }

    // The history in parts of at most `part` bytes.
    bool SendHistory(const std::string& bytes, size_t part) {
        for (size_t at = 0; at < bytes.size(); at += part) {
            const size_t end = std::min(bytes.size(), at + part);
            Bytes payload =
                Payload(I16(1), U8(end == bytes.size() ? 1 : 0), static_cast<std::int32_t>(end - at));
            for (size_t i = at; i < end; ++i)
                payload.push_back(static_cast<uint8_t>(bytes[i]));
            if (!scene.Deliver(protocol_ext::kHistoryPart, payload)) return false;
        }
        return true;
    }

    std::string SeatLine() const {
        const MatchSeatNotice* notice = MatchSeatNotice::current.get();
        return notice && notice->Showing() ? notice->Status->text : std::string();
    }
    bool LossShown() const {
        return InGameLoadingImage::current && InGameLoadingImage::current->gameObject().activeSelf();
    }
    std::string LossLine() const {
        const InGameLoadingImage* loading = InGameLoadingImage::current.get();
        const auto* notice =
            loading && loading->WindowObj ? loading->WindowObj->GetComponent<ServerWaitNotice>() : nullptr;
        return notice && notice->Status ? notice->Status->text : std::string();
    }

    NetScene scene;
    bool ok = false;
    MainBattleManager* battle = nullptr;
    MatchRejoin* rejoin = nullptr;
    std::vector<history::Step> sent;
};

TEST_F(RejoinBattle, TheSeatTokenIsKeptWithItsServerNeverLoggedAndForgottenWhenTheMatchEnds) {
    ASSERT_TRUE(ok);
    const auto seat = scene.data().GetHeldSeat();
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->token, kToken);
    EXPECT_EQ(seat->server, "127.0.0.1:" + std::to_string(scene.server().port()));
    EXPECT_FALSE(scene.log().Contains(kToken)) << "a seat token is a secret";

    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::EXIT_USER_REQ)));
    scene.Frames(2);
    EXPECT_TRUE(battle->GetEndCheck());
    EXPECT_FALSE(scene.data().GetHeldSeat()) << "an ended match has no seat to take back";
}

TEST_F(RejoinBattle, ALostConnectionTakesTheSeatBackAndCatchesUpOnWhatItMissedOnly) {
    ASSERT_TRUE(ok);
    HeroActor* acting = battle->GetPlayingHero();
    ASSERT_TRUE(acting && acting->GetTeam() == TeamIndex::TEAM1);
    ASSERT_TRUE(Step(Buy(0)));
    ASSERT_EQ(acting->GetEquipItemList(), std::vector<uint8_t>{0});

    ASSERT_TRUE(CutAndWaitForTheNextConnection());
    EXPECT_EQ(SeatLine(), "Connection lost — reconnecting (attempt 1)…");
    EXPECT_FALSE(LossShown()) << "the match is not given up while its seat can be taken back";
    const std::vector<Bytes> asked = PassVersionCheck();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(net_test::IdOf(asked[0]), protocol_ext::kRejoinRequest);
    EXPECT_EQ(net_test::PayloadOf(asked[0]), Payload(I16(1), std::string_view(kToken)));
    EXPECT_FALSE(scene.server().ReceivedIds().empty());
    for (std::int16_t id : scene.server().ReceivedIds())
        EXPECT_NE(id, Id(PROTOCOL::ROOM_WAITING_REG)) << "a rejoin does not search for a new match";

    // Missed while away: a second purchase, then the turn ends and the opponent's hero acts next.
    history::Step next = OpeningList();
    std::swap(next.entries.front(), next.entries.back());
    next.entries.front().sp = 100;
    next.entries.back().sp = 0;
    next.closing = 3;
    const int turn = battle->GetTurnCount();
    ASSERT_TRUE(scene.Deliver(protocol_ext::kRejoinResult, {1, 0, 0, 1}));
    // Parts small enough that the history takes several.
    ASSERT_TRUE(SendHistory(History({Buy(2), next}), 40));
    ASSERT_TRUE(scene.FramesUntil([&] { return rejoin->phase() == MatchRejoin::Phase::Idle; }, 10));
    EXPECT_GE(rejoin->caught_up_frames(), 0);
    EXPECT_EQ(acting->GetEquipItemList(), (std::vector<uint8_t>{0, 2})) << "each purchase paid once";
    EXPECT_EQ(battle->GetOnlineStepCount(), 4u);
    EXPECT_EQ(battle->GetTurnCount(), turn + 1);
    ASSERT_TRUE(scene.FramesUntil([&] { return battle->GetPlayingHero() != nullptr; }, 10));
    EXPECT_EQ(battle->GetPlayingHero()->GetTeam(), TeamIndex::TEAM2);
    EXPECT_EQ(SeatLine(), "");
    EXPECT_FALSE(LossShown());
    EXPECT_TRUE(scene.data().GetHeldSeat()) << "the seat stays held while the match runs";

    // Live again: the next step is played as it comes.
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::FINGER_MOVE_REQ), {0, 0, 0}));
    EXPECT_TRUE(battle->GetPlayingHero() && battle->GetPlayingHero()->GetUsingSkill());
}

TEST_F(RejoinBattle, ANewConnectionLostWhileTheBattleCatchesUpIsTriedAgain) {
    ASSERT_TRUE(ok);
    ASSERT_TRUE(CutAndWaitForTheNextConnection());
    ASSERT_EQ(PassVersionCheck().size(), 1u);
    ASSERT_TRUE(scene.Deliver(protocol_ext::kRejoinResult, {1, 0, 0, 1}));
    // The history, and the connection gone right behind it: both reach the game in one frame.
    scene.StopSync();
    const std::string bytes = History({Buy(2)});
    Bytes part = Payload(I16(1), U8(1), static_cast<std::int32_t>(bytes.size()));
    part.insert(part.end(), bytes.begin(), bytes.end());
    const int connections = scene.server().Connections();
    ASSERT_TRUE(scene.server().Send(protocol_ext::kHistoryPart, part));
    scene.server().CloseClient();
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.server().Connections() > connections; }, 300))
        << "the game gave up trying after catching up";
    EXPECT_EQ(battle->GetOnlineStepCount(), 2u) << "what arrived before the loss was caught up on";
    EXPECT_EQ(SeatLine(), "Connection lost — reconnecting (attempt 1)…");
    EXPECT_FALSE(LossShown());
}

// Each refusal the server can answer with, but the seat held by another connection.
class RejoinRefusal : public RejoinBattle, public testing::WithParamInterface<protocol_ext::RejoinOutcome> {};

TEST_P(RejoinRefusal, GivesTheMatchUpWithAClearMessageAndForgetsTheToken) {
    ASSERT_TRUE(ok);
    ASSERT_TRUE(CutAndWaitForTheNextConnection());
    ASSERT_EQ(PassVersionCheck().size(), 1u);
    ASSERT_TRUE(scene.Deliver(protocol_ext::kRejoinResult, {1, 0, static_cast<uint8_t>(GetParam()), 0}));
    scene.Frames(2);
    EXPECT_TRUE(LossShown());
    EXPECT_EQ(LossLine(),
              "The running match cannot be rejoined: it is over, or the seat is no longer yours.");
    EXPECT_FALSE(scene.data().GetHeldSeat());
    EXPECT_EQ(SeatLine(), "");
    const int connections = scene.server().Connections();
    scene.Frames(60);
    EXPECT_EQ(scene.server().Connections(), connections) << "no further attempt";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RejoinRefusal,
                         testing::Values(protocol_ext::RejoinOutcome::UnknownToken,
                                         protocol_ext::RejoinOutcome::WrongPlayer,
                                         protocol_ext::RejoinOutcome::NotInLobby));

// The seated answer as the server sends it, and the share of the turn's time the game then shows.
struct TurnTimeCase {
    const char* name;
    Bytes answer;
    float least, most;  // the timer's fill once caught up
};

void PrintTo(const TurnTimeCase& c, std::ostream* out) {
    *out << c.name;
}

class RejoinTurnTime : public RejoinBattle, public testing::WithParamInterface<TurnTimeCase> {};

// The turn the battle catches up to began on the server before the seat was taken back: its timer shows
// what the server's turn has left, not a fresh turn; an answer without the turn's time (a server of the
// first version, or no turn under way) leaves the fresh turn's timer as it is.
TEST_P(RejoinTurnTime, TheCaughtUpTurnShowsTheServersTimeLeft) {
    ASSERT_TRUE(ok);
    ASSERT_TRUE(CutAndWaitForTheNextConnection());
    ASSERT_EQ(PassVersionCheck().size(), 1u);
    ASSERT_TRUE(scene.Deliver(protocol_ext::kRejoinResult, GetParam().answer));
    // Missed while away: the turn ended and the opponent's hero acts now.
    history::Step next = OpeningList();
    std::swap(next.entries.front(), next.entries.back());
    next.entries.front().sp = 100;
    next.entries.back().sp = 0;
    next.closing = 3;
    ASSERT_TRUE(SendHistory(History({next}), 1000));
    ASSERT_TRUE(scene.FramesUntil([&] { return rejoin->phase() == MatchRejoin::Phase::Idle; }, 10));
    ASSERT_GE(rejoin->caught_up_frames(), 0);
    // The turn begins once the last action is over, a few frames on.
    ASSERT_TRUE(scene.FramesUntil([&] { return battle->GetPlayingHero() && battle->GetTargeting(); }, 10));
    scene.Frames(1);
    ASSERT_EQ(battle->GetPlayingHero()->GetTeam(), TeamIndex::TEAM2);
    engine::GameObject* timer_object = scene.engine().scene().Find("TurnTimeUI");
    ASSERT_NE(timer_object, nullptr);
    const TurnTimeUI* timer = timer_object->GetComponent<TurnTimeUI>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->TimeGoing);
    EXPECT_GE(timer->GetFill(), GetParam().least);
    EXPECT_LE(timer->GetFill(), GetParam().most);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RejoinTurnTime,
    testing::Values(
        TurnTimeCase{"a quarter of the turn left", Payload(I16(2), U8(0), U8(1), I32(4500), I32(18000)), 0.2f,
                     0.25f},
        TurnTimeCase{"the turn as good as over", Payload(I16(2), U8(0), U8(1), I32(0), I32(18000)), 0.0f,
                     0.0f},
        TurnTimeCase{"an action still playing out: a whole turn and more",
                     Payload(I16(2), U8(0), U8(1), I32(20000), I32(18000)), 0.95f, 1.0f},
        TurnTimeCase{"no turn under way", Payload(I16(2), U8(0), U8(1), I32(0), I32(0)), 0.95f, 1.0f},
        TurnTimeCase{"a server of the first version", Payload(I16(1), U8(0), U8(1)), 0.95f, 1.0f}),
    [](const testing::TestParamInfo<TurnTimeCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RejoinBattle, RetriesWaitLongerEachTimeAndStopWhenTheSeatCanWaitNoLonger) {
    ASSERT_TRUE(ok);
    scene.StopSync();
    const std::vector<double> expected = {0.5, 1.0, 2.0, 4.0, 8.0, 8.0};
    for (double delay : expected) {
        const int connections = scene.server().Connections();
        const int lost = scene.Disconnections();
        scene.server().CloseClient();
        ASSERT_TRUE(scene.FramesUntil([&] { return scene.Disconnections() > lost; }));
        const double at = scene.Now();
        ASSERT_TRUE(scene.FramesUntil([&] { return scene.server().Connections() > connections; }, 600));
        // Not before the delay; after it, within the frames a loaded machine takes to connect.
        EXPECT_GE(scene.Now() - at, delay - 0.04);
        EXPECT_LT(scene.Now() - at, delay * 1.25 + 0.2);
    }
    EXPECT_EQ(rejoin->attempts(), static_cast<int>(expected.size()));
    // Cut again and again until a minute has gone by since the first loss: then the match is lost.
    ASSERT_TRUE(scene.FramesUntil(
        [&] {
            if (scene.server().Connections() > scene.server().Disconnects()) scene.server().CloseClient();
            return LossShown();
        },
        3000));
    EXPECT_FALSE(scene.data().GetHeldSeat());
    EXPECT_EQ(SeatLine(), "");
}

TEST(RejoinWithoutSeat, ALostConnectionWithoutASeatTokenLosesTheMatchAtOnce) {
    NetScene scene(true, true);
    ASSERT_TRUE(scene.Connect() && scene.FramesUntil([&] { return !scene.Sent().empty(); }, 200) &&
                scene.Deliver(Id(PROTOCOL::PROGRAM_VER_REQ), {1}));
    Bytes found = Payload(U8(1), std::string_view("Rival"), U8(4), U8(1), U8(1), U8(0));
    ASSERT_TRUE(scene.Deliver(Id(PROTOCOL::ROOM_CONNECTED_REQ), found));
    scene.StopSync();
    scene.server().CloseClient();
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.Disconnections() == 1; }));
    scene.Frames(90);
    EXPECT_TRUE(InGameLoadingImage::current && InGameLoadingImage::current->gameObject().activeSelf());
    EXPECT_EQ(scene.server().Connections(), 1) << "no attempt to take back a seat it has no token for";
}

TEST_F(RejoinBattle, TheOpponentsEmptySeatIsCountedDownAndGoesWhenTheyAreBack) {
    ASSERT_TRUE(ok);
    ASSERT_TRUE(scene.Deliver(protocol_ext::kOpponentSeat, Payload(I16(1), U8(1), I16(57))));
    EXPECT_EQ(SeatLine(), "Rival lost connection — waiting 57 s");
    const double from = scene.Now();
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.Now() - from >= 1.0 + 1e-6; }, 60));
    EXPECT_EQ(SeatLine(), "Rival lost connection — waiting 56 s");
    ASSERT_TRUE(scene.Deliver(protocol_ext::kOpponentSeat, Payload(I16(1), U8(0), I16(0))));
    EXPECT_EQ(SeatLine(), "");
}

}  // namespace
