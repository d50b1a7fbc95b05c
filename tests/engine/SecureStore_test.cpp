/*
 * Checks that values written through the secure store come back intact, and that what cannot be
 * opened reads as the caller's default. A secure store keeps its entries in the plain store it is
 * built on, under a slot name that depends on the value's name and the key. Several tests find
 * that slot by comparing the plain store's keys before and after a write, then alter the entry
 * behind the secure store's back. Closing a profile flushes it to the file "prefs", so tests that
 * reopen end one profile before the next. The capture sink shows which failures were reported and
 * how often.
 */
#include "engine/prefs/SecureStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

#include "base/log.h"
#include "common/TempFolder.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/PrefsKey.h"

namespace {

using engine::PlainStore;
using engine::PrefsKey;
using engine::SecureStore;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

// A plain store and a secure store over it, on one profile folder.
struct Profile {
    Profile(const std::filesystem::path& folder, base::Log& log, const PrefsKey& key)
        : plain(folder, log), secure(plain, key, log) {}
    // Declared before "secure", which is built on it: members are set up in this order and
    // destroyed in reverse, so the plain store outlives the secure one.
    PlainStore plain;
    SecureStore secure;
};

class SecureStoreTest : public ::testing::Test {
  protected:
    SecureStoreTest() { log_.AddSink(sink_); }

    // Opens the profile with its key file, as the game does without NINEFOLD_PREFS_KEY.
    std::unique_ptr<Profile> Open() {
        return std::make_unique<Profile>(folder_.Path(), log_,
                                         PrefsKey::Resolve(std::nullopt, folder_.Path(), log_));
    }
    std::unique_ptr<Profile> OpenWith(const PrefsKey& key) {
        return std::make_unique<Profile>(folder_.Path(), log_, key);
    }
    // The plain-store key an encrypted name landed in: the one that `write` adds.
    static std::string SlotAdded(Profile& profile, const std::function<void()>& write) {
        // The name written must be new. A rewrite of a known name adds no key, so the loop finds
        // nothing and the test fails with an empty slot returned.
        auto before = profile.plain.Keys();
        write();
        auto after = profile.plain.Keys();
        for (const auto& key : after) {
            if (std::find(before.begin(), before.end(), key) == before.end()) return key;
        }
        ADD_FAILURE() << "no new entry";
        return {};
    }

    TempFolder folder_;
    base::Log log_{base::LogLevel::Debug};
    std::shared_ptr<base::CaptureSink> sink_ = std::make_shared<base::CaptureSink>();
};

TEST_F(SecureStoreTest, FreshProfileReadsDefaults) {
    auto profile = Open();
    EXPECT_EQ(profile->secure.GetInt("Ranking", -1), -1);
    EXPECT_EQ(profile->secure.GetInt("Fps", 2), 2);
    EXPECT_EQ(profile->secure.GetLong("Big", -5000000000LL), -5000000000LL);
    EXPECT_EQ(profile->secure.GetString("ID", "??"), "??");
    // Reading missing names must not create entries, so there is nothing to write.
    EXPECT_FALSE(profile->plain.IsDirty());
}

TEST_F(SecureStoreTest, ValuesSurviveAReopen) {
    const std::int32_t ints[] = {0, 3, -10, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const std::int64_t longs[] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max()};
    // The last text holds a NUL after ten characters; the length 14 is given because a plain
    // literal would be cut off there.
    const std::string texts[] = {"??", "Zed", "이름 名前", std::string("tab\tnl\nnul\0end", 14)};
    {
        auto profile = Open();
        for (std::size_t i = 0; i < std::size(ints); ++i)
            profile->secure.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(longs); ++i)
            profile->secure.SetLong("l" + std::to_string(i), longs[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i)
            profile->secure.SetString("s" + std::to_string(i), texts[i]);
    }
    auto profile = Open();
    // The default 7 is in neither number list, so a lost value cannot pass as a stored one.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(profile->secure.GetInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(longs); ++i)
        EXPECT_EQ(profile->secure.GetLong("l" + std::to_string(i), 7), longs[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(profile->secure.GetString("s" + std::to_string(i), "def"), texts[i]);
    // A text stored empty reads back as the default, as a new player's empty name must.
    profile->secure.SetString("empty", "");
    EXPECT_EQ(profile->secure.GetString("empty", "??"), "??");
    // Ints are stored as decimal text, so an int reads back as a long too.
    EXPECT_EQ(profile->secure.GetLong("i3", 7), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(sink_->Count("does not open"), 0);
}

TEST_F(SecureStoreTest, TextThatIsNotANumberOfTheWidthReadsAsDefault) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> as_int;  // nullopt: the default
        std::optional<std::int64_t> as_long;
    };
    // A number must fill the whole text, as decimal digits with at most a leading minus. The range
    // is that of the getter: 2147483648 is one above the largest 32-bit value, so GetInt gives the
    // default while GetLong reads it, and 9223372036854775808 is one too many for both.
    const Case cases[] = {
        {"42", 42, 42},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt, 2147483648LL},
        {"99999999999", std::nullopt, 99999999999LL},
        {"-9223372036854775808", std::nullopt, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"12x", std::nullopt, std::nullopt},
        {" 12", std::nullopt, std::nullopt},
        {"12 ", std::nullopt, std::nullopt},
        {"+12", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"3.0", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
    };
    auto profile = Open();
    for (const auto& c : cases) {
        // Stored as text so that forms SetInt and SetLong would not produce reach the number
        // getters; -77 occurs in no case, so it marks the default.
        profile->secure.SetString("value", c.text);
        EXPECT_EQ(profile->secure.GetInt("value", -77), c.as_int.value_or(-77)) << '"' << c.text << '"';
        EXPECT_EQ(profile->secure.GetLong("value", -77), c.as_long.value_or(-77)) << '"' << c.text << '"';
        // As a string the same text comes back whether or not it is a number; only the empty one
        // gives the default.
        EXPECT_EQ(profile->secure.GetString("value", "def"), *c.text ? c.text : "def");
    }
}

TEST_F(SecureStoreTest, TamperedEntryReadsAsDefaultAndIsLoggedOnce) {
    auto profile = Open();
    std::string slot = SlotAdded(*profile, [&] { profile->secure.SetInt("Gold", 77); });
    const std::string sealed = profile->plain.GetString(slot);
    ASSERT_FALSE(sealed.empty());
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string changed = sealed;
        // Using 'B' where an 'A' already stands makes certain that the character differs.
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        profile->plain.SetString(slot, changed);
        EXPECT_EQ(profile->secure.GetInt("Gold", 0), 0) << "changed at " << i;
    }
    for (const auto& cut : {sealed.substr(0, sealed.size() - 4), sealed.substr(0, 8), std::string("!!!!")}) {
        profile->plain.SetString(slot, cut);
        EXPECT_EQ(profile->secure.GetInt("Gold", 0), 0) << cut;
    }
    profile->plain.SetString(slot, "");  // an empty entry reads as missing, without a log line
    EXPECT_EQ(profile->secure.GetString("Gold", "def"), "def");
    // The refused reads number sealed.size() + 3, yet one line is logged.
    EXPECT_EQ(sink_->Count("does not open"), 1);

    // Putting the original text back makes the value readable again, so an earlier failure must
    // not stick to the slot.
    profile->plain.SetString(slot, sealed);
    EXPECT_EQ(profile->secure.GetInt("Gold", 0), 77);
}

TEST_F(SecureStoreTest, RepeatedReadsFollowEveryChangeOfTheValues) {
    auto profile = Open();
    std::string gold = SlotAdded(*profile, [&] { profile->secure.SetInt("Gold", 3); });
    // Read before the name exists: the missing result must not stick once the value is set.
    EXPECT_EQ(profile->secure.GetInt("IsSolo", 0), 0);
    std::string solo = SlotAdded(*profile, [&] { profile->secure.SetInt("IsSolo", 1); });
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(profile->secure.GetInt("IsSolo", 0), 1);
        EXPECT_EQ(profile->secure.GetInt("Gold", 0), 3);
    }
    profile->secure.SetInt("Gold", 4);
    EXPECT_EQ(profile->secure.GetInt("Gold", 0), 4);
    EXPECT_EQ(profile->secure.GetInt("IsSolo", 0), 1);

    // Changes made beside this store, straight in the plain store, are seen at once.
    profile->plain.SetString(solo, profile->plain.GetString(gold));  // sealed for another name
    // The default 7 differs from the old value 1 and from the 4 copied in, so neither can slip
    // through.
    EXPECT_EQ(profile->secure.GetInt("IsSolo", 7), 7);
    profile->plain.DeleteKey(gold);
    EXPECT_EQ(profile->secure.GetInt("Gold", 0), 0);
    profile->secure.SetInt("Gold", 4);  // equal to what was read before the delete: written again
    EXPECT_TRUE(profile->plain.HasKey(gold));
    EXPECT_EQ(profile->secure.GetInt("Gold", 0), 4);
}

TEST_F(SecureStoreTest, ByteFlippedInThePrefsFileReadsAsDefault) {
    std::string slot;
    {
        auto profile = Open();
        slot = SlotAdded(*profile, [&] { profile->secure.SetInt("Gold", 77); });
        profile->secure.SetInt("RankPoint", 900);
    }
    const auto file = folder_ / "prefs";
    std::string text = ReadFileBytes(file);
    // The slot name is written to the file unchanged and a tab follows it on the line, which is
    // how the sealed value is found here.
    std::size_t line = text.find(slot);
    ASSERT_NE(line, std::string::npos);
    std::size_t value = text.find('\t', line) + 10;  // inside the sealed base64
    text[value] = text[value] == 'A' ? 'B' : 'A';
    testing_support::WriteFileBytes(file, text);

    auto profile = Open();
    EXPECT_EQ(profile->secure.GetInt("Gold", 3), 3);
    EXPECT_EQ(profile->secure.GetInt("RankPoint", 0), 900);
}

TEST_F(SecureStoreTest, EntryCopiedToAnotherNameReadsAsDefault) {
    auto profile = Open();
    std::string gold = SlotAdded(*profile, [&] { profile->secure.SetInt("Gold", 5); });
    std::string ranking = SlotAdded(*profile, [&] { profile->secure.SetInt("Ranking", 7); });
    // With one shared slot the copy below would change nothing and prove nothing.
    ASSERT_NE(gold, ranking);
    // The copied text is intact and sealed with the right key; it is refused because it belongs to
    // another name.
    profile->plain.SetString(ranking, profile->plain.GetString(gold));
    EXPECT_EQ(profile->secure.GetInt("Ranking", -1), -1);
    EXPECT_EQ(profile->secure.GetInt("Gold", 0), 5);
}

TEST_F(SecureStoreTest, EachWriteUsesAFreshNonceAndEqualValuesWriteNothing) {
    auto profile = Open();
    std::string slot = SlotAdded(*profile, [&] { profile->secure.SetInt("Gold", 1); });
    const std::string first = profile->plain.GetString(slot);
    // Flushing clears the dirty mark, so the next check shows whether an equal value sets it
    // again.
    ASSERT_TRUE(profile->plain.Flush());
    profile->secure.SetInt("Gold", 1);
    EXPECT_FALSE(profile->plain.IsDirty());
    // Setting 1 again directly would be skipped, so the value goes by way of 2. The last write
    // seals the same name and number as the first and must still give a different text.
    profile->secure.SetInt("Gold", 2);
    profile->secure.SetInt("Gold", 1);
    EXPECT_NE(profile->plain.GetString(slot), first);
    EXPECT_EQ(profile->secure.GetInt("Gold", 0), 1);
}

TEST_F(SecureStoreTest, NamesValuesAndKeyNeverAppearInClear) {
    const std::string name = "PlayerDisplayName";
    const std::string value = "Zanzibar-Wanderer";
    const std::string number_name = "GoldCoinsBalance";
    {
        auto profile = Open();
        profile->secure.SetString(name, value);
        profile->secure.SetInt(number_name, 4242424);
        profile->secure.SetLong("LongCounterValue", 9876543210123LL);
    }
    // Read now, before the block below replaces the entries with damaged ones.
    const std::string prefs = ReadFileBytes(folder_ / "prefs");
    {
        // Damage every entry so that the read path logs, and check its line too.
        auto profile = Open();
        for (const auto& slot : profile->plain.Keys())
            profile->plain.SetString(slot, "AAAA" + slot);
        EXPECT_EQ(profile->secure.GetString(name, "?"), "?");
    }
    const std::string key = ReadFileBytes(folder_ / "key");
    // Two digits per byte. snprintf also writes a NUL after the pair: it falls on the next pair's
    // first place and is overwritten, and the last one falls on the string's own terminator.
    std::string key_hex(2 * key.size(), '\0');
    for (std::size_t i = 0; i < key.size(); ++i)
        std::snprintf(&key_hex[2 * i], 3, "%02x", static_cast<unsigned char>(key[i]));
    for (const std::string& secret :
         {name, value, number_name, std::string("4242424"), std::string("LongCounterValue"),
          std::string("9876543210123"), key, key_hex}) {
        EXPECT_EQ(prefs.find(secret), std::string::npos) << secret;
        for (const auto& entry : sink_->Entries())
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
    // One line shows that the read did reach the logging path, so the search through the messages
    // had something to search.
    EXPECT_EQ(sink_->Count("does not open"), 1);
}

TEST_F(SecureStoreTest, AnotherKeyReadsDefaults) {
    const auto key = PrefsKey::FromSetting("first passphrase");
    {
        auto profile = OpenWith(key);
        profile->secure.SetInt("Gold", 10);
        profile->secure.SetString("ID", "Ann");
    }
    sink_->Clear();
    auto wrong = OpenWith(PrefsKey::FromSetting("second passphrase"));
    EXPECT_EQ(wrong->secure.GetInt("Gold", 0), 0);
    EXPECT_EQ(wrong->secure.GetString("ID", "??"), "??");
    wrong->secure.SetInt("Gold", 20);  // lands beside the first key's entry, not over it
    // Closed before the next open, so both entries are on disk when the first key returns.
    wrong.reset();
    auto right = OpenWith(key);
    // Still 10 and not 20: the slot depends on the key as well as the name, so the two writes did
    // not meet.
    EXPECT_EQ(right->secure.GetInt("Gold", 0), 10);
    EXPECT_EQ(right->secure.GetString("ID", "??"), "Ann");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "key"));  // a key from the setting needs no file
}

TEST_F(SecureStoreTest, ProfileRoundTripAcrossTwoProcesses) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            base::Log quiet;
            Profile profile(folder_.Path(), quiet, PrefsKey::Resolve(std::nullopt, folder_.Path(), quiet));
            profile.secure.SetInt("SN", 123456);
            profile.secure.SetLong("Played", 5000000000LL);
            profile.secure.SetString("ID", "From the child");
            profile.plain.SetFloat("BVolume", 0.25f);
        }  // flushed on the way out
        // _exit runs no destructors, so the profile has to be closed by the inner block first; the
        // child also leaves the fixture's folder to the parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto profile = Open();
    EXPECT_EQ(profile->secure.GetInt("SN", 0), 123456);
    EXPECT_EQ(profile->secure.GetLong("Played", 0), 5000000000LL);
    EXPECT_EQ(profile->secure.GetString("ID", "??"), "From the child");
    EXPECT_EQ(profile->plain.GetFloat("BVolume", 1.0f), 0.25f);
    EXPECT_EQ(sink_->Count("does not open"), 0);
}

// A key file that went missing makes a new key. The old sealed entries are reported
// once, stay in the profile untouched (the old key would open them), and the plain
// entries beside them are not lost.
TEST_F(SecureStoreTest, AMissingKeyIsReportedOnceAndLosesNothing) {
    {
        auto first = Open();
        first->secure.SetInt("Gold", 10);
        first->secure.SetString("ID", "Ann");
        first->plain.SetFloat("BVolume", 0.25f);
    }
    const std::string old_key = ReadFileBytes(folder_ / "key");
    Open().reset();  // a later start marks the profile as this key's
    std::filesystem::remove(folder_ / "key");
    sink_->Clear();
    std::vector<std::string> sealed_before;
    {
        auto second = Open();
        // Taken before Gold is written under the new key, so the list holds what the first key
        // left behind.
        sealed_before = second->plain.Keys();
        EXPECT_EQ(sink_->Count("sealed with another key"), 1);
        EXPECT_EQ(second->secure.GetInt("Gold", 3), 3);
        EXPECT_EQ(second->plain.GetFloat("BVolume", 1.0f), 0.25f);
        second->secure.SetInt("Gold", 20);
    }
    auto third = Open();
    // The sink was not cleared since the second start, so 1 means that the third added no line.
    EXPECT_EQ(sink_->Count("sealed with another key"), 1) << "said once, not at every start";
    EXPECT_EQ(third->secure.GetInt("Gold", 0), 20);
    for (const auto& name : sealed_before)
        EXPECT_TRUE(third->plain.HasKey(name)) << "an old entry was wiped";
    third.reset();

    testing_support::WriteFileBytes(folder_ / "key", old_key);
    auto back = Open();
    // Gold has two entries by now, 20 under the new key and 10 under the old; the key in use picks
    // the one that is read.
    EXPECT_EQ(back->secure.GetInt("Gold", 0), 10) << "the old key opens its entries again";
    EXPECT_EQ(back->secure.GetString("ID", "??"), "Ann");
}

}  // namespace
