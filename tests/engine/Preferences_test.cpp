/*
 * Checks when a changed preference reaches disk: while frames run, at a scene switch, at a clean
 * shutdown and before a kill. The tests set values in the plain store of an engine's Preferences
 * service, let RunFrame do the writing and count the writes. What was stored is then read through
 * a second store on the same folder, so a value held only in the engine's memory does not pass for
 * a saved one. The last three tests share a set-up: one set is written by a frame, the next is
 * held back.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>

#include "base/log.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"

namespace {

using namespace std::chrono_literals;
using engine::Preferences;
using testing_support::TempFolder;

engine::EngineConfig OnFolder(const TempFolder& folder) {
    engine::EngineConfig config;
    config.profile_dir = folder.Path().string();
    return config;
}

// What a later run finds on disk.
std::optional<int> StoredInt(const TempFolder& folder, const char* key) {
    // HasKey is asked first so that a missing key gives nullopt and cannot be taken for a stored
    // number.
    base::Log quiet;
    engine::PlainStore store(folder.Path(), quiet);
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetInt(key);
}

TEST(Preferences, ChangesEveryFrameAreWrittenAtMostOnceASecond) {
    TempFolder folder;
    engine::Engine engine(OnFolder(folder));
    Preferences& prefs = engine.Service<Preferences>();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60; ++frame) {
        prefs.plain().SetInt("gold", frame);
        engine.RunFrame();
        std::this_thread::sleep_for(5ms);
    }
    // Measured rather than assumed to be 60 times 5 ms: slow sleeps lengthen the run and raise the
    // allowance with it. The division drops the fraction, so a run shorter than one interval
    // allows 0 + 2 = 2 writes.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The first change goes out at once, then one write per interval that has begun.
    const auto allowed = 1 + elapsed / Preferences::kWriteInterval + 1;
    EXPECT_GE(prefs.plain().WriteCount(), 1u);
    EXPECT_LE(prefs.plain().WriteCount(), static_cast<std::uint64_t>(allowed));
}

TEST(Preferences, SceneSwitchWritesPendingChangesAtOnce) {
    TempFolder folder;
    engine::Engine engine(OnFolder(folder));
    engine.scenes().Register("first", {});
    engine.scenes().Register("second", {});
    Preferences& prefs = engine.Service<Preferences>();
    prefs.plain().SetInt("gold", 1);
    engine.RunFrame();
    const std::uint64_t written = prefs.plain().WriteCount();
    prefs.plain().SetInt("gold", 2);
    engine.RunFrame();  // within the interval: held back
    ASSERT_EQ(prefs.plain().WriteCount(), written);
    EXPECT_EQ(StoredInt(folder, "gold"), 1);

    engine.scenes().LoadScene("second");
    engine.RunFrame();
    EXPECT_EQ(prefs.plain().WriteCount(), written + 1);
    EXPECT_EQ(StoredInt(folder, "gold"), 2);
}

TEST(Preferences, CleanExitRightAfterASetKeepsIt) {
    TempFolder folder;
    {
        engine::Engine engine(OnFolder(folder));
        Preferences& prefs = engine.Service<Preferences>();
        prefs.plain().SetInt("gold", 1);
        engine.RunFrame();
        prefs.plain().SetInt("gold", 2);
        engine.RunFrame();
        prefs.plain().SetInt("gold", 3);  // the program ends before this frame does
    }
    EXPECT_EQ(StoredInt(folder, "gold"), 3);
}

TEST(Preferences, KillASecondAfterASetKeepsTheValue) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        engine::Engine engine(OnFolder(folder));
        Preferences& prefs = engine.Service<Preferences>();
        prefs.plain().SetInt("gold", 1);
        engine.RunFrame();
        prefs.plain().SetInt("gold", 2);  // held back: the last write was just now
        engine.RunFrame();
        // 'y' means one write for two sets, so the value 2 is still only in memory when the parent
        // starts its wait.
        const char byte = prefs.plain().WriteCount() == 1 ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        // Frames go on until the parent kills this process; never longer than a few seconds.
        for (int frame = 0; frame < 1000; ++frame) {
            engine.RunFrame();
            std::this_thread::sleep_for(5ms);
        }
        _exit(3);
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking for good.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_EQ(byte, 'y') << "the second change was written at once";
    std::this_thread::sleep_for(Preferences::kWriteInterval + 250ms);
    // SIGKILL runs no destructor, so a 2 on disk can only come from a write made while the child
    // ran its frames.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit code 2 means the pipe write failed, 3 that the 1000 frames ran out before the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    EXPECT_EQ(StoredInt(folder, "gold"), 2);
}

}  // namespace
