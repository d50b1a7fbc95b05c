/*
 * Checks where the key for sealed preferences comes from and what happens to the key file. A
 * setting, passed in or read from the environment, is turned into key bytes directly; without one,
 * the key is read from the file "key" in the profile folder or made there on first use. The tests
 * compare the resolved bytes with the file's contents and watch a capture sink for log lines. A
 * file of the wrong size or type is moved to "key.bad" and replaced, and a folder that cannot be
 * written gives a key that is not kept.
 */
#include "engine/prefs/PrefsKey.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <memory>

#include "base/log.h"
#include "common/TempFolder.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/SecureStore.h"

namespace {

using engine::PrefsKey;
using testing_support::FileMode;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

using KeyBytes = std::array<unsigned char, PrefsKey::kSize>;

// Hashes without a key straight through libsodium, so the expected passphrase keys do not depend
// on PrefsKey's own code.
KeyBytes Blake2b256(std::string_view text) {
    KeyBytes out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return out;
}

// Gives 1, 8, 15 and so on up to 31 * 7 + 1 = 218, which in hex is 01, 08, 0f ... da: the 64
// digits used as a setting below.
KeyBytes Counting() {
    KeyBytes out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<unsigned char>(i * 7 + 1);
    return out;
}

std::string Bytes(const KeyBytes& key) {
    return std::string(key.begin(), key.end());
}

class PrefsKeyTest : public ::testing::Test {
  protected:
    PrefsKeyTest() {
        // sodium_init returns 0 the first time and 1 when the library is already set up, as it is
        // when an earlier test ran in this process; only a negative result is a failure.
        EXPECT_GE(sodium_init(), 0);
        log_.AddSink(sink_);
    }
    // nullopt passes no setting, so the key has to come from the folder.
    PrefsKey FromFile() { return PrefsKey::Resolve(std::nullopt, folder_.Path(), log_); }
    std::filesystem::path KeyFile() const { return folder_ / "key"; }

    TempFolder folder_;
    base::Log log_{base::LogLevel::Debug};
    std::shared_ptr<base::CaptureSink> sink_ = std::make_shared<base::CaptureSink>();
};

TEST_F(PrefsKeyTest, SettingIsHexKeyOrPassphrase) {
    const std::string hex = "01080f161d242b323940474e555c636a71787f868d949ba2a9b0b7bec5ccd3da";
    std::string upper = hex;
    for (auto& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Case {
        std::string setting;
        KeyBytes expected;
    };
    const Case cases[] = {
        {hex, Counting()},
        {upper, Counting()},
        {"correct horse battery staple", Blake2b256("correct horse battery staple")},
        {hex.substr(1), Blake2b256(hex.substr(1))},                // 63 digits: a passphrase
        {hex + "0", Blake2b256(hex + "0")},                        // 65 digits: a passphrase
        {std::string(64, 'g'), Blake2b256(std::string(64, 'g'))},  // 64 characters, not hex
        {" " + hex.substr(1), Blake2b256(" " + hex.substr(1))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrefsKey::FromSetting(c.setting).Bytes(), c.expected) << c.setting;
}

TEST_F(PrefsKeyTest, SettingWinsOverTheKeyFileAndMakesNone) {
    auto key = PrefsKey::Resolve("my passphrase", folder_.Path(), log_);
    EXPECT_EQ(key.Bytes(), Blake2b256("my passphrase"));
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));

    ASSERT_EQ(
        setenv("NINEFOLD_PREFS_KEY", "01080f161d242b323940474e555c636a71787f868d949ba2a9b0b7bec5ccd3da", 1),
        0);
    auto from_env = PrefsKey::Resolve(folder_.Path(), log_);
    ASSERT_EQ(setenv("NINEFOLD_PREFS_KEY", "", 1), 0);  // empty: not set
    auto empty_env = PrefsKey::Resolve(folder_.Path(), log_);
    // Unset before the comparisons so that the variable does not reach later tests in this
    // process.
    unsetenv("NINEFOLD_PREFS_KEY");
    EXPECT_EQ(from_env.Bytes(), Counting());
    // The file comes from the call with the empty variable, which fell back to the folder and
    // stored the key it returned.
    EXPECT_TRUE(std::filesystem::exists(KeyFile()));
    EXPECT_EQ(Bytes(empty_env.Bytes()), ReadFileBytes(KeyFile()));
}

TEST_F(PrefsKeyTest, KeyFileIsMadeOnceOwnerOnlyAndReused) {
    auto first = FromFile();
    EXPECT_EQ(FileMode(KeyFile()), 0600u);
    EXPECT_EQ(ReadFileBytes(KeyFile()), Bytes(first.Bytes()));
    EXPECT_NE(first.Bytes(), KeyBytes{});
    EXPECT_EQ(FromFile().Bytes(), first.Bytes());
    // A second folder must get a key of its own, which rules out one fixed key for all profiles.
    TempFolder other;
    EXPECT_NE(PrefsKey::Resolve(std::nullopt, other.Path(), log_).Bytes(), first.Bytes());
    EXPECT_TRUE(sink_->Entries().empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"key"});  // no temporary left behind
}

TEST_F(PrefsKeyTest, DamagedKeyFileIsKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"too short", [](const auto& file) { testing_support::WriteFileBytes(file, "0123456789"); }},
        {"empty", [](const auto& file) { testing_support::WriteFileBytes(file, ""); }},
        {"too long", [](const auto& file) { testing_support::WriteFileBytes(file, std::string(33, 'k')); }},
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder profile;
        base::Log quiet;
        // Set up with a log that has no sink, so the single entry counted below belongs to the
        // resolve that meets the damage.
        const auto old_key = PrefsKey::Resolve(std::nullopt, profile.Path(), quiet);
        {
            engine::PlainStore plain(profile.Path(), quiet);
            engine::SecureStore(plain, old_key, quiet).SetInt("Gold", 9);
        }
        // The valid file has to go first: create_directory would not turn an existing file into a
        // folder.
        std::filesystem::remove(profile / "key");
        c.damage(profile / "key");
        sink_->Clear();

        auto fresh = PrefsKey::Resolve(std::nullopt, profile.Path(), log_);
        EXPECT_EQ(sink_->Entries().size(), 1u);
        EXPECT_EQ(sink_->Count("damaged"), 1);
        EXPECT_TRUE(std::filesystem::exists(profile / "key.bad"));
        EXPECT_EQ(ReadFileBytes(profile / "key"), Bytes(fresh.Bytes()));
        EXPECT_EQ(FileMode(profile / "key"), 0600u);
        engine::PlainStore plain(profile.Path(), quiet);
        // The 9 was sealed with the old key, so under the fresh one Gold reads as the default 0.
        EXPECT_EQ(engine::SecureStore(plain, fresh, quiet).GetInt("Gold", 0), 0);
    }
}

TEST_F(PrefsKeyTest, ProfileWithoutRightsGetsAKeyForThisRunOnly) {
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0500), 0);
    // Root may write into a folder of mode 0500, and then the failure cannot be provoked.
    if (access(folder_.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore a read-only folder";
    auto first = FromFile();
    auto second = FromFile();
    // Nothing could be stored, so the second call cannot find the first key and makes another,
    // with a warning of its own.
    EXPECT_NE(first.Bytes(), second.Bytes());
    EXPECT_EQ(sink_->Count("for this run only"), 2);
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
}

// Opening a FIFO to read would wait for a writer; its type is seen first and it is set
// aside like any other key file of the wrong type.
TEST_F(PrefsKeyTest, AFifoInPlaceOfTheKeyFileDoesNotHoldTheStart) {
    ASSERT_EQ(mkfifo(KeyFile().c_str(), 0600), 0);
    const PrefsKey key = FromFile();
    struct stat aside {};
    ASSERT_EQ(stat((folder_ / "key.bad").c_str(), &aside), 0);
    EXPECT_TRUE(S_ISFIFO(aside.st_mode));
    EXPECT_EQ(ReadFileBytes(KeyFile()).size(), PrefsKey::kSize);
    EXPECT_EQ(FromFile().Bytes(), key.Bytes());
}

}  // namespace
