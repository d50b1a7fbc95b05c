// The online match on the real battle scene, with the server's messages handed to the
// receive dispatch as the client service would hand them on: the start, turn lists,
// echoed choices and purchases, the opponent leaving, and messages cut short.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/ShopItem.h"
#include "battle/ShopItemSlot.h"
#include "engine/core/game_object.h"
#include "engine/ui/Text.h"
#include "heroes/HeroActor.h"
#include "heroes/HeroWorldUI.h"
#include "hud/SelectHeroSkillUI.h"
#include "net/CRankTitle.h"
#include "net/korvid/CPacket.h"
#include "protocol/PROTOCOL.h"
#include "shell/ShellOnlineScreens.h"
#include "support/battle_scene.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
using battle_support::Skill;
constexpr TeamIndex T1 = TeamIndex::TEAM1;
constexpr TeamIndex T2 = TeamIndex::TEAM2;
// The start message gives this device its number as its first field. An entry with that number
// belongs to TEAM1 and an entry with another number to TEAM2, so the rival's 2 is only one of the
// values that mean the other side.
constexpr uint8_t kMe = 1;
constexpr uint8_t kRival = 2;

using Build = std::function<void(Korvid::CPacket&)>;

// The fields stand in message order and, apart from the kind, go out in their declared types: one
// byte for the user, one for the floor, two for the SP. Widening a field here would change the
// message.
struct Entry {
    uint8_t user;
    HEROTYPE kind;
    uint8_t floor;
    int16_t sp;
};

// Both teams: the player's roster (a warrior on 1, a cleric on 4) and the rival's (a
// warrior on 1, an orc warrior on 7). The dispatch's receiver has no connection.
class OnlineMatch {
  public:
    OnlineMatch() : s(Options()) {
        engine::GameObject& holder = s.scene().CreateGameObject("Network");
        // The holder can stay inactive because Deliver calls on_recv itself; nothing here depends
        // on the component being run by frames.
        holder.SetActive(false);
        title = &holder.AddComponent<CRankTitle>();
        title->screens = std::make_shared<ShellOnlineScreens>();
    }

    // Called while the scene member is being initialised, so it must not touch other members;
    // being static keeps it to that. The roster holds the player's team alone, since the rival's
    // heroes come with the start message.
    static SceneOptions Options() {
        SceneOptions o;
        o.online = true;
        o.roster = {{HEROTYPE::HUMAN_WARRIOR, 1}, {HEROTYPE::HUMAN_CLERIC, 4}};
        return o;
    }

    // A message as it arrives: size, id, then the fields the builder pushes.
    void Deliver(PROTOCOL id, const Build& build = {}) {
        auto out = Korvid::CPacket::create(ToProtocolId(id));
        // An empty builder leaves a message without fields. That is complete for EXIT_USER_REQ,
        // but too short for BUY_ITEM_REG, which the last test uses as one of its cut messages.
        if (build) build(*out);
        // The size can only be recorded after the last field has been pushed; a builder that adds
        // fields later would make the header disagree with the content.
        out->record_size();
        Korvid::CPacket in(out->written(), {});
        Korvid::CPacket::destroy(out);
        title->on_recv(in);
    }

    void Start() {
        Deliver(PROTOCOL::ROOM_CONNECTED_REQ, [](Korvid::CPacket& p) {
            p.push(kMe);
            p.push("Rival");
            p.push(uint8_t{3});
            // This byte announces how many kind and floor pairs follow. It has to match the loop
            // below: with one pair fewer the whole start message is dropped.
            p.push(uint8_t{2});
            // The first pair names its type and so fixes the type of the list. The floor is an int
            // there, which is why both values are cast to one byte before they are pushed.
            for (auto [kind, floor] : {std::pair{HEROTYPE::HUMAN_WARRIOR, 1}, {HEROTYPE::ORC_WARRIOR, 7}}) {
                p.push(static_cast<uint8_t>(ToInt(kind)));
                p.push(static_cast<uint8_t>(floor));
            }
        });
    }

    static Build TurnListFields(const std::vector<Entry>& entries, uint8_t closing) {
        // The entries are captured by value, so the builder can outlive the vector it was made
        // from. The cut-message test relies on this when it keeps a builder made from a temporary
        // list.
        return [entries, closing](Korvid::CPacket& p) {
            p.push(static_cast<uint8_t>(entries.size()));
            for (const Entry& e : entries) {
                p.push(e.user);
                p.push(static_cast<uint8_t>(ToInt(e.kind)));
                p.push(e.floor);
                p.push(e.sp);
            }
            // The closing byte tells what becomes of the running turn: 3 ends it before the order
            // is installed, 0 lets it go on. Without this byte the list is not taken at all.
            p.push(closing);
        };
    }
    void TurnList(const std::vector<Entry>& entries, uint8_t closing = 0) {
        Deliver(PROTOCOL::TURN_HEROLIST_REG, TurnListFields(entries, closing));
    }

    // Takes the skill's index, the target's team and the floor. It plays the server's echo, so it
    // serves for the player's own move as well as for the rival's; nothing in the message says
    // whose move it is.
    void FingerMove(uint8_t skill, uint8_t team, uint8_t floor) {
        Deliver(PROTOCOL::FINGER_MOVE_REQ, [=](Korvid::CPacket& p) {
            p.push(skill);
            p.push(team);
            p.push(floor);
        });
    }

    MainBattleManager& battle() { return s.battle(); }
    // These getters look the hero up by team and floor at the time of the call. A test that still
    // needs a hero after it may have been dropped keeps the pointer beforehand.
    HeroActor* MyWarrior() { return s.Hero(T1, 1); }
    HeroActor* MyCleric() { return s.Hero(T1, 4); }
    HeroActor* TheirWarrior() { return s.Hero(T2, 1); }
    HeroActor* TheirOrc() { return s.Hero(T2, 7); }

    // Everyone named, the player's warrior first and ready.
    std::vector<Entry> MyWarriorFirst(int16_t first_sp = 100) const {
        // The order of the entries is the turn order. The other three hold 40, 30 and 20, below
        // the 100 a turn needs, so whether somebody acts depends on the first entry alone.
        return {{kMe, HEROTYPE::HUMAN_WARRIOR, 1, first_sp},
                {kRival, HEROTYPE::HUMAN_WARRIOR, 1, 40},
                {kMe, HEROTYPE::HUMAN_CLERIC, 4, 30},
                {kRival, HEROTYPE::ORC_WARRIOR, 7, 20}};
    }

    BattleScene s;
    CRankTitle* title = nullptr;
};

// What the controller shows of the match, for "nothing changed" checks.
struct Snapshot {
    // Holding pointers makes the comparison cover both which heroes are in play and their order.
    // It also means that two snapshots can be compared only within one match.
    std::vector<HeroActor*> order;
    std::vector<float> sp;
    std::vector<size_t> items;
    HeroActor* acting = nullptr;
    bool targeting = false;
    // Records whether a skill is chosen, not which one.
    bool skill = false;
    int gold = 0;
    bool ended = false;
    int turns = 0;

    static Snapshot Of(OnlineMatch& m) {
        Snapshot out;
        out.order = m.battle().GetHeroList();
        for (HeroActor* h : out.order) {
            out.sp.push_back(h->GetSp());
            out.items.push_back(h->GetEquipItemList().size());
        }
        out.acting = m.battle().GetPlayingHero();
        out.targeting = m.battle().GetTargeting();
        out.skill = m.battle().GetUsingSkillData().has_value();
        out.gold = m.s.data().GetGold();
        out.ended = m.battle().GetEndCheck();
        out.turns = m.battle().GetTurnCount();
        return out;
    }
    // The default comparison goes through every member, so a field added above joins the checks by
    // itself. The SP values are compared exactly, which is right here because nothing may have
    // touched them.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

TEST(OnlineStart, BothTeamsStandOwnRosterFirstAndNothingMovesUntilATurnList) {
    OnlineMatch m;
    m.s.Frames(2);
    EXPECT_TRUE(m.battle().GetHeroList().empty()) << "the battle waits for the server";
    m.Start();
    EXPECT_TRUE(m.battle().IsOnlineStart());
    EXPECT_TRUE(m.battle().GetPlayingGame());
    EXPECT_EQ(m.battle().GetOnlineUserNum(), kMe);
    EXPECT_EQ(m.battle().GetHeroList(),
              (std::vector<HeroActor*>{m.MyWarrior(), m.MyCleric(), m.TheirWarrior(), m.TheirOrc()}));
    for (HeroActor* h : m.battle().GetHeroList())
        ASSERT_NE(h, nullptr);
    // At 30 frames a second this is two seconds, twice the time a solo gauge needs to fill. A
    // gauge running by mistake would show clearly.
    m.s.Frames(60);
    EXPECT_EQ(m.battle().GetPlayingHero(), nullptr);
    for (HeroActor* h : m.battle().GetHeroList())
        EXPECT_EQ(h->GetSp(), 0.0f) << "no gauge on this device";
    EXPECT_EQ(m.s.data().GetEndGamePoint(), -10);
}

TEST(OnlineStart, HeroesOfKindsThatDoNotExistAreLeftOutWithALogLine) {
    OnlineMatch m;
    m.Deliver(PROTOCOL::ROOM_CONNECTED_REQ, [](Korvid::CPacket& p) {
        p.push(kMe);
        p.push("Rival");
        p.push(uint8_t{3});
        p.push(uint8_t{3});
        // Kinds 0 and 200 do not exist and cost one error line each. Kind 5 on floor 7 is the orc
        // warrior, and it comes after the first bad pair, so a bad pair must not stop the reading
        // of the rest.
        for (auto [kind, floor] : {std::pair<uint8_t, uint8_t>{0, 0}, {5, 7}, {200, 2}}) {
            p.push(kind);
            p.push(floor);
        }
    });
    EXPECT_EQ(m.battle().GetHeroList(), (std::vector<HeroActor*>{m.MyWarrior(), m.MyCleric(), m.TheirOrc()}));
    EXPECT_EQ(m.s.LogLines(base::LogLevel::Error), 2);
    // The shortened team can still be played: the orc is found by the list and, being first with
    // 100 SP, takes its turn in the next frame.
    m.TurnList({{kRival, HEROTYPE::ORC_WARRIOR, 7, 100}, {kMe, HEROTYPE::HUMAN_WARRIOR, 1, 0}});
    m.s.Frames(1);
    EXPECT_EQ(m.battle().GetPlayingHero(), m.TheirOrc());
}

TEST(OnlineTurns, ATurnListClosingWithThreeEndsTheTurnThenInstallsTheOrder) {
    struct Case {
        uint8_t closing;
        bool ends;
    };
    for (const Case& c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.closing));
        OnlineMatch m;
        m.Start();
        m.TurnList(m.MyWarriorFirst());
        m.s.Frames(1);
        ASSERT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
        // Choosing a skill opens the board and leaves the skill bar up, so that the end of the
        // turn has something to clear away and closing 0 has something to leave alone.
        m.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
        ASSERT_TRUE(m.s.board().gameObject().activeSelf());
        ASSERT_TRUE(SelectHeroSkillUI::current->gameObject().activeSelf());
        const int turns = m.battle().GetTurnCount();

        // Both cases send the same entries and differ in the closing byte only, so the differences
        // checked further down come from that byte.
        m.TurnList({{kRival, HEROTYPE::HUMAN_WARRIOR, 1, 100},
                    {kRival, HEROTYPE::ORC_WARRIOR, 7, 60},
                    {kMe, HEROTYPE::HUMAN_CLERIC, 4, 50},
                    {kMe, HEROTYPE::HUMAN_WARRIOR, 1, 0}},
                   c.closing);
        const std::vector<HeroActor*> order = {m.TheirWarrior(), m.TheirOrc(), m.MyCleric(), m.MyWarrior()};
        EXPECT_EQ(m.battle().GetHeroList(), order);
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i]->HeroUI->NumberText->text, std::to_string(i));
        // The turn is ended first and the list is written afterwards. Whatever the end of a turn
        // does to the SP, the 0 that was sent is what remains in both cases.
        EXPECT_EQ(m.MyWarrior()->GetSp(), 0.0f) << "the server's SP rules";
        if (c.ends) {
            EXPECT_EQ(m.battle().GetPlayingHero(), nullptr);
            EXPECT_FALSE(m.battle().GetUsingSkillData().has_value());
            EXPECT_FALSE(m.s.board().gameObject().activeSelf());
            EXPECT_FALSE(SelectHeroSkillUI::current->gameObject().activeSelf());
            EXPECT_EQ(m.battle().GetTurnCount(), turns + 1);
            // Receiving the list does not start the next turn by itself. Nobody acts until a frame
            // runs and finds the first hero at 100.
            m.s.Frames(1);
            EXPECT_EQ(m.battle().GetPlayingHero(), m.TheirWarrior());
        } else {
            // The warrior now stands last with 0 SP and still keeps its turn and its open choice,
            // because order and SP decide who starts a turn, not who goes on with one.
            EXPECT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
            EXPECT_TRUE(m.battle().GetTargeting());
            EXPECT_EQ(m.battle().GetTurnCount(), turns);
        }
    }
}

TEST(OnlineTurns, TheFirstHeroOfTheOrderBelowHundredBlocksEveryTurn) {
    OnlineMatch m;
    m.Start();
    // The first hero is one point short while the second is exactly ready and the third far
    // beyond. If the loop looked past the front of the order, one of those two would act.
    std::vector<Entry> list = m.MyWarriorFirst(99);
    list[1].sp = 100;
    list[2].sp = 250;
    m.TurnList(list);
    m.s.Frames(90);
    EXPECT_EQ(m.battle().GetPlayingHero(), nullptr);
    EXPECT_EQ(m.MyWarrior()->GetSp(), 99.0f);
    EXPECT_EQ(m.TheirWarrior()->GetSp(), 100.0f);
    // The sent SP is taken as it is and not cut to 100.
    EXPECT_EQ(m.MyCleric()->GetSp(), 250.0f);
}

TEST(OnlineTurns, AnEntryBelongsToTheTeamOfItsUserNumber) {
    struct Case {
        uint8_t user;
        TeamIndex team;
    };
    for (const Case& c : {Case{kMe, T1}, Case{kRival, T2}, Case{7, T2}}) {
        SCOPED_TRACE(static_cast<int>(c.user));
        OnlineMatch m;
        m.Start();
        HeroActor* mine = m.MyWarrior();
        HeroActor* theirs = m.TheirWarrior();
        // Both warriors stand on floor 1 of their own boards: only the number tells them apart.
        m.battle().OnlineDataRecv({c.user, static_cast<uint8_t>(ToInt(HEROTYPE::HUMAN_WARRIOR)), 1, 77});
        // The 77 reaches one warrior and leaves the other at 0. The entry was handed over singly,
        // and unlike a whole list a single entry drops nobody, so the cleric is still there to be
        // checked.
        EXPECT_EQ(mine->GetSp(), c.team == T1 ? 77.0f : 0.0f);
        EXPECT_EQ(theirs->GetSp(), c.team == T2 ? 77.0f : 0.0f);
        EXPECT_EQ(m.MyCleric()->GetSp(), 0.0f);
    }
}

TEST(OnlineTurns, ATurnListDropsTheHeroesItDoesNotNameAndAnEmptyTeamEndsTheMatch) {
    struct Case {
        const char* name;
        std::vector<Entry> list;
        size_t left;
        bool ended;
        bool win;
    };
    // Four heroes start each case. In the last one the warrior is named on floor 2 but stands on
    // floor 1, so the entry keeps nobody: warrior and cleric are both dropped, TEAM1 is empty and
    // the match is lost with one hero left.
    const std::vector<Case> cases = {
        {"a TEAM2 hero missing",
         {{kMe, HEROTYPE::HUMAN_WARRIOR, 1, 0},
          {kRival, HEROTYPE::ORC_WARRIOR, 7, 0},
          {kMe, HEROTYPE::HUMAN_CLERIC, 4, 0}},
         3,
         false,
         false},
        {"no TEAM2 hero",
         {{kMe, HEROTYPE::HUMAN_WARRIOR, 1, 0}, {kMe, HEROTYPE::HUMAN_CLERIC, 4, 0}},
         2,
         true,
         true},
        {"no TEAM1 hero", {{kRival, HEROTYPE::ORC_WARRIOR, 7, 0}}, 1, true, false},
        {"an entry that matches nobody",
         {{kMe, HEROTYPE::HUMAN_WARRIOR, 2, 0}, {kRival, HEROTYPE::ORC_WARRIOR, 7, 0}},
         1,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineMatch m;
        m.Start();
        m.TurnList(c.list);
        EXPECT_EQ(m.battle().GetHeroList().size(), c.left);
        // No frame has run since the list arrived, so the end has to be found while the list is
        // being installed. In a solo match it waits for the next frame.
        EXPECT_EQ(m.battle().GetEndCheck(), c.ended);
        if (c.ended) {
            EXPECT_EQ(m.battle().GetWin(), c.win);
        }
    }
}

TEST(OnlineTurns, AnEchoedChoiceStrikesAndTheNextListLeavesOnlyTheLiving) {
    OnlineMatch m;
    m.Start();
    m.TurnList(m.MyWarriorFirst());
    m.s.Frames(1);
    HeroActor* victim = m.TheirWarrior();
    // With one hit point left the first strike is sure to kill, whatever the damage rules give.
    BattleScene::SetHp(*victim, 1.0f);
    // The player's release went to the server; this is its echo.
    m.FingerMove(1, static_cast<uint8_t>(ToInt(T2)), 1);
    ASSERT_FALSE(m.battle().GetTargeting());
    EXPECT_EQ(m.battle().GetTargetHeroList(), std::vector<HeroActor*>{victim});
    EXPECT_EQ(m.MyWarrior()->GetSp(), 100.0f) << "online, the skill's cost is the server's to take";
    ASSERT_GT(m.s.FramesUntil([&] { return m.battle().GetPlayingHero() == nullptr; }, 200), 0);
    EXPECT_TRUE(victim->GetDie());
    EXPECT_FALSE(m.battle().GetEndCheck()) << "the orc is still in play";

    m.TurnList({{kRival, HEROTYPE::ORC_WARRIOR, 7, 100},
                {kMe, HEROTYPE::HUMAN_CLERIC, 4, 50},
                {kMe, HEROTYPE::HUMAN_WARRIOR, 1, 0}});
    EXPECT_EQ(m.battle().GetHeroList(), (std::vector<HeroActor*>{m.TheirOrc(), m.MyCleric(), m.MyWarrior()}));
    m.s.Frames(1);
    EXPECT_EQ(m.battle().GetPlayingHero(), m.TheirOrc());
}

TEST(OnlineTurns, AChoiceArrivingWhileNobodyActsGivesNoTarget) {
    OnlineMatch m;
    m.Start();
    // No turn list has arrived, so all heroes stand at 0 SP and nobody acts. The snapshot holds
    // neither positions nor hit points, which is why those are compared separately.
    const Snapshot before = Snapshot::Of(m);
    const engine::Vec3 at = m.MyWarrior()->transform().position();
    m.FingerMove(1, static_cast<uint8_t>(ToInt(T2)), 1);
    EXPECT_EQ(Snapshot::Of(m), before);
    EXPECT_TRUE(m.battle().GetTargetHeroList().empty());
    EXPECT_FALSE(m.s.board().gameObject().activeSelf());
    // One second of frames gives a wrongly started walk or strike time to show itself.
    m.s.Frames(30);
    EXPECT_EQ(m.MyWarrior()->transform().position(), at);
    EXPECT_EQ(m.TheirWarrior()->GetHp(), m.TheirWarrior()->GetMaxHpValue());
}

TEST(OnlineTurns, ThePlayersTimeOutAsksTheServerAndTheTurnGoesOnUntilItAnswers) {
    OnlineMatch m;
    m.Start();
    m.TurnList(m.MyWarriorFirst());
    m.s.Frames(1);
    m.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
    // The call reports that the timer is done, yet the hero keeps its turn and its 100 SP. In a
    // solo match the same call ends the turn and takes 100 SP at once.
    EXPECT_TRUE(m.battle().TurnTimeEnd());
    EXPECT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
    EXPECT_EQ(m.MyWarrior()->GetSp(), 100.0f);
    EXPECT_FALSE(m.s.board().gameObject().activeSelf());
    EXPECT_FALSE(SelectHeroSkillUI::current->gameObject().activeSelf());
    // The answer puts the rival's warrior first with 100 and the player's at 0. Closing 3 then
    // ends the turn that the time-out had left open.
    std::vector<Entry> next = m.MyWarriorFirst(0);
    std::swap(next[0], next[1]);
    next[0].sp = 100;
    m.TurnList(next, 3);
    EXPECT_EQ(m.battle().GetPlayingHero(), nullptr);
    EXPECT_EQ(m.MyWarrior()->GetSp(), 0.0f);
}

// A device that fell behind still plays the player's strike when the server's steps of the next turn
// arrive: they wait, in order, until that turn has begun here, so they land on the hero they were for.
TEST(OnlineTurns, StepsOfTheNextTurnWaitUntilThisDeviceHasPlayedOutTheAction) {
    struct Case {
        const char* name;
        std::function<void(OnlineMatch&)> next_turn;
        // Counts waiting messages, not turns: an echo and its list make two, a time-out list or a
        // purchase makes one.
        size_t held;
        std::function<void(OnlineMatch&)> check;
    };
    const std::vector<Entry> after_rival = {{kMe, HEROTYPE::HUMAN_CLERIC, 4, 100},
                                            {kRival, HEROTYPE::ORC_WARRIOR, 7, 60},
                                            {kMe, HEROTYPE::HUMAN_WARRIOR, 1, 10},
                                            {kRival, HEROTYPE::HUMAN_WARRIOR, 1, 0}};
    const std::vector<Case> cases = {
        {"the rival's echo and its list",
         [&](OnlineMatch& m) {
             // Team 0 and floor 4 mean the player's cleric. Applied too early, the echo would give
             // the player's warrior one of its own side as a target.
             m.FingerMove(1, 0, 4);
             m.TurnList(after_rival);
         },
         2,
         [](OnlineMatch& m) {
             EXPECT_EQ(m.battle().GetPlayingHero(), m.TheirWarrior());
             EXPECT_FALSE(m.battle().GetTargeting());
             EXPECT_EQ(m.battle().GetTargetHeroList(), std::vector<HeroActor*>{m.MyCleric()});
         }},
        {"the server's time-out of the rival's turn", [&](OnlineMatch& m) { m.TurnList(after_rival, 3); }, 1,
         [](OnlineMatch& m) {
             // The list puts the cleric in front, so the time-out must have been applied to the
             // rival's turn after it began, not to the strike that was still playing.
             EXPECT_EQ(m.battle().GetHeroList().front(), m.MyCleric());
             EXPECT_EQ(m.battle().GetTurnCount(), 2) << "the strike and the time-out each ended a turn";
         }},
        {"the rival's purchase",
         [](OnlineMatch& m) {
             // The message carries the item but not the buyer, so the item goes to whoever acts
             // when it is applied. Without the wait the player's warrior would get it.
             m.Deliver(PROTOCOL::BUY_ITEM_REG, [](Korvid::CPacket& p) { p.push(uint8_t{0}); });
         },
         1,
         [](OnlineMatch& m) {
             EXPECT_EQ(m.battle().GetPlayingHero(), m.TheirWarrior());
             EXPECT_EQ(m.TheirWarrior()->GetEquipItemList(), std::vector<uint8_t>{0});
             EXPECT_TRUE(m.MyWarrior()->GetEquipItemList().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineMatch m;
        m.Start();
        m.TurnList(m.MyWarriorFirst());
        m.s.Frames(1);
        ASSERT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
        // The player's strike and its list, then at once what the other device already sent.
        m.FingerMove(1, static_cast<uint8_t>(ToInt(T2)), 1);
        // This list belongs to the strike that is still playing, so it is not among the held
        // steps. It is also what puts the rival's warrior next in line.
        m.TurnList({{kRival, HEROTYPE::HUMAN_WARRIOR, 1, 100},
                    {kMe, HEROTYPE::HUMAN_CLERIC, 4, 50},
                    {kRival, HEROTYPE::ORC_WARRIOR, 7, 40},
                    {kMe, HEROTYPE::HUMAN_WARRIOR, 1, 0}});
        c.next_turn(m);
        EXPECT_EQ(m.battle().GetHeldOnlineSteps(), c.held);
        EXPECT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
        EXPECT_EQ(m.battle().GetTargetHeroList(), std::vector<HeroActor*>{m.TheirWarrior()});
        EXPECT_TRUE(m.MyWarrior()->GetEquipItemList().empty());

        // The held steps are let go once the strike has been played and the rival's turn has
        // begun, so an empty queue also marks the moment at which the checks make sense.
        ASSERT_GT(m.s.FramesUntil([&] { return m.battle().GetHeldOnlineSteps() == 0; }, 300), 0);
        EXPECT_LT(m.TheirWarrior()->GetHp(), m.TheirWarrior()->GetMaxHpValue()) << "the strike landed";
        c.check(m);
    }
}

// One answer per turn goes to the server: a move released at the last moment and the timer running out
// right after it would otherwise both be taken, the second for the next turn.
TEST(OnlineTurns, ATurnIsAnsweredOnceEitherByTheMoveOrByTheTimeOut) {
    for (const bool move_first : {true, false}) {
        SCOPED_TRACE(move_first ? "move, then the timer" : "the timer, then a move");
        OnlineMatch m;
        m.Start();
        m.TurnList(m.MyWarriorFirst());
        m.s.Frames(1);
        ASSERT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
        m.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
        if (move_first) {
            // Selecting a floor only marks it and the board stays open. The release sends the move
            // and closes the board.
            m.s.board().SelectFloor(1);
            ASSERT_TRUE(m.s.board().gameObject().activeSelf());
            m.s.board().OnPointerReleased();
            ASSERT_FALSE(m.s.board().gameObject().activeSelf()) << "the move went out";
            EXPECT_TRUE(m.battle().TurnTimeEnd()) << "the timer stops";
        } else {
            EXPECT_TRUE(m.battle().TurnTimeEnd());
        }
        // A claim succeeds for the first who asks in a turn and fails for everyone after. Here the
        // move or the time-out has already used it up.
        EXPECT_FALSE(m.battle().ClaimOnlineAnswer()) << "the turn is answered";
        EXPECT_EQ(m.battle().GetPlayingHero(), m.MyWarrior()) << "the server ends it";

        // The server's answer ends the turn; the next turn may be answered again.
        std::vector<Entry> next = m.MyWarriorFirst(0);
        // Entry 2 is the cleric. Given 100 SP and swapped to the front, it makes the next turn the
        // player's again, so a fresh claim can be tried.
        next[2].sp = 100;
        std::swap(next[0], next[2]);
        m.TurnList(next, 3);
        m.s.Frames(1);
        ASSERT_EQ(m.battle().GetPlayingHero(), m.MyCleric());
        EXPECT_TRUE(m.battle().ClaimOnlineAnswer());
    }
}

TEST(OnlineShop, APurchaseIsSentAtOnceAndTakesEffectWithItsEcho) {
    OnlineMatch m;
    m.Start();
    m.TurnList(m.MyWarriorFirst());
    m.s.Frames(1);
    HeroActor* hero = m.MyWarrior();
    std::vector<uint8_t> sent;
    ShopItemSlot* slot = m.battle().ShopWindow->ItemSlot.front().get();
    // Collects what would be sent, so the test can see the click's message apart from its effect.
    slot->BuyItemRegSend = [&](uint8_t item) { sent.push_back(item); };
    const int gold = m.s.data().GetGold();
    slot->SetSlotData(0);  // 2 gold
    slot->OnClick();
    EXPECT_EQ(sent, std::vector<uint8_t>{0});
    EXPECT_EQ(m.s.data().GetGold(), gold);
    EXPECT_TRUE(hero->GetEquipItemList().empty());

    m.Deliver(PROTOCOL::BUY_ITEM_REG, [](Korvid::CPacket& p) { p.push(uint8_t{0}); });
    // The price is paid with the echo, not with the click. Paying at both points would show here
    // as 4 gold gone.
    EXPECT_EQ(m.s.data().GetGold(), gold - 2);
    EXPECT_EQ(hero->GetEquipItemList(), std::vector<uint8_t>{0});
    EXPECT_FLOAT_EQ(hero->GetMaxHpValue(), 150.0f);

    // With four items nothing is sent.
    for (uint8_t item : {20, 21, 22})
        hero->AddEquipItem(item);
    sent.clear();
    // The slot is shown and filled again first, so that the refusal comes from the hero's four
    // items and not from a slot that is out of use.
    slot->gameObject().SetActive(true);
    slot->SetSlotData(0);
    slot->OnClick();
    EXPECT_TRUE(sent.empty());
}

TEST(OnlineEnd, TheOpponentLeavingWinsTheMatch) {
    OnlineMatch m;
    m.Start();
    m.TurnList(m.MyWarriorFirst());
    // The message has no fields. Both rival heroes are still alive, so the win comes from the
    // leaving itself and not from an empty team.
    m.Deliver(PROTOCOL::EXIT_USER_REQ);
    EXPECT_TRUE(m.battle().GetEndCheck());
    EXPECT_TRUE(m.battle().GetWin());
}

TEST(OnlineMessages, AMessageCutShortIsDroppedWholeWithOneLogLine) {
    struct Case {
        const char* name;
        PROTOCOL id;
        Build build;
    };
    // A complete list of the same kind, delivered at the end to show that the others fail because
    // they are cut and not because of their content.
    const Build full_list = OnlineMatch::TurnListFields(
        {{kRival, HEROTYPE::HUMAN_WARRIOR, 1, 100}, {kMe, HEROTYPE::HUMAN_WARRIOR, 1, 5}}, 3);
    const std::vector<Case> cases = {
        {"TURN_HEROLIST_REG", PROTOCOL::TURN_HEROLIST_REG,
         [](Korvid::CPacket& p) {  // two entries announced, one there
             // The entry that is there is complete and would set the rival's warrior from 40 to
             // 100. Applying entries while reading them would therefore change the snapshot.
             p.push(uint8_t{2});
             p.push(kRival);
             p.push(static_cast<uint8_t>(ToInt(HEROTYPE::HUMAN_WARRIOR)));
             p.push(uint8_t{1});
             p.push(int16_t{100});
         }},
        {"TURN_HEROLIST_REG", PROTOCOL::TURN_HEROLIST_REG,
         [](Korvid::CPacket& p) {  // the last entry's SP cut in half
             p.push(uint8_t{1});
             p.push(kRival);
             p.push(static_cast<uint8_t>(ToInt(HEROTYPE::HUMAN_WARRIOR)));
             p.push(uint8_t{1});
             // A single byte stands where the SP needs two, so the message ends in the middle of a
             // field.
             p.push(uint8_t{100});
         }},
        {"TURN_HEROLIST_REG", PROTOCOL::TURN_HEROLIST_REG,
         [](Korvid::CPacket& p) {  // every entry, no closing byte
             p.push(uint8_t{1});
             p.push(kRival);
             p.push(static_cast<uint8_t>(ToInt(HEROTYPE::HUMAN_WARRIOR)));
             p.push(uint8_t{1});
             // All entries can be read and just the last byte is missing. Installing them anyway
             // would leave one hero in the list and end the match.
             p.push(int16_t{100});
         }},
        {"FINGER_MOVE_REQ", PROTOCOL::FINGER_MOVE_REQ,
         [](Korvid::CPacket& p) {
             p.push(uint8_t{1});
             p.push(uint8_t{1});
         }},
        {"BUY_ITEM_REG", PROTOCOL::BUY_ITEM_REG, {}},
        {"ROOM_CONNECTED_REQ", PROTOCOL::ROOM_CONNECTED_REQ,
         [](Korvid::CPacket& p) {  // two heroes announced, one there
             p.push(kMe);
             p.push("Rival");
             p.push(uint8_t{3});
             p.push(uint8_t{2});
             p.push(static_cast<uint8_t>(ToInt(HEROTYPE::ORC_WARRIOR)));
             p.push(uint8_t{2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineMatch m;
        m.Start();
        m.TurnList(m.MyWarriorFirst());
        m.s.Frames(1);
        ASSERT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
        const Snapshot before = Snapshot::Of(m);
        // Counted as a difference, because starting the match may already have logged warnings.
        const int lines = m.s.LogLines(base::LogLevel::Warning);
        m.Deliver(c.id, c.build);
        EXPECT_EQ(Snapshot::Of(m), before);
        EXPECT_EQ(m.s.LogLines(base::LogLevel::Warning), lines + 1);
        EXPECT_EQ(m.s.capture->Count(std::string("Dropped a ") + c.name + " message"), 1);
        m.s.Frames(1);
        EXPECT_EQ(m.battle().GetPlayingHero(), m.MyWarrior());
    }
    // The same list whole does take effect.
    OnlineMatch m;
    m.Start();
    m.Deliver(PROTOCOL::TURN_HEROLIST_REG, full_list);
    // The list names two of the four heroes, so the other two are gone and the order is the list's
    // own.
    EXPECT_EQ(m.battle().GetHeroList(), (std::vector<HeroActor*>{m.TheirWarrior(), m.MyWarrior()}));
}

}  // namespace
