/*
 * Checks how the player's saved name, settings, gold, points and hero board read back through
 * PlayDataManager, from a fresh folder and after writes, damage to the file or a change of
 * process. Each test opens an engine on its own temporary folder through Profile, so what one test
 * saves is not seen by another. The tests use the manager's setters and getters, and a few also
 * reach the key-value store below it or the file on disk to pin the stored form. Where two engines
 * use one folder in turn, the first is closed before the second opens.
 */
#include "profile/PlayDataManager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/Preferences.h"

namespace {

// An engine on its own profile folder with one PlayDataManager.
struct Profile {
    explicit Profile(const std::filesystem::path& folder) : engine(Config(folder)) {
        capture = std::make_shared<base::CaptureSink>();
        // The sink must be in place before the manager is created, or messages logged during its
        // creation would be missed.
        engine.log().AddSink(capture);
        data = &engine.scene().CreateGameObject("data").AddComponent<PlayDataManager>();
    }
    static engine::EngineConfig Config(const std::filesystem::path& folder) {
        engine::EngineConfig c;
        c.profile_dir = folder.string();
        return c;
    }
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
    // Not owned: the component lives in the engine's scene, so the pointer is good only as long as
    // this Profile.
    PlayDataManager* data = nullptr;
};

TEST(PlayDataManager, FreshProfileDefaults) {
    testing_support::TempFolder folder;
    Profile p(folder.Path());
    EXPECT_TRUE(p.data->GetIsSoloGame());
    EXPECT_EQ(p.data->GetID(), "??");
    EXPECT_EQ(p.data->GetRanking(), -1);
    EXPECT_EQ(p.data->GetFps(), 2);
    EXPECT_EQ(p.data->GetGameQaulityLevel(), 1);
    EXPECT_EQ(p.data->GetScreenQaulity(), 0);
    EXPECT_EQ(p.data->GetScreenFx(), 0);
    EXPECT_EQ(p.data->GetShadowFx(), 0);
    EXPECT_EQ(p.data->GetGold(), 0);
    EXPECT_EQ(p.data->GetSN(), 0);
    EXPECT_EQ(p.data->GetEndGamePoint(), 0);
    // The screen size has no fixed default; a fresh profile takes it from the running engine.
    EXPECT_EQ(p.data->GetSCREENwidth(), p.engine.screen().width);
    EXPECT_EQ(p.data->GetSCREENheight(), p.engine.screen().height);
    // A new player starts with five heroes on slots 0 to 4, and the loop below checks that slots 5
    // to 8 are empty.
    const std::vector<HeroTypeSaveData> roster = {{HEROTYPE::DWARF_WARRIOR, 0},
                                                  {HEROTYPE::HUMAN_WARRIOR, 1},
                                                  {HEROTYPE::UNDEAD_WARRIOR, 2},
                                                  {HEROTYPE::UNDEAD_ARCHER, 3},
                                                  {HEROTYPE::ORC_WIZARD, 4}};
    EXPECT_EQ(p.data->GetHeroTypeList(), roster);
    for (int floor = 5; floor < 9; ++floor)
        EXPECT_EQ(p.data->GetEquipHeroList(floor), HEROTYPE::NONE);
}

TEST(PlayDataManager, SoloFlagIsStoredInverted) {
    testing_support::TempFolder folder;
    Profile p(folder.Path());
    p.data->SetIsSoloGame(false);
    EXPECT_FALSE(p.data->GetIsSoloGame());
    // The fallback of -1 tells a missing entry apart from a stored 0 or 1.
    EXPECT_EQ(p.data->store().GetInt("IsSolo", -1), 1);
    p.data->SetIsSoloGame(true);
    EXPECT_EQ(p.data->store().GetInt("IsSolo", -1), 0);
    EXPECT_TRUE(p.data->GetIsSoloGame());
    // The flag is kept between reads, yet a write to the store by another way is seen.
    p.data->store().SetInt("IsSolo", 1);
    EXPECT_FALSE(p.data->GetIsSoloGame());
    // A write to an unrelated key must leave the flag as it was, even if it makes the manager read
    // the store again.
    p.data->store().SetInt("Gold", 5);
    EXPECT_FALSE(p.data->GetIsSoloGame());
    p.data->store().SetInt("IsSolo", 0);
    EXPECT_TRUE(p.data->GetIsSoloGame());
}

TEST(PlayDataManager, EmptyRosterIsRefilledBySecondInstanceWhichLogsAndStaysOut) {
    testing_support::TempFolder folder;
    Profile p(folder.Path());
    // All nine slots are emptied, yet the second manager below reads a list of five, so a board
    // without heroes does not last. The first manager stays the current one.
    for (int floor = 0; floor < 9; ++floor)
        p.data->SetEquipHeroList(HEROTYPE::NONE, floor);
    auto& second = p.engine.scene().CreateGameObject("data2").AddComponent<PlayDataManager>();
    EXPECT_TRUE(p.capture->Contains("Not Single PlayDataManager"));
    EXPECT_EQ(PlayDataManager::current.get(), p.data);
    EXPECT_EQ(second.GetHeroTypeList().size(), 5u);
}

TEST(PlayDataManager, RosterRulesForCrowdedAndPartialBoards) {
    testing_support::TempFolder folder;
    Profile p(folder.Path());
    // Slot n gets hero value n + 1, so a hero listed under the wrong slot shows up. With nine
    // slots filled the list stops at five entries, taken from the lowest slots: 0 to 4, with
    // heroes 1 to 5.
    for (int floor = 0; floor < 9; ++floor)
        p.data->SetEquipHeroList(FromInt<HEROTYPE>(floor + 1), floor);
    const auto list = p.data->GetHeroTypeList();
    ASSERT_EQ(list.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i].slotIndex, i);
        EXPECT_EQ(list[i].herotype, FromInt<HEROTYPE>(i + 1));
    }
    EXPECT_TRUE(p.data->GetEquipMaxCheck());
    // Clearing 0, 2, 4 and 6 leaves slots 1, 3, 5, 7 and 8, which still counts as a full team.
    // Clearing 8 as well leaves four, and the check turns false.
    p.data->SetEquipHeroList(HEROTYPE::NONE, 0);
    p.data->SetEquipHeroList(HEROTYPE::NONE, 2);
    p.data->SetEquipHeroList(HEROTYPE::NONE, 4);
    p.data->SetEquipHeroList(HEROTYPE::NONE, 6);
    EXPECT_TRUE(p.data->GetEquipMaxCheck());  // five left
    p.data->SetEquipHeroList(HEROTYPE::NONE, 8);
    EXPECT_FALSE(p.data->GetEquipMaxCheck());
    p.data->SetEquipHeroList(HEROTYPE::CREEP_MELEE, 8);
    // The list keeps slot order and skips the gaps: slots 1, 3, 5, 7 and then 8, so the hero just
    // placed comes last with its real slot number, not its position in the list.
    EXPECT_EQ(p.data->GetHeroTypeList().back(), HeroTypeSaveData(HEROTYPE::CREEP_MELEE, 8));
}

TEST(PlayDataManager, GoldAndMatchPoints) {
    testing_support::TempFolder folder;
    Profile p(folder.Path());
    // ClearGold leaves 3 gold rather than 0, which is why adding -5 gives -2. The balance is not
    // held at zero.
    p.data->ClearGold();
    p.data->AddGold(-5);
    EXPECT_EQ(p.data->GetGold(), -2);
    p.data->SetEndGamePoint(-10);
    EXPECT_EQ(p.data->GetEndGamePoint(), -10);
    // A friend code other than 0 marks a friend match, and while it is set SetEndGamePoint keeps
    // the old value, here -10. Setting the code back to 0 lets points through again.
    p.data->SetFriendCode(1234);
    p.data->SetEndGamePoint(25);  // friend matches do not count
    EXPECT_EQ(p.data->GetEndGamePoint(), -10);
    p.data->SetFriendCode(0);
    p.data->SetEndGamePoint(25);
    EXPECT_EQ(p.data->GetEndGamePoint(), 25);
    p.data->ClearEndGamePoint();
    EXPECT_EQ(p.data->GetEndGamePoint(), 0);
}

TEST(PlayDataManager, EmptyNameReadsBackAsNoName) {
    testing_support::TempFolder folder;
    Profile p(folder.Path());
    p.data->SetID("");
    EXPECT_EQ(p.data->GetID(), "??");
    p.data->SetID("달빛궁수");
    EXPECT_EQ(p.data->GetID(), "달빛궁수");
}

TEST(PlayDataManager, OwnTierFromStoredRankingAndPoints) {
    testing_support::TempFolder folder;
    Profile p(folder.Path());
    EXPECT_EQ(p.data->GetMyRankResultPoint(), 11);  // ranking -1
    // Once a ranking is stored the points decide the result: 899 gives 8, while the negative -150
    // gives 255.
    p.data->SetRanking(6);
    p.data->SetRankPoint(899);
    EXPECT_EQ(p.data->GetMyRankResultPoint(), 8);
    p.data->SetRankPoint(-150);
    EXPECT_EQ(p.data->GetMyRankResultPoint(), 255);
}

TEST(PlayDataManager, TamperedEntryReadsAsItsDefault) {
    testing_support::TempFolder folder;
    {
        // Both values differ from their defaults of -1 and 2, so a fall back to the default can be
        // told from a value that survived. The block closes this engine before the file is edited,
        // so it cannot write over the damage.
        Profile p(folder.Path());
        p.data->SetRanking(42);
        p.data->SetFps(1);
    }
    // Flip one character of every stored value: each line's checksum or the seal fails.
    std::string bytes = testing_support::ReadFileBytes(folder / "prefs");
    // Starts after the first line, which is left intact, and visits one line at a time. The byte
    // changed sits two places before the line's last tab. On a line without a tab the backward
    // search can land on an earlier line's tab, which the test against i + 2 rejects.
    for (size_t i = bytes.find('\n') + 1; i + 8 < bytes.size(); i = bytes.find('\n', i) + 1) {
        const size_t tab = bytes.rfind('\t', bytes.find('\n', i));
        // Swapping to B when the byte is already A makes sure that it really changes.
        if (tab > i + 2) bytes[tab - 2] = bytes[tab - 2] == 'A' ? 'B' : 'A';
        // Without a further newline, find returns npos, and npos + 1 wraps to 0, which would start
        // the loop over from the first line.
        if (bytes.find('\n', i) == std::string::npos) break;
    }
    testing_support::WriteFileBytes(folder / "prefs", bytes);
    Profile p(folder.Path());
    EXPECT_EQ(p.data->GetRanking(), -1);
    EXPECT_EQ(p.data->GetFps(), 2);
}

TEST(PlayDataManager, ProfileRoundTripAcrossTwoProcesses) {
    testing_support::TempFolder folder;
    // Forks before any engine exists in the parent, so the two processes share only the folder and
    // not a live store.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            Profile p(folder.Path());
            p.data->SetID("Writer");
            p.data->SetRankPoint(230);
            p.data->SetEquipHeroList(HEROTYPE::CREEP_MELEE, 8);
            p.engine.RunFrame();  // the store writes itself at the end of the frame
        }
        // _exit runs no destructors, so the block above has to close the Profile first. It also
        // keeps the child from cleaning up the parent's temporary folder and from running on into
        // the test framework.
        _exit(0);
    }
    int status = 0;
    // The parent opens the folder only after the child has ended, and the exit status shows that
    // it got through its writes.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Profile p(folder.Path());
    EXPECT_EQ(p.data->GetID(), "Writer");
    EXPECT_EQ(p.data->GetRankPoint(), 230);
    EXPECT_EQ(p.data->GetEquipHeroList(8), HEROTYPE::CREEP_MELEE);
}

}  // namespace
