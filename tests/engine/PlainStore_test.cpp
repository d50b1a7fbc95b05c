/*
 * Checks a preference store that reads its file when opened, answers from memory and writes on
 * Flush or in its destructor. Most tests set values through one store, let it write, then open a
 * second on the same folder to see what reached the disk. Others damage the file, block the write
 * or kill the process in between, and compare the file's bytes, the folder's entries and the
 * captured log lines. The log counts matter as much as the values: trouble should be reported
 * once, not once per frame.
 */
#include "engine/prefs/PlainStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "base/log.h"
#include "common/TempFolder.h"

namespace {

using engine::PlainStore;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

// Every test gets its own folder and log. Stores opened as locals in a test body are destroyed
// before these members, so the flush in a store's destructor still finds the folder and the log.
class PlainStoreTest : public ::testing::Test {
  protected:
    PlainStoreTest() { log_.AddSink(sink_); }

    std::unique_ptr<PlainStore> Open() { return std::make_unique<PlainStore>(folder_.Path(), log_); }
    std::filesystem::path PrefsFile() const { return folder_ / "prefs"; }
    // Directory iteration has no fixed order, so the names are sorted before tests compare them. A
    // leftover temporary file or an unexpected copy shows up as an extra name.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes a,b,c through a store and gives back the file's text.
    std::string WriteThreeEntries() {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetString("b", "two");
        store->SetFloat("c", 3.5f);
        EXPECT_TRUE(store->Flush());
        return ReadFileBytes(PrefsFile());
    }

    TempFolder folder_;
    base::Log log_{base::LogLevel::Debug};
    std::shared_ptr<base::CaptureSink> sink_ = std::make_shared<base::CaptureSink>();
};

TEST_F(PlainStoreTest, FreshProfileReadsDefaultsAndWritesNothing) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Gold", 7), 7);
    EXPECT_EQ(store->GetFloat("BVolume", 1.0f), 1.0f);
    EXPECT_EQ(store->GetString("ID", "??"), "??");
    EXPECT_FALSE(store->HasKey("Gold"));
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(sink_->Entries().size(), 1u);  // "no prefs file yet"
    // Flushing a clean store succeeds without creating a file, and the destructor run by the reset
    // below must not create one either.
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
}

TEST_F(PlainStoreTest, EveryKindOfKeyAndValueSurvivesAReopen) {
    // The keys mix real control characters with text that looks like an escape, such as a
    // backslash followed by t, so the backslash has to be escaped too. The NUL key gives its
    // length, 3 + 1 + 6 = 10, because a plain literal would end at the NUL.
    const std::string keys[] = {"",
                                "Gold",
                                "with space",
                                "tab\there",
                                "line\nbreak",
                                "cr\rhere",
                                "back\\slash",
                                "\\t literally",
                                std::string("nul\0inside", 10),
                                "\x01\x1f\x7f",
                                "한국어 키",
                                "=:#[]"};
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    const std::string texts[] = {"", "??", "a\tb\nc\rd\\e", std::string("\0\x01\x7f", 3), "名前 ✓", "\\x41"};
    {
        auto store = Open();
        for (const auto& key : keys)
            store->SetString(key, key + "!");
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store->SetInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("flt" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i)
            store->SetString("txt" + std::to_string(i), texts[i]);
        // NaN is kept out of the table because only its being NaN is checked on return, not its
        // exact bits.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }  // the destructor flushes
    sink_->Clear();
    auto store = Open();
    // The sink was cleared after the first store had reported its missing file, so a single entry
    // here would mean that the reopened file was not read as whole.
    EXPECT_TRUE(sink_->Entries().empty());
    for (const auto& key : keys)
        EXPECT_EQ(store->GetString(key, "default"), key + "!") << key;
    // The default of 5 is not among the stored numbers, so a lost key cannot pass as a good read.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), 5), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        float read = store->GetFloat("flt" + std::to_string(i), 5.0f);
        // Bits are compared because -0.0f == 0.0f is true, and a lost sign would otherwise go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store->GetString("txt" + std::to_string(i)), texts[i]);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 5.0f)));
    // Lines never break inside an entry: one header plus one line per key.
    std::string text = ReadFileBytes(PrefsFile());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + static_cast<long>(store->Keys().size()));
}

TEST_F(PlainStoreTest, TypesDeletesAndOverwritesPersist) {
    {
        auto store = Open();
        store->SetInt("n", 4);
        store->SetString("s", "x");
        store->SetFloat("gone", 2.0f);
        // This first write puts all three keys on disk, so the reopen below proves that the later
        // write dropped "gone" and changed the type of "n", not merely that they were never saved.
        ASSERT_TRUE(store->Flush());
        store->SetFloat("n", 0.5f);  // a new type replaces the old value
        store->DeleteKey("gone");
        store->DeleteKey("never there");
    }
    auto store = Open();
    // A value is not converted between types: the stored 0.5 does not read as 0 but yields the
    // caller's default.
    EXPECT_EQ(store->GetInt("n", -1), -1);  // asked as the wrong type
    EXPECT_EQ(store->GetFloat("n", -1.0f), 0.5f);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetString("s"), "x");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"n", "s"}));
}

TEST_F(PlainStoreTest, WritesOnlyOnFlushAndOncePerFlush) {
    auto store = Open();
    // The hundred sets land on ten keys, and the last one, i = 99, leaves k9 at 99.
    for (int i = 0; i < 100; ++i)
        store->SetInt("k" + std::to_string(i % 10), i);
    EXPECT_TRUE(store->IsDirty());
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    EXPECT_EQ(store->WriteCount(), 0u);

    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->WriteCount(), 1u);
    EXPECT_FALSE(store->IsDirty());
    // A separate store reads the file back, so the value must come from disk and not from the
    // first store's memory.
    EXPECT_EQ(PlainStore(folder_.Path(), log_).GetInt("k9", -1), 99);

    // A clean store does not touch the disk, not even to restore a removed file.
    std::filesystem::remove(PrefsFile());
    EXPECT_TRUE(store->Flush());
    store->SetInt("k9", 99);  // same value: no change
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->WriteCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    store->SetInt("k9", 100);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->WriteCount(), 2u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs"});  // no temporary left behind
}

TEST_F(PlainStoreTest, FailedWriteLeavesTheOldFileWhole) {
    auto store = Open();
    store->SetInt("keep", 1);
    ASSERT_TRUE(store->Flush());
    const std::string before = ReadFileBytes(PrefsFile());

    store->SetInt("keep", 2);
    // At 64 KiB this value alone exceeds the 4 KiB limit set below, so the write cannot fit.
    store->SetString("big", std::string(std::size_t{64} * 1024, 'x'));
    {
        // Files may not grow past 4 KiB: the temporary file's write fails half way.
        struct sigaction ignore {
        }, old{};
        // Going over the size limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write call fails instead and the store can handle the error.
        ignore.sa_handler = SIG_IGN;
        ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The limit and the signal handling apply to the whole process, so the result is kept and
        // checked only after both are restored.
        bool flushed = store->Flush();
        setrlimit(RLIMIT_FSIZE, &saved);
        sigaction(SIGXFSZ, &old, nullptr);
        EXPECT_FALSE(flushed);
    }
    EXPECT_EQ(ReadFileBytes(PrefsFile()), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs"});
    EXPECT_EQ(sink_->Count("cannot write prefs file"), 1);
    // The failure costs nothing in memory: the new value stays and the store stays dirty, which is
    // why the plain Flush below can finish the job once the limit is gone.
    EXPECT_EQ(store->GetInt("keep", 0), 2);
    EXPECT_TRUE(store->IsDirty());

    ASSERT_TRUE(store->Flush());
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("keep", 0), 2);
    EXPECT_EQ(reopened->GetString("big").size(), 64u * 1024u);
}

TEST_F(PlainStoreTest, WriteFailuresAreLoggedOncePerStreakAndRetried) {
    // The profile sits in a subfolder so that the test can remove and recreate it while the
    // fixture's own folder stays.
    const auto profile = folder_ / "profile";
    ASSERT_TRUE(std::filesystem::create_directory(profile));
    PlainStore store(profile, log_);
    sink_->Clear();

    std::filesystem::remove_all(profile);  // the folder vanished under the running game
    for (int frame = 0; frame < 5; ++frame) {
        store.SetInt("frame", frame);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(sink_->Count("cannot write prefs file"), 1);
    EXPECT_EQ(store.GetInt("frame", -1), 4);

    ASSERT_TRUE(std::filesystem::create_directory(profile));
    EXPECT_TRUE(store.Flush());  // still dirty, so the next flush retries
    // A successful write ends the streak and is reported as well. That is why the next failure
    // brings the total to 2, while the five failures before it added only one line.
    EXPECT_EQ(sink_->Count("written again"), 1);
    EXPECT_EQ(PlainStore(profile, log_).GetInt("frame", -1), 4);

    std::filesystem::remove_all(profile);
    store.SetInt("frame", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(sink_->Count("cannot write prefs file"), 2);  // a new streak is reported again
    // The store still holds frame 5 unwritten, so the folder is put back for the flush in its
    // destructor.
    ASSERT_TRUE(std::filesystem::create_directory(profile));
}

TEST_F(PlainStoreTest, ReadOnlyFolderKeepsValuesInMemory) {
    const std::string before = WriteThreeEntries();
    // Mode 0500 still lets the folder be listed and its files opened, but nothing can be created,
    // renamed or removed in it.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0500), 0);
    if (access(folder_.Path().c_str(), W_OK) == 0) {
        // The rights come back before the skip, since a folder without write permission would also
        // resist its own cleanup by an ordinary user.
        chmod(folder_.Path().c_str(), 0700);
        GTEST_SKIP() << "running with rights that ignore a read-only folder";
    }
    auto store = Open();
    sink_->Clear();
    store->SetInt("a", 10);
    EXPECT_FALSE(store->Flush());
    store->SetInt("a", 11);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(sink_->Count("cannot write prefs file"), 1);
    // The log records from Debug up, so a total of one shows that the second failure was silent at
    // every level.
    EXPECT_EQ(sink_->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("a", 0), 11);
    EXPECT_EQ(ReadFileBytes(PrefsFile()), before);

    ASSERT_EQ(chmod(folder_.Path().c_str(), 0700), 0);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(PlainStore(folder_.Path(), log_).GetInt("a", 0), 11);
}

TEST_F(PlainStoreTest, DamagedFilesLoseOnlyWhatIsDamagedWithOneLogLine) {
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 rng(5);
    std::string garbage(3000, '\0');
    for (auto& ch : garbage)
        ch = static_cast<char>(rng());
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        // A flag that is false means the entry must read as the default given below, and each
        // default differs from the value stored.
        bool a, b, c;  // which entries survive
    };
    const Case cases[] = {
        {"empty file", [](const std::string&) { return std::string(); }, false, false, false},
        {"garbage", [&](const std::string&) { return garbage; }, false, false, false},
        {"cut inside the last line", [](const std::string& t) { return t.substr(0, t.size() - 6); }, true,
         true, false},
        {"cut inside the header", [](const std::string& t) { return t.substr(0, 5); }, false, false, false},
        {"one byte of the middle line changed",
         [](const std::string& t) {
             std::string out = t;
             // Changing "two" to "Two" leaves a well-formed line whose checksum no longer matches,
             // so the entry is dropped instead of returning the wrong text.
             out[out.find("two")] = 'T';
             return out;
         },
         true, false, true},
        {"middle line's checksum changed",
         [](const std::string& t) {
             std::string out = t;
             std::size_t end = out.find('\n', out.find("two"));
             // The character before the line end is the last one of the checksum. Choosing between
             // '0' and '1' guarantees that it really changes.
             out[end - 1] = out[end - 1] == '0' ? '1' : '0';
             return out;
         },
         true, false, true},
        {"header lost", [](const std::string& t) { return t.substr(t.find('\n') + 1); }, true, true, true},
        {"garbage line in the middle",
         [](const std::string& t) {
             std::string out = t;
             // The added line has the form of an entry but not a matching checksum. It goes in
             // just before the string entry, so the entries on both sides must survive it and "zz"
             // must not appear.
             out.insert(out.find("s\t"), "i\tzz\t12\tdeadbeef\n");
             return out;
         },
         true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a copy left by the previous case could stand in for one that this case
        // failed to make.
        std::filesystem::remove(folder_ / "prefs.bad");
        const std::string damaged = c.damage(WriteThreeEntries());
        WriteFileBytes(PrefsFile(), damaged);
        sink_->Clear();
        auto store = Open();
        EXPECT_EQ(store->GetInt("a", -1), c.a ? 1 : -1);
        EXPECT_EQ(store->GetString("b", "lost"), c.b ? "two" : "lost");
        EXPECT_EQ(store->GetFloat("c", -1.0f), c.c ? 3.5f : -1.0f);
        EXPECT_FALSE(store->HasKey("zz"));
        // One warning covers the whole file, however many lines were lost. A missing header counts
        // as damage too, even though all three entries are still read.
        ASSERT_EQ(sink_->Entries().size(), 1u);
        EXPECT_EQ(sink_->Entries()[0].level, base::LogLevel::Warning);
        EXPECT_EQ(ReadFileBytes(folder_ / "prefs.bad"), damaged);  // kept for whoever looks into it
        // The store goes first, so that nothing its destructor might write can bring the file back
        // after the removal. The next case then starts with no prefs file.
        store.reset();
        std::filesystem::remove(PrefsFile());
    }
}

TEST_F(PlainStoreTest, KillBetweenFramesLosesNothingFlushed) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses its own log and reports only through the way it ends, since test
        // assertions made here would not reach the parent.
        base::Log quiet;
        PlainStore store(folder_.Path(), quiet);
        for (int frame = 0; frame < 50; ++frame) {
            store.SetInt("frame", frame);
            store.SetString("name", "player " + std::to_string(frame));
            store.Flush();  // end of the frame
        }
        // SIGKILL runs no destructor, so 999 has no way to the disk and the parent must find 49,
        // the value of the last flushed frame.
        store.SetInt("frame", 999);  // the last frame never reaches its end
        raise(SIGKILL);
        // Reached only if the signal could not be raised. The normal exit then fails the
        // WIFSIGNALED check in the parent.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = Open();
    EXPECT_EQ(store->GetInt("frame", -1), 49);
    EXPECT_EQ(store->GetString("name"), "player 49");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs"});
}

TEST_F(PlainStoreTest, StoresOnTwoProfilesShareNothing) {
    TempFolder other;
    {
        // Both stores are open at once and use the same key, and closing them writes both files. A
        // path or cache shared between them would show as the wrong number on reopening.
        PlainStore first(folder_.Path(), log_);
        PlainStore second(other.Path(), log_);
        first.SetInt("Gold", 1);
        second.SetInt("Gold", 2);
        second.SetString("only here", "x");
    }
    PlainStore first(folder_.Path(), log_);
    PlainStore second(other.Path(), log_);
    EXPECT_EQ(first.GetInt("Gold", 0), 1);
    EXPECT_EQ(second.GetInt("Gold", 0), 2);
    EXPECT_FALSE(first.HasKey("only here"));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs"});
}

// What stands where the prefs file should be, and how to put it there.
struct UnreadableCase {
    // This also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* what;
    std::function<void(const std::filesystem::path& file)> make;
};

class UnreadablePrefs : public PlainStoreTest, public testing::WithParamInterface<UnreadableCase> {};

// A file that is there but cannot be read is left exactly as it was, whatever the run sets.
TEST_P(UnreadablePrefs, RunOnDefaultsAndNeverWriteOverIt) {
    // The obstacle must be in place before Open, because the store looks at the file when it is
    // constructed.
    GetParam().make(PrefsFile());
    sink_->Clear();
    {
        auto store = Open();
        EXPECT_TRUE(store->SavingHeld());
        EXPECT_EQ(store->GetInt("a", 0), 0);
        store->SetInt("a", 99);
        EXPECT_EQ(store->GetInt("a", 0), 99) << "the run still keeps its values in memory";
        // Flush reports failure while saving is held, and calling it twice checks that the message
        // is not repeated. The destructor at the end of this scope tries nothing further either,
        // as the counts below include it.
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(sink_->Count("saves nothing"), 1);
    EXPECT_EQ(sink_->Entries().size(), 1u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs"}) << "no copy, no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    InPlaceOfPrefs, UnreadablePrefs,
    testing::Values(
        UnreadableCase{"folder",
                       [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        // Opening a FIFO to read waits for a writer: the type is checked first.
        UnreadableCase{"fifo",
                       [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.what); });

// A prefs file of another user (mode 000 here): this run cannot read it, so it must not
// replace it; once readable again every entry is still there. Root reads any file, so
// there the run happens in a child process that gives up root first.
TEST_F(PlainStoreTest, AFileWithoutReadRightsIsKeptForWhenItCanBeReadAgain) {
    const std::string before = WriteThreeEntries();
    ASSERT_EQ(chmod(PrefsFile().c_str(), 0), 0);
    // Everyone may write to the folder, so the child could replace the file even under another
    // user id. Only the store's own refusal protects it.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The exit code carries the result: 0 when the store behaved, 1 when it did not, 3 when root
    // could not be given up, and 77 when the case cannot be set up here and the test is skipped.
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        if (access(folder_.Path().c_str(), W_OK | X_OK) != 0) _exit(77);  // cannot reach the folder
        if (access(PrefsFile().c_str(), R_OK) == 0) _exit(77);
        base::Log quiet{base::LogLevel::Debug};
        PlainStore store(folder_.Path(), quiet);
        store.SetInt("a", 5);
        store.SetString("b", "changed");
        const bool wrote = store.Flush();
        // Ending with _exit skips the store's destructor, so this checks the explicit Flush alone.
        _exit(store.SavingHeld() && !wrote && store.GetInt("a", 0) == 5 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no user without rights to run the store as";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(chmod(PrefsFile().c_str(), 0600), 0);
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0700), 0);
    // The bytes are compared before a new store is opened, so nothing but the child's run could
    // have changed them.
    EXPECT_EQ(ReadFileBytes(PrefsFile()), before);
    auto store = Open();
    // The hold belongs to the store that met the unreadable file. One opened after the rights
    // return reads the entries and may save again.
    EXPECT_FALSE(store->SavingHeld());
    EXPECT_EQ(store->GetString("b", ""), "two");
}

TEST_F(PlainStoreTest, CrLfLineEndsAreRead) {
    const std::string lf = WriteThreeEntries();
    std::string crlf;
    // Every line end gains a carriage return while the checksums stay as written, so the reader
    // has to drop the \r before checking a line. Otherwise all the entries would count as damaged.
    for (char ch : lf)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    WriteFileBytes(PrefsFile(), crlf);
    sink_->Clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_EQ(store->GetString("b", ""), "two");
    EXPECT_EQ(store->GetFloat("c", 0.0f), 3.5f);
    EXPECT_EQ(sink_->Entries().size(), 0u) << "nothing counted as damaged";
    EXPECT_FALSE(store->SavingHeld());
}

}  // namespace
