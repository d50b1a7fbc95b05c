/*
 * Tests the ranking window in two parts: how rows are added, ordered, tinted and cleared, and when
 * the window asks the server for them. List 0 holds the top players in the order received, and
 * list 1 holds the player's neighbours with the newest row on top. A request goes out about a
 * second after the window opens, and SencCheck records that it was sent, so later openings do not
 * repeat it. Until answered is set, the notice tells the player what the window waits for and then
 * offers a retry.
 */
#include "shell/RankingWindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ImageManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "scenes/lobby/RankingWindowRecipe.h"
#include "shell/Rankingbtn.h"
#include "shell/ServerWaitNotice.h"
#include "support/FrameServer.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::FrameServer;
using shell_test::ShellWorld;

// Compared exactly, so these have to be the same floats as the row's tint; green is 235/255 and
// blue 4/255.
const engine::Vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

struct RankingTest : ::testing::Test {
    RankingTest() {
        // Rank emblems 0 to 11, each its own picture, so an entry's emblem tells its tier.
        auto& images = world.Make("Images").AddComponent<ImageManager>();
        // The position in RankImage is the tier, so the sprites must be added in this order for
        // "Rank4" to mean index 4.
        for (int tier = 0; tier < 12; ++tier) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = "Rank" + std::to_string(tier);
            images.RankImage.push_back(sprite);
        }
        world.data().SetID("Me");
    }
    // The row must exist, since nothing is checked on the way. Rows waiting to be destroyed still
    // count in the index, unlike in Texts.
    Rankingbtn& Entry(int list, int index) {
        return *ranking.lists[static_cast<size_t>(list)]->GetChild(index)->GetComponent<Rankingbtn>();
    }
    // Cleared rows remain children until a frame has run, so they are skipped here; that lets a
    // test read the list straight after AllClear.
    std::vector<std::string> Texts(int list) {
        std::vector<std::string> texts;
        for (const auto& child : ranking.lists[static_cast<size_t>(list)]->children())
            if (!child->destroyRequested())
                texts.push_back(child->GetComponent<Rankingbtn>()->NameText->text);
        return texts;
    }
    std::string Emblem(int list, int index) {
        const auto& sprite = Entry(list, index).RankImage->sprite;
        return sprite ? sprite->name : "none";
    }
    ShellWorld world;
    // Built from the world's canvas, so it has to be declared after the world. It also exists
    // before the constructor body adds the emblems and the player's name.
    RankingWindow ranking = BuildRankingWindow(world.canvas());
};

TEST_F(RankingTest, EntryTextAndEmblemRule) {
    struct Case {
        int ranking;
        int points;
        const char* text;
        const char* emblem;
    };
    // First place gets emblem 11, and places 2 and 5 get 10 whatever their points. In the lower
    // places points decide, at one tier per hundred up to 9: 450 gives 4, 899 gives 8 and 1200
    // stops at 9. Negative points give no emblem.
    const std::vector<Case> cases = {
        {1, 3000, "1.Kim 3000", "Rank11"}, {2, 2000, "2.Kim 2000", "Rank10"}, {5, 100, "5.Kim 100", "Rank10"},
        {7, 450, "7.Kim 450", "Rank4"},    {7, 1200, "7.Kim 1200", "Rank9"},  {7, 899, "7.Kim 899", "Rank8"},
        {12, 0, "12.Kim 0", "Rank0"},      {12, -150, "12.Kim -150", "none"},
    };
    // Rows pile up in list 0 in the order added, so case i is found at child i.
    for (size_t i = 0; i < cases.size(); ++i) {
        ranking.manager->AddRank(0, "Kim", cases[i].ranking, cases[i].points);
        EXPECT_EQ(Entry(0, static_cast<int>(i)).NameText->text, cases[i].text);
        EXPECT_EQ(Emblem(0, static_cast<int>(i)), cases[i].emblem) << cases[i].text;
    }
}

TEST_F(RankingTest, TopListKeepsTheOrderReceived) {
    ranking.manager->AddRank(0, "A", 1, 3000);
    ranking.manager->AddRank(0, "B", 2, 2500);
    ranking.manager->AddRank(0, "C", 3, 2400);
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"1.A 3000", "2.B 2500", "3.C 2400"}));
    EXPECT_EQ(Emblem(0, 0), "Rank11");
    EXPECT_EQ(Emblem(0, 1), "Rank10");
    EXPECT_EQ(Emblem(0, 2), "Rank10");
}

TEST_F(RankingTest, AroundListShowsTheLastAddedOnTopWithTheOwnEntryTinted) {
    // As the reply with k = 20 and three neighbours fills it: the player, then 20, 19, 18.
    ranking.manager->AddRank(1, "Me", 21, 500);
    ranking.manager->AddRank(1, "N20", 20, 510);
    ranking.manager->AddRank(1, "N19", 19, 520);
    ranking.manager->AddRank(1, "N18", 18, 530);
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"18.N18 530", "19.N19 520", "20.N20 510", "21.Me 500"}));
    // The player was added first and each later row went above, so the own row ends at index 3.
    // The comparison also fails if any other row is tinted.
    for (int i = 0; i < 4; ++i) {
        const engine::Vec4 colour = Entry(1, i).gameObject().GetComponent<engine::Image>()->color;
        EXPECT_EQ(colour == kYellow, i == 3) << i;
    }
}

TEST_F(RankingTest, OwnNameIsTintedInEitherList) {
    ranking.manager->AddRank(0, "Me", 4, 1000);
    // Names are matched by exact case, so "me" is another player and stays untinted.
    ranking.manager->AddRank(0, "me", 5, 1000);
    EXPECT_EQ(Entry(0, 0).gameObject().GetComponent<engine::Image>()->color, kYellow);
    EXPECT_NE(Entry(0, 1).gameObject().GetComponent<engine::Image>()->color, kYellow);
}

TEST_F(RankingTest, AllClearEmptiesBothListsAtOnce) {
    ranking.manager->AddRank(0, "A", 1, 3000);
    ranking.manager->AddRank(1, "Me", 21, 500);
    ranking.manager->AllClear();
    // Added before any frame has run, while the cleared rows are still children, so the clearing
    // must not take this new row with it.
    ranking.manager->AddRank(1, "Me", 21, 600);
    EXPECT_TRUE(Texts(0).empty());
    EXPECT_EQ(Texts(1), std::vector<std::string>{"21.Me 600"});
    // The frame really removes the cleared rows, leaving only the one added afterwards.
    world.Frames(1);
    EXPECT_EQ(ranking.lists[0]->childCount(), 0);
    EXPECT_EQ(ranking.lists[1]->childCount(), 1);
}

TEST_F(RankingTest, OneRequestPerWindowOneSecondAfterItOpens) {
    FrameServer server;
    ASSERT_NE(world.Connect(server), nullptr);
    world.data().SetSN(1234);
    ranking.window->SetActive(true);
    // Still short of the one second wait, so nothing may have been sent; the next 0.2 seconds
    // bring it to 1.1 and the request goes out.
    world.Seconds(0.9f);
    EXPECT_TRUE(server.Drain(std::chrono::milliseconds(100)).empty());
    world.Seconds(0.2f);
    EXPECT_TRUE(ranking.manager->SencCheck);

    ranking.window->SetActive(false);
    world.Frames(1);
    ranking.window->SetActive(true);
    // Long enough for a second request after reopening, so the single frame found below shows that
    // SencCheck held it back.
    world.Seconds(2.0f);
    const auto frames = server.Drain();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].protocol, ToProtocolId(PROTOCOL::RANK_LIST_REQ));
    // The request's payload starts with the player's SN.
    EXPECT_EQ(shell_test::Int32At(frames[0].payload, 0), 1234);
}

TEST_F(RankingTest, WithoutNetworkTheNextOpeningAsksAgain) {
    ranking.window->SetActive(true);
    world.Seconds(1.5f);
    // With no connection the request does not count as sent, which leaves the next opening free to
    // ask.
    EXPECT_FALSE(ranking.manager->SencCheck);

    FrameServer server;
    ASSERT_NE(world.Connect(server), nullptr);
    // Closing and reopening with no frame between still starts a new wait, and this time the
    // request finds a connection.
    ranking.window->SetActive(false);
    ranking.window->SetActive(true);
    world.Seconds(1.5f);
    EXPECT_TRUE(ranking.manager->SencCheck);
    EXPECT_EQ(server.Drain().size(), 1u);
}

// Without a lobby server the lists stay empty: the window says what it waits for, then
// which server does not answer, and its retry asks again once the server is back.
TEST_F(RankingTest, WithoutAServerTheWindowSaysSoAndItsRetryAsksAgain) {
    const std::string waiting = "Asking the lobby server for the rankings…";
    ranking.window->SetActive(true);
    world.Frames(1);
    // A reference to the live text, so the later checks see each new message without fetching it
    // again.
    const engine::Text& status = *ranking.notice->Status;
    EXPECT_EQ(status.text, waiting);
    EXPECT_FALSE(ranking.retry->gameObject().activeSelf());
    // Long enough for the window to give up waiting, which changes the message and brings out the
    // retry button.
    world.Seconds(5.5f);
    EXPECT_EQ(status.text,
              "The rankings come from the lobby server (localhost:34201), which does not answer.");
    ASSERT_TRUE(ranking.retry->gameObject().activeInHierarchy());

    FrameServer server;
    ASSERT_NE(world.Connect(server), nullptr);
    world.data().SetSN(77);
    // The click goes back to the waiting message and hides the button at once; the request is
    // looked for three seconds later.
    world.Click(ranking.retry->gameObject());
    EXPECT_EQ(status.text, waiting);
    EXPECT_FALSE(ranking.retry->gameObject().activeSelf());
    world.Seconds(3.0f);
    const auto frames = server.Drain();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].protocol, ToProtocolId(PROTOCOL::RANK_LIST_REQ));
}

TEST_F(RankingTest, AReplyTakesTheNoticeAwayOrSaysNobodyIsRanked) {
    ranking.window->SetActive(true);
    world.Frames(1);
    // As the dispatch applies a reply with nobody in it.
    ranking.manager->AllClear();
    // Without this flag an empty list would look the same as no reply at all. Here it turns the
    // notice into "Nobody is ranked yet."
    ranking.manager->answered = true;
    world.Frames(1);
    const engine::Text& status = *ranking.notice->Status;
    EXPECT_TRUE(status.gameObject().activeInHierarchy());
    EXPECT_EQ(status.text, "Nobody is ranked yet.");
    // Longer than the 5.5 seconds after which an unanswered window reports a silent server.
    world.Seconds(6.0f);
    EXPECT_EQ(status.text, "Nobody is ranked yet.") << "an answer is never taken for a silent server";
    EXPECT_FALSE(ranking.retry->gameObject().activeSelf());

    // A first row is enough to hide the notice on the next frame.
    ranking.manager->AddRank(0, "A", 1, 3000);
    world.Frames(1);
    EXPECT_FALSE(status.gameObject().activeInHierarchy());
}

}  // namespace
